// Arming as one value: each case sets a state, fires one event in a run state and checks the
// value after it, the button shown and what is told.
#include "core/Arming.h"

#include <gtest/gtest.h>

#include <optional>

namespace kv {
namespace {

using S = RunState;
using E = ArmingEvent;
using N = ArmingNews;
using R = DisarmReason;
using H = ArmingHold;

// armed, going off for, hold, resume once Ready
constexpr Arming Off{false, std::nullopt, H::None, false};
// Armed, with no reason to go off and no hold. Arming by hand leaves this value, and ReadyCheck in
// Ready turns it into a monitor verdict.
constexpr Arming On{true, std::nullopt, H::None, false};
// Armed, but already marked to go off for a lost connection and to resume once Ready.
// ConnectionLost with staying armed on makes it from On, and the refresh in Connecting turns it
// into AwaitingReconnection.
constexpr Arming Lost{true, R::ConnectionLost, H::None, true};
// The same lost connection without the resume: the refresh in Connecting turns it into Off and
// tells WentOff with backOnceReconnected false.
constexpr Arming LostForGood{true, R::ConnectionLost, H::None, false};
// Unarmed, only remembering to resume. ReadyCheck in Ready with staying armed on makes it On and
// tells ResumedAfterReconnect; with staying armed off it becomes Off and tells nothing.
constexpr Arming AwaitingReconnection{false, std::nullopt, H::None, true};
// Armed and held while the live view is paused. The refresh in Stabilizing keeps it, and entering
// Connecting drops the hold back to On.
constexpr Arming KeptWhileStabilizing{true, std::nullopt, H::WhileStabilizing, false};
// Armed and held by an open dialog. A refresh or StateEntered in Setup keeps it, and DialogClosed
// drops it back to On.
constexpr Arming HeldByDialog{true, std::nullopt, H::ByDialog, false};

// The news a step should give. The defaults mean nothing told, so a row's {} expects no news.
struct Told {
    N news = N::Nothing;
    // Compared only when the news is WentOff, as is backOnceReconnected, so the other rows can
    // leave both at their defaults.
    R reason = R::InternalError;
    bool backOnceReconnected = false;
};

// One table row: the value before, one event fired in a run state with the staying-armed setting,
// and the value, button and news expected after it.
struct Case {
    const char* name;
    Arming before;
    E event;
    S state;
    // The staying-armed-after-reconnect setting, handed to NextArming together with the state.
    bool stayArmed;
    Arming after;
    // Whether the button is drawn armed after the step: false for Off and AwaitingReconnection,
    // true for every armed value in the table.
    bool shown;
    Told told;
    // Whether the step sends an armed run on to Monitoring. Only ReadyCheck rows set it, so every
    // other row also checks that its event does not ask for it.
    bool monitor = false;
};

// Fields in order: name, before, event, state, stayArmed, after, shown, told, monitor. Trace of
// the Connecting refresh row: Lost with staying armed on becomes AwaitingReconnection, the button
// goes up, and WentOff is told with ConnectionLost and backOnceReconnected true.
const Case Cases[] = {
    {"arming by hand is logged", Off, E::ArmByHand, S::Ready, false, On, true, {N::ArmedByHand}},
    {"arming again tells nothing", On, E::ArmByHand, S::Monitoring, false, On, true, {}},
    {"arming by hand forgets a reconnection awaited", AwaitingReconnection, E::ArmByHand, S::Ready, true, On, true,
     {N::ArmedByHand}},
    {"disarming by hand forgets why it was going off", Lost, E::DisarmByHand, S::Connecting, true, Off, false,
     {N::DisarmedByHand}},
    {"a lost connection with staying armed on awaits the reconnection", On, E::ConnectionLost, S::Monitoring, true,
     Lost, true, {}},
    {"a lost connection with staying armed off goes off for good", On, E::ConnectionLost, S::Monitoring, false,
     LostForGood, true, {}},
    {"a lost connection of an unarmed run changes nothing", Off, E::ConnectionLost, S::Ready, true, Off, false, {}},
    {"new connection settings", On, E::ConnectionSettingsChanged, S::Setup, true,
     {true, R::ConnectionSettingsChanged, H::None, true}, true, {}},
    {"the refresh in Connecting sets the button up and tells why, and that it comes back", Lost, E::Refresh,
     S::Connecting, true, AwaitingReconnection, false, {N::WentOff, R::ConnectionLost, true}},
    {"the refresh tells a lost connection without coming back", LostForGood, E::Refresh, S::Connecting, false, Off,
     false, {N::WentOff, R::ConnectionLost, false}},
    {"auto shooting never goes off unsaid: no reason is an internal error", On, E::Refresh, S::Setup, false, Off,
     false, {N::WentOff, R::InternalError}},
    {"the refresh in Monitoring keeps the button", Lost, E::Refresh, S::Monitoring, true, Lost, true, {}},
    {"a drawn area sends the run off", On, E::AreaChanged, S::Monitoring, false,
     {true, R::AreaChanged, H::None, false}, true, {}},
    {"a drawn area while stabilising sends nothing off", On, E::AreaChanged, S::Stabilizing, false, On, true, {}},
    {"an internal error forgets the reconnection", Lost, E::InternalError, S::Monitoring, true,
     {true, R::InternalError, H::None, false}, true, {}},
    {"the shot limit sets the button up without a word", On, E::ShotLimit, S::Monitoring, false, Off, false, {}},
    {"a paused live view keeps an armed run through Stabilizing", On, E::LiveViewPaused, S::Stabilizing, false,
     KeptWhileStabilizing, true, {}},
    {"a paused live view keeps nothing of an unarmed run", Off, E::LiveViewPaused, S::Stabilizing, false, Off, false,
     {}},
    {"the refresh in Stabilizing keeps a kept run armed", KeptWhileStabilizing, E::Refresh, S::Stabilizing, false,
     KeptWhileStabilizing, true, {}},
    {"leaving Stabilizing ends the hold", KeptWhileStabilizing, E::StateEntered, S::Connecting, false, On, true, {}},
    {"a dialog holds the armed state in Setup", On, E::DialogOpened, S::Monitoring, false, HeldByDialog, true, {}},
    {"the refresh in Setup keeps a dialog's armed state", HeldByDialog, E::Refresh, S::Setup, false, HeldByDialog,
     true, {}},
    {"entering Setup keeps the dialog's hold", HeldByDialog, E::StateEntered, S::Setup, false, HeldByDialog, true, {}},
    {"the dialog closed ends the hold", HeldByDialog, E::DialogClosed, S::Setup, false, On, true, {}},
    {"Ready with an armed run goes on to Monitoring", On, E::ReadyCheck, S::Ready, false, On, true, {}, true},
    {"Ready without arming stays", Off, E::ReadyCheck, S::Ready, false, Off, false, {}, false},
    {"Ready after a reconnection resumes the run", AwaitingReconnection, E::ReadyCheck, S::Ready, true, On, true,
     {N::ResumedAfterReconnect}, true},
    {"staying armed turned off since: Ready only forgets the reconnection", AwaitingReconnection, E::ReadyCheck,
     S::Ready, false, Off, false, {}, false},
};

// One test runs the whole table, and SCOPED_TRACE attaches the row's name to any failure.
TEST(ArmingTest, EachEventInItsStateGivesTheValueTheButtonAndTheNews) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        // The state and the setting go in as one braced argument. The step returns the new value
        // and a verdict holding the button, the news, the reason and the monitor flag.
        const ArmingStep step = NextArming(c.before, c.event, {c.state, c.stayArmed});
        EXPECT_EQ(step.after, c.after);
        EXPECT_EQ(step.verdict.shown, c.shown);
        EXPECT_EQ(step.verdict.told, c.told.news);
        // Rows telling other news, or none, skip the reason and the reconnection flag.
        if (c.told.news == N::WentOff) {
            EXPECT_EQ(step.verdict.reason, c.told.reason);
            EXPECT_EQ(step.verdict.backOnceReconnected, c.told.backOnceReconnected);
        }
        EXPECT_EQ(step.verdict.monitor, c.monitor);
    }
}

}  // namespace
}  // namespace kv
