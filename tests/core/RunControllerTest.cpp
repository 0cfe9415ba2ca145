// The run controller as timelines: rows of (time, event) with the remote calls the event made
// and the state after it, on a fake clock and a fake remote side.
#include "core/RunController.h"
#include "core/RunStateTable.h"
#include "core/TriggerRuleSettings.h"
#include "motion/TriggerPresets.h"
#include "tests/support/fakes/FakeServices.h"

#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {
namespace {

using Calls = std::vector<std::string>;
using S = RunState;

// Records the calls that act on EOS Utility or the user; answers the questions as told.
class FakeRemote : public RunRemote {
public:
    // Succeeds while connects is true; otherwise fails with the message that StatusText later
    // shows after its fixed prefix. The kind asked for is kept, so a test can see which connection
    // the mode chose.
    ConnectResult Connect(ConnectionKind kind) override {
        lastKind = kind;
        return connects ? ConnectResult{true, {}} : ConnectResult{false, "window not found"};
    }
    // Turning alive off makes the next tick find the connection gone and go to Connecting with the
    // camera-type question.
    bool ConnectionAlive() override { return alive; }
    LiveViewVerdict CheckLiveView() override { return verdict; }
    // Counts every copy of the live picture. Returning false, as hasPicture off does, sends the
    // run to Connecting, even in the tick that has just connected.
    bool CaptureLivePicture() override {
        ++captures;
        return hasPicture;
    }
    // True makes the run treat the picture as not visible, shown as "Live view shows no picture",
    // and the run pauses as it does for a covered window.
    bool LivePictureIsUniform() override { return uniform; }
    // The level is 0.2 with motion and 0.01 without. This is why the snapshot shows 0.2, the quiet
    // level 0.01, and the log 20.0 % against the 5.0 % threshold. changedShare and region pass
    // through for the trigger rules.
    MotionResult AnalyseLivePicture() override {
        ++analyses;
        return {motion, motion ? 0.2 : 0.01, changedShare, region};
    }
    // Records the press before running the hook, so a hook that advances the fine clock lengthens
    // the shutter latency the run logs.
    void PressShutter() override {
        Record("press");
        if (whilePressing) whilePressing();
    }
    void SetNoiseFloor(int32_t levels) override { noiseFloor = levels; }
    // Counts the sends, so a test can see that unchanged rules are not handed over again.
    void SetRegionRules(const TriggerRules& rules) override {
        regionRules = rules;
        ++regionRulesSent;
    }
    void RetakeBackground() override { Record("retake background"); }
    void ReleaseShutter() override { Record("release"); }
    void ClickMovieRecord() override { Record("movie"); }
    // The call is recorded and the hook runs before the throw. A failed save therefore still shows
    // as "save" in the row's calls and still takes the hook's time, and "disk full" reaches the
    // note and the log.
    void SaveLivePicture() override {
        Record("save");
        if (whileSaving) whileSaving();
        if (saveFails) throw std::runtime_error("disk full");
    }
    void KeepFramesOfShot() override { Record("frames"); }
    // Called on each entry into Connecting. whileAsking lets a test run ticks and refreshes while
    // the question is open.
    void AskForCameraTypeIfUnknown() override {
        Record("camera type?");
        if (whileAsking) whileAsking();
    }
    void TellShotLimitReached(int32_t limit) override { Record("limit " + std::to_string(limit)); }
    void TellToSwitchCameraMode(bool toMovie) override { Record(toMovie ? "switch to movie" : "switch to photo"); }
    void ReportError(const std::string& message) override { Record("error: " + message); }
    // Keeps only the last request. nullopt means the run stopped its timer, which DeadlineTimer
    // and the checks after the deadline timelines read.
    void ScheduleDeadline(std::optional<uint32_t> tick) override { deadline = tick; }

    // Strings go to calls, which Play clears before each row. RunEvent goes to events, which are
    // never cleared and hold the run's whole log.
    void Record(std::string call) { calls.push_back(std::move(call)); }
    void Record(const RunEvent& event) override { events.push_back(event); }
    // A fixed threshold of 0.05, the "5.0 %" of every logged motion.
    double AnalysisThreshold() override { return 0.05; }
    // The file name appears in the log only for a save that succeeded.
    std::string LastSavedPicture() override { return saveFails ? std::string() : "IMG_0001.jpg"; }

    Calls calls;
    bool connects = true;
    bool alive = true;
    bool hasPicture = true;
    bool motion = false;
    // Kept until a test changes it, unlike motion, which each tick event sets.
    double changedShare = 0;  // of the next analyses
    // Stays -1 until the run hands over its first noise floor.
    int32_t noiseFloor = -1;  // as the run set it last
    RegionMeasure region;     // the largest region of the next analyses
    std::optional<TriggerRules> regionRules;  // as the run set them last
    int regionRulesSent = 0;
    // Default-constructed means the live view is clear; Covered and Uncovered set and reset it.
    LiveViewVerdict verdict;  // where the live picture lies
    bool uniform = false;     // the live picture shows one colour
    bool saveFails = false;
    // These hooks run inside the matching call, for modal questions and for latency on the fine
    // clock.
    std::function<void()> whileAsking;
    std::function<void()> whilePressing;
    std::function<void()> whileSaving;
    std::vector<RunEvent> events;  // what the run logged
    std::optional<uint32_t> deadline;  // the timer the run asked for last
    ConnectionKind lastKind = ConnectionKind::LiveViewOnly;
    int captures = 0;
    int analyses = 0;
};

// One hour in ms, so a row at time t runs at tick StartTick + t. Debug lines print it with
// separators, as 3,600,000.
constexpr uint32_t StartTick = 3600000;

struct Harness;
struct Event {
    std::string name;
    std::function<void(Harness&)> apply;
};
// One row of a timeline.
struct Step {
    // Rows must not go back in time; Play asserts it.
    uint32_t at;  // ms after the start
    Event event;
    // Only calls recorded as strings count here; the events the run logs are checked separately.
    Calls calls;  // what the event made the run call, in order
    RunState state;
};

// One run on the fake clock, from StartTick on: photo mode, the user's interval 1 s, a shot
// held 100 ms, then 500 ms ignoring motion. The trigger rules are given, each with its numbers
// but switched off, so that every timeline without them shows the run as it is without rules.
struct Harness {
    // Every Harness shares the fixture's fakes, so the clock is reset here. Without the reset, a
    // timeline would start where the one before left the clock.
    explicit Harness(platform::FakeServices& services) : fakes(services) {
        fakes.clock = platform::FakeClock{};  // 12:00 UTC, whatever a timeline before set
        fakes.clock.SetTickCount(StartTick);
        // Once a timeline switches a rule on, it relies on these numbers: three confirming ticks,
        // a 5 % area, noise floor 12, a 40 % light change, a burst of four, and the hours 22 to 6.
        rules = {false, 3, false, 50, 12, false, 400, false, 4, false, 22, 6};
        // The rules stay a member of the harness. Later changes to h.rules, as in the noise-floor
        // and region tests, reach the run at its next tick.
        run.UseTriggerRules(rules);
        // A timed state exits at its pause plus one ms. A press at 4000 is therefore released at
        // 4101, and AfterShooting ends at 4101 + 501 = 4602.
        shooting.TriggerButtonPressDownTime = 100;
        shooting.BeforeTriggerIdlePause = 0;
        shooting.AfterTriggerIdlePause = 500;
        // Large enough that only the timelines setting their own limit reach it.
        shooting.MaxExposuresPerRun = 999;
        // A motion-started movie stops 3001 ms after the last motion, then ignores motion for 2001
        // ms.
        shooting.StopMovieIdlePause = 3000;
        shooting.AfterMovieIdlePause = 2000;
        run.RestoreMode(ShootMode::ShootPhoto);
        // The user's interval governs the ticks from Ready on. While connecting and stabilising
        // the run keeps 1000 ms, as the snapshot test shows.
        run.SetUserInterval(1000);
    }

    // Plays rows against the one run. Each row moves the clock to its time, clears the recorded
    // calls, applies the event, then compares the calls made and the state after. States are
    // compared by name, so a failure reads as text.
    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            // Unsigned subtraction keeps the offset right, modulo 2^32, even across a wrap of the
            // tick counter.
            const uint32_t now = fakes.clock.TickCount() - StartTick;
            ASSERT_GE(step.at, now) << "rows go forward in time: " << step.event.name;
            fakes.clock.Advance(step.at - now);
            remote.calls.clear();
            step.event.apply(*this);
            EXPECT_EQ(remote.calls, step.calls) << "at " << step.at << ": " << step.event.name;
            EXPECT_EQ(StateName(run.State()), StateName(step.state)) << "at " << step.at << ": " << step.event.name;
        }
    }

    platform::FakeServices& fakes;
    ShootingParams shooting;
    TriggerRuleParams rules;
    FakeRemote remote;
    // Built after shooting and remote, in declaration order, because it is handed both.
    // fakes.Get() supplies the clock and the other fake services.
    RunController run{remote, shooting, fakes.Get()};
    // Holds what DialogOpened returned, for DialogCloses to hand back.
    OpenDialog dialog{RunState::Setup};
};

Event Start() {
    // Start asks the camera-type question and enters Connecting at once.
    return {"start", [](Harness& h) { h.run.Start(); }};
}
Event Stop() {
    return {"stop", [](Harness& h) { h.run.Stop(); }};
}
Event Tick(bool motion = false) {
    // Sets the fake's motion flag for this tick; it stays for later analyses until the next tick
    // event sets it.
    return {motion ? "tick with motion" : "tick", [motion](Harness& h) {
                h.remote.motion = motion;
                h.run.Tick();
            }};
}
Event Refresh() {
    return {"refresh", [](Harness& h) { h.run.Refresh(); }};
}
Event Arm(bool armed = true) {
    // Arming or disarming reaches the state machine at the next refresh. Arm at 3000 leaves the
    // run in Ready, and the refresh at 3000 enters Monitoring.
    return {armed ? "arm" : "disarm", [armed](Harness& h) { h.run.SetArmed(armed); }};
}
Event Trigger() {
    return {"trigger", [](Harness& h) { h.run.Trigger(); }};
}
Event Mode(ShootMode mode) {
    return {"mode " + std::to_string(static_cast<int>(mode)), [mode](Harness& h) { h.run.ChangeMode(mode); }};
}
Event AreaDrawn() {
    return {"area drawn", [](Harness& h) { h.run.AreaChanged(); }};
}
Event DialogOpens(DialogEffect effect) {
    // The returned OpenDialog is stored so the close can tell the run which dialog ends.
    return {"dialog opens", [effect](Harness& h) { h.dialog = h.run.DialogOpened(effect); }};
}
Event DialogCloses() {
    return {"dialog closes", [](Harness& h) { h.run.DialogClosed(h.dialog); }};
}
// The deadline timer fires when the run set it: the row's time is the deadline scheduled last.
Event DeadlineTimer() {
    // Fails unless the run's last scheduled deadline is exactly now, so a row placed even a
    // millisecond off shows. It then fires as the timer would.
    return {"deadline timer", [](Harness& h) {
                EXPECT_EQ(h.remote.deadline, std::optional<uint32_t>(h.fakes.clock.TickCount()))
                    << "the timer was set for now";
                h.run.DeadlineReached();
            }};
}
// A timer message that comes too early or after the state has changed.
Event StaleDeadlineTimer() {
    // No check of the deadline. The rows that use it expect no call and no change of state.
    return {"stale deadline timer", [](Harness& h) { h.run.DeadlineReached(); }};
}
// The run's note as the status bar shows it, without its time of day ("hh:mm:ss ").
std::string NoteText(const RunController& run) { return run.Note().size() > 9 ? run.Note().substr(9) : run.Note(); }

// Checks the run's note; no call, no transition.
Event NoteIs(std::string text) {
    // Only checks. It runs at the row's time, so it sees the note the row before left.
    return {"note is \"" + text + "\"", [text](Harness& h) { EXPECT_EQ(NoteText(h.run), text); }};
}
Event ArmedIs(bool armed) {
    return {armed ? "armed" : "not armed", [armed](Harness& h) { EXPECT_EQ(h.run.Armed(), armed); }};
}
Event StayArmed(bool on) {
    // The run picks up this change mid-timeline, as the timeline that turns staying armed off
    // while reconnecting relies on.
    return {on ? "stay armed on" : "stay armed off", [on](Harness& h) { h.shooting.StayArmedAfterReconnect = on; }};
}

// Something changes on the remote side; no call, no transition.
Event Remote(std::string name, std::function<void(FakeRemote&)> change) {
    // Changes only the fake; the run notices at its next tick.
    return {std::move(name), [change](Harness& h) { change(h.remote); }};
}

// Started, connected at 1 s, stable at 3 s and armed: Monitoring from 3000 on. The first
// connection to the shutter button releases it.
std::vector<Step> Armed(bool movie = false) {
    // The refresh at 0 in Connecting anchors the stabilisation. The tick at 1000 connects, and the
    // first refresh at or after 0 + 3 × 1000 = 3000 reaches Ready, while one at 2999 does not. In
    // photo and save modes the first connection also releases the shutter.
    return {
        {0, Start(), {"camera type?"}, S::Connecting},
        {0, Refresh(), {}, S::Connecting},
        {1000, Tick(), movie ? Calls{} : Calls{"release"}, S::Stabilizing},
        {1000, Refresh(), {}, S::Stabilizing},
        {2999, Refresh(), {}, S::Stabilizing},
        {3000, Refresh(), {}, S::Ready},
        {3000, Arm(), {}, S::Ready},
        {3000, Refresh(), {}, S::Monitoring},
    };
}

// first is taken by value, so shared prefixes such as Armed() are never changed.
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& next) {
    first.insert(first.end(), next.begin(), next.end());
    return first;
}

// A named timeline, played on a fresh run after arrange.
struct Timeline {
    // Shown by SCOPED_TRACE when a row fails.
    const char* name;
    std::function<void(Harness&)> arrange;
    std::vector<Step> steps;
    // The ShotCount expected at the end; zero unless a timeline says otherwise.
    int32_t shotCount = 0;
};

// Fixture with one shared set of fakes; each Harness built on them resets their clock.
class RunControllerTest : public ::testing::Test {
protected:
    // Each timeline gets a new Harness on the shared fakes, so its clock starts afresh. arrange
    // runs before any row, which is where modes and params are set.
    void PlayAll(const std::vector<Timeline>& timelines) {
        for (const Timeline& timeline : timelines) {
            SCOPED_TRACE(timeline.name);
            Harness h(fakes);
            if (timeline.arrange) timeline.arrange(h);
            h.Play(timeline.steps);
            // Checked after the last row, so it is the total for the whole timeline.
            EXPECT_EQ(h.run.ShotCount(), timeline.shotCount);
        }
    }

    platform::FakeServices fakes;
    // Used by the single-run tests. PlayAll and the looped tests build their own harnesses on the
    // same fakes.
    Harness h{fakes};
};

// Failing connections keep the run in Connecting. The last refresh in Connecting is at 1900, so
// after the tick at 2000 enters Stabilizing, Ready comes at 1900 + 3 × 1000 = 4900 and not at
// 4899. The later refresh at 9000 stays in Ready, since nothing armed the run.
TEST_F(RunControllerTest, StartConnectsAndStabilisesForThreeIntervalsFromTheLastRefreshWhileConnecting) {
    h.Play({
        {0, Start(), {"camera type?"}, S::Connecting},
        {0, Refresh(), {}, S::Connecting},
        {1000, Remote("no EOS Utility", [](auto& r) { r.connects = false; }), {}, S::Connecting},
        {1000, Tick(), {}, S::Connecting},
    });
    // The message from the failed Connect follows a fixed prefix.
    EXPECT_EQ(h.run.StatusText(), "EOS Utility not in correct state: window not found");
    // The interval while Connecting, read after the failed tick.
    EXPECT_EQ(h.run.MonitorInterval(), 1000u) << "connecting tries once a second";
    h.Play({
        {1500, Remote("EOS Utility appears", [](auto& r) { r.connects = true; }), {}, S::Connecting},
        {1900, Refresh(), {}, S::Connecting},
        {2000, Tick(), {"release"}, S::Stabilizing},
        {2000, Refresh(), {}, S::Stabilizing},
        {4899, Refresh(), {}, S::Stabilizing},
        {4900, Refresh(), {}, S::Ready},
        {9000, Refresh(), {}, S::Ready},
    });
    EXPECT_EQ(h.run.StatusText(), "Connected to EOS Utility Live View");
    // Photo mode asks for the connection with the shutter button.
    EXPECT_EQ(h.remote.lastKind, ConnectionKind::Photo);
    // The ticks that fail to connect copy nothing; the two captures both come after the
    // connection.
    EXPECT_EQ(h.remote.captures, 2) << "once on entering Stabilizing, once in the tick";
    // One debug line for each transition, carrying the tick count: StartTick, + 2000 and + 4900.
    EXPECT_EQ(fakes.debugOutput.lines,
              (std::vector<std::string>{"ChangeState(Connecting) at 3,600,000", "ChangeState(Stabilizing) at 3,602,000",
                                        "ChangeState(Ready) at 3,604,900"}));
}

// A motion at 4000 presses, releases at 4101 and returns to Monitoring at 4602. A motion tick
// inside AfterShooting, as at 4500, neither shoots nor moves that deadline. The shot limit acts at
// the first refresh in Monitoring after the last allowed shot: 5800, after the return at 5602. A
// manual shot in a sequence, at 4200, times its 101 and 501 ms from the click and leaves the count
// at 1. A manual shot from Ready counts nothing and goes back through Monitoring to Ready.
TEST_F(RunControllerTest, PhotoTimelines) {
    // A 300 ms pause before puts the press at 4301, and a negative pause ends BeforeShooting in
    // the motion's own tick. Save modes add "save" after the press, or send it alone without a
    // press. In save-only mode the count follows successful saves, not attempts. A run broken off
    // in BeforeShooting neither presses nor counts, and Stop in a long press releases it.
    PlayAll({
        {"a motion gives one shot held for the press-down time",
         {},
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4000, Refresh(), {}, S::Shooting},
                  {4100, Refresh(), {}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4500, Tick(true), {}, S::AfterShooting},
                  {4601, Refresh(), {}, S::AfterShooting},
                  {4602, Refresh(), {}, S::Monitoring},
                  {5000, Tick(), {}, S::Monitoring},
              }),
         1},
        {"no shot while shooting: the tick in Shooting does not analyse",
         {},
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4050, Tick(true), {}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
              }),
         1},
        {"the shot limit disarms with a message at the refresh in Monitoring",
         [](Harness& h) { h.shooting.MaxExposuresPerRun = 2; },
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4602, Refresh(), {}, S::Monitoring},
                  {4800, Refresh(), {}, S::Monitoring},
                  {5000, Tick(true), {"press"}, S::Shooting},
                  {5101, Refresh(), {"release"}, S::AfterShooting},
                  {5602, Refresh(), {}, S::Monitoring},
                  {5800, Refresh(), {"limit 2"}, S::Ready},
                  {6000, Tick(true), {}, S::Ready},
                  {6000, Refresh(), {}, S::Ready},
              }),
         2},
        {"a manual shot in a shot sequence keeps the count and monitoring goes on",
         {},
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4200, Trigger(), {"press"}, S::Shooting},
                  {4301, Refresh(), {"release"}, S::AfterShooting},
                  {4802, Refresh(), {}, S::Monitoring},
              }),
         1},
        {"a manual shot in Ready is not counted and returns to Ready",
         {},
         {
             {0, Start(), {"camera type?"}, S::Connecting},
             {0, Refresh(), {}, S::Connecting},
             {1000, Tick(), {"release"}, S::Stabilizing},
             {3000, Refresh(), {}, S::Ready},
             {3100, Trigger(), {"press"}, S::Shooting},
             {3201, Refresh(), {"release"}, S::AfterShooting},
             {3702, Refresh(), {}, S::Monitoring},
             {3900, Refresh(), {}, S::Ready},
         },
         0},
        {"a pause before the shot waits for its end",
         [](Harness& h) { h.shooting.BeforeTriggerIdlePause = 300; },
         Then(Armed(),
              {
                  {4000, Tick(true), {}, S::BeforeShooting},
                  {4300, Refresh(), {}, S::BeforeShooting},
                  {4301, Refresh(), {"press"}, S::Shooting},
              }),
         1},
        {"a negative pause ends its state at once, too",
         [](Harness& h) { h.shooting.BeforeTriggerIdlePause = -1; },
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
              }),
         1},
        {"saving and shooting saves after pressing", [](Harness& h) { h.run.RestoreMode(ShootMode::SaveAndShoot); },
         Then(Armed(),
              {
                  {4000, Tick(true), {"press", "save"}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
              }),
         1},
        {"saving only never touches the shutter", [](Harness& h) { h.run.RestoreMode(ShootMode::SavePicture); },
         Then(Armed(),
              {
                  {4000, Tick(true), {"save"}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
              }),
         1},
        {"a failed save is told once, the watch goes on, the next motion tries again and success is told",
         [](Harness& h) {
             // Every save throws until the row at 5000 turns this off. The shots still count,
             // three presses in all.
             h.run.RestoreMode(ShootMode::SaveAndShoot);
             h.remote.saveFails = true;
         },
         Then(Armed(),
              {
                  {4000, Tick(true), {"press", "save"}, S::Shooting},
                  {4000, NoteIs("Saving the live picture failed, trying again at the next motion: disk full"), {},
                   S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4602, Refresh(), {}, S::Monitoring},
                  {5000, Tick(true), {"press", "save"}, S::Shooting},
                  {5000, Remote("told once", [](auto& r) { r.saveFails = false; }), {}, S::Shooting},
                  {5101, Refresh(), {"release"}, S::AfterShooting},
                  {5602, Refresh(), {}, S::Monitoring},
                  {5602, ArmedIs(true), {}, S::Monitoring},
                  {6000, Tick(true), {"press", "save"}, S::Shooting},
                  {6000, NoteIs("Saving the live picture works again"), {}, S::Shooting},
              }),
         3},
        {"saving only counts the pictures saved, not the attempts",
         [](Harness& h) {
             // Here the count is of pictures saved: the failed save at 4000 adds nothing, the one
             // at 5000 adds one.
             h.run.RestoreMode(ShootMode::SavePicture);
             h.remote.saveFails = true;
         },
         Then(Armed(),
              {
                  {4000, Tick(true), {"save"}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4602, Refresh(), {}, S::Monitoring},
                  {5000, Remote("the folder can be written again", [](auto& r) { r.saveFails = false; }), {},
                   S::Monitoring},
                  {5000, Tick(true), {"save"}, S::Shooting},
              }),
         1},
        {"a shot sequence broken off before the press counts nothing",
         [](Harness& h) { h.shooting.BeforeTriggerIdlePause = 300; },
         Then(Armed(),
              {
                  {4000, Tick(true), {}, S::BeforeShooting},
                  {4100, Remote("the live view closes", [](auto& r) { r.alive = false; }), {}, S::BeforeShooting},
                  {4250, Tick(true), {"camera type?"}, S::Connecting},
              }),
         0},
        {"closing while shooting releases the shutter",
         [](Harness& h) { h.shooting.TriggerButtonPressDownTime = 5000; },
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4500, Stop(), {"release"}, S::Setup},
              }),
         1},
    });
}

// A motion at 4000 starts the movie, and the motion tick at 5000 moves its stop to 5000 + 3001 =
// 8001. AfterMovie then ends at 8001 + 2001 = 10002, despite the motion at 9000. A manual movie
// has no timed end, and the trigger stops it straight into Monitoring; the trigger also stops an
// automatic one.
TEST_F(RunControllerTest, MovieTimelines) {
    // Set in arrange, before any row, so Start already connects for a movie and Armed(true)
    // expects no release.
    const auto movieMode = [](Harness& h) { h.run.RestoreMode(ShootMode::RecordMovie); };
    // Switching between photo and save modes keeps the connection. Switching to or from movie
    // tells the user, asks the camera type and connects anew: refresh at 3700, Ready at 3700 +
    // 3000 = 6700. With staying armed on, the switch is told as changed connection settings, and
    // the run goes back to Monitoring after Ready.
    PlayAll({
        {"a motion records until quiet for the stop pause, then ignores motion for a while", movieMode,
         Then(Armed(true),
              {
                  {4000, Tick(true), {"movie"}, S::AutoMovie},
                  {5000, Tick(true), {}, S::AutoMovie},
                  {8000, Refresh(), {}, S::AutoMovie},
                  {8001, Refresh(), {"movie"}, S::AfterMovie},
                  {9000, Tick(true), {}, S::AfterMovie},
                  {10001, Refresh(), {}, S::AfterMovie},
                  {10002, Refresh(), {}, S::Monitoring},
              })},
        {"the trigger starts and stops a manual movie; motion is not analysed meanwhile", movieMode,
         Then(Armed(true),
              {
                  {3500, Trigger(), {"movie"}, S::ManualMovie},
                  {4000, Tick(true), {}, S::ManualMovie},
                  {9000, Refresh(), {}, S::ManualMovie},
                  {9500, Trigger(), {"movie"}, S::Monitoring},
              })},
        {"the trigger stops an automatic movie", movieMode,
         Then(Armed(true),
              {
                  {4000, Tick(true), {"movie"}, S::AutoMovie},
                  {4500, Trigger(), {"movie"}, S::Monitoring},
              })},
        {"switching to movie mode stops, tells the user and connects anew",
         {},
         Then(Armed(),
              {
                  {3500, Mode(ShootMode::SavePicture), {}, S::Monitoring},
                  {3600, Mode(ShootMode::RecordMovie), {"switch to movie", "camera type?"}, S::Connecting},
                  {3700, Refresh(), {}, S::Connecting},
                  {4000, Tick(), {}, S::Stabilizing},
                  {4000, Refresh(), {}, S::Stabilizing},
                  {6700, Refresh(), {}, S::Ready},
                  {6800, Mode(ShootMode::ShootPhoto), {"switch to photo", "camera type?"}, S::Connecting},
              })},
        {"switching while armed connects anew as a dialog of the connection does, and says so",
         [](Harness& h) { h.shooting.StayArmedAfterReconnect = true; },
         Then(Armed(),
              {
                  {3600, Mode(ShootMode::RecordMovie), {"switch to movie", "camera type?"}, S::Connecting},
                  {3700, Refresh(), {}, S::Connecting},
                  {3700, NoteIs("Auto shooting off: connection settings changed; on again once reconnected"), {},
                   S::Connecting},
                  {4000, Tick(), {}, S::Stabilizing},
                  {6700, Refresh(), {}, S::Ready},
                  {6900, Refresh(), {}, S::Monitoring},
                  {7000, Tick(true), {"movie"}, S::AutoMovie},
              })},
    });
}

// The shutter is released on connecting by the first connection with the shutter button, and again
// only after a connection lost during a press. A movie connection has none. A lost live view sends
// the run to Connecting with the question and back to Ready unarmed. With staying armed on, the
// refresh in Ready arms it again, and the count goes on towards the limit.
TEST_F(RunControllerTest, ConnectionTimelines) {
    PlayAll({
        {"a shutter left pressed is released once, by the first connection with the shutter button",
         [](Harness& h) { h.remote.connects = false; },
         {
             {0, Start(), {"camera type?"}, S::Connecting},
             {1000, Tick(), {}, S::Connecting},
             {1500, Remote("EOS Utility appears", [](auto& r) { r.connects = true; }), {}, S::Connecting},
             {2000, Tick(), {"release"}, S::Stabilizing},
             {2500, Remote("the live view closes", [](auto& r) { r.alive = false; }), {}, S::Stabilizing},
             {3000, Tick(), {"camera type?"}, S::Connecting},
             {3500, Remote("it reopens", [](auto& r) { r.alive = true; }), {}, S::Connecting},
             {4000, Tick(), {}, S::Stabilizing},
         }},
        {"saving only connects to the shutter button too", [](Harness& h) { h.run.RestoreMode(ShootMode::SavePicture); },
         {{0, Start(), {"camera type?"}, S::Connecting}, {1000, Tick(), {"release"}, S::Stabilizing}}},
        {"a movie connection has no shutter button to release",
         [](Harness& h) { h.run.RestoreMode(ShootMode::RecordMovie); },
         {{0, Start(), {"camera type?"}, S::Connecting}, {1000, Tick(), {}, S::Stabilizing}}},
        {"a vanished window leads to Connecting, and back to Ready unarmed",
         {},
         Then(Armed(),
              {
                  {3500, Remote("the live view closes", [](auto& r) { r.alive = false; }), {}, S::Monitoring},
                  {4000, Tick(true), {"camera type?"}, S::Connecting},
                  {4000, Refresh(), {}, S::Connecting},
                  {5000, Remote("no live view", [](auto& r) { r.connects = false; }), {}, S::Connecting},
                  {5000, Tick(true), {}, S::Connecting},
                  {5500, Remote("it reopens", [](auto& r) { r.connects = r.alive = true; }), {}, S::Connecting},
                  {6000, Tick(), {}, S::Stabilizing},
                  {6000, Refresh(), {}, S::Stabilizing},
                  {7000, Refresh(), {}, S::Ready},
                  {7200, Refresh(), {}, S::Ready},
                  {7200, NoteIs("Auto shooting off: connection lost"), {}, S::Ready},
              })},
        {"a shutter held when EOS Utility vanished is released again by the next connection",
         {},
         Then(Armed(),
              {
                  {3500, Trigger(), {"press"}, S::Shooting},
                  {3550, Remote("EOS Utility ends", [](auto& r) { r.alive = r.connects = false; }), {}, S::Shooting},
                  {3600, Tick(), {"release", "camera type?"}, S::Connecting},
                  {4600, Tick(), {}, S::Connecting},
                  {5000, Remote("it is started again", [](auto& r) { r.alive = r.connects = true; }), {}, S::Connecting},
                  {5600, Tick(), {"release"}, S::Stabilizing},
                  {5800, Remote("and vanishes outside a shot", [](auto& r) { r.alive = false; }), {}, S::Stabilizing},
                  {6600, Tick(), {"camera type?"}, S::Connecting},
                  {6700, Remote("and comes back", [](auto& r) { r.alive = true; }), {}, S::Connecting},
                  {7600, Tick(), {}, S::Stabilizing},
              })},
        {"staying armed, a lost connection returns to Monitoring by itself and the run's count goes on",
         [](Harness& h) {
             // The limit of two is met across the loss, one shot before it and one after, so
             // reconnecting does not reset the count.
             h.shooting.StayArmedAfterReconnect = true;
             h.shooting.MaxExposuresPerRun = 2;
         },
         Then(Armed(),
              {
                  {3500, Tick(true), {"press"}, S::Shooting},
                  {3601, Refresh(), {"release"}, S::AfterShooting},
                  {4102, Refresh(), {}, S::Monitoring},
                  {4500, Remote("EOS Utility closes", [](auto& r) { r.alive = r.connects = false; }), {},
                   S::Monitoring},
                  {5000, Tick(true), {"camera type?"}, S::Connecting},
                  {5000, Refresh(), {}, S::Connecting},
                  {5000, ArmedIs(false), {}, S::Connecting},
                  {5000, NoteIs("Auto shooting off: connection lost; on again once reconnected"), {}, S::Connecting},
                  {6000, Tick(true), {}, S::Connecting},
                  {6500, Remote("it is started again", [](auto& r) { r.alive = r.connects = true; }), {},
                   S::Connecting},
                  {7000, Tick(), {}, S::Stabilizing},
                  {7000, Refresh(), {}, S::Stabilizing},
                  {10000, Refresh(), {}, S::Ready},
                  {10200, Refresh(), {}, S::Monitoring},
                  {10200, ArmedIs(true), {}, S::Monitoring},
                  {10200, NoteIs("Auto shooting on again after reconnecting"), {}, S::Monitoring},
                  {11000, Tick(true), {"press"}, S::Shooting},
                  {11101, Refresh(), {"release"}, S::AfterShooting},
                  {11602, Refresh(), {}, S::Monitoring},
                  {11800, Refresh(), {"limit 2"}, S::Ready},
              }),
         2},
        {"staying armed turned off while reconnecting: Ready, unarmed",
         [](Harness& h) { h.shooting.StayArmedAfterReconnect = true; },
         Then(Armed(),
              {
                  {3500, Remote("the live view closes", [](auto& r) { r.alive = false; }), {}, S::Monitoring},
                  {4000, Tick(), {"camera type?"}, S::Connecting},
                  {4000, Refresh(), {}, S::Connecting},
                  {4500, StayArmed(false), {}, S::Connecting},
                  {4500, Remote("it reopens", [](auto& r) { r.alive = true; }), {}, S::Connecting},
                  {5000, Tick(), {}, S::Stabilizing},
                  {8000, Refresh(), {}, S::Ready},
                  {8200, Refresh(), {}, S::Ready},
                  {8200, ArmedIs(false), {}, S::Ready},
              })},
        {"not armed, a lost connection says nothing of auto shooting",
         [](Harness& h) { h.shooting.StayArmedAfterReconnect = true; },
         {
             {0, Start(), {"camera type?"}, S::Connecting},
             {1000, Tick(), {"release"}, S::Stabilizing},
             {3000, Refresh(), {}, S::Ready},
             {3500, Remote("the live view closes", [](auto& r) { r.alive = false; }), {}, S::Ready},
             {4000, Tick(), {"camera type?"}, S::Connecting},
             {4000, Refresh(), {}, S::Connecting},
             {4000, NoteIs(""), {}, S::Connecting},
             {4500, Remote("it reopens", [](auto& r) { r.alive = true; }), {}, S::Connecting},
             {5000, Tick(), {}, S::Stabilizing},
             {8000, Refresh(), {}, S::Ready},
             {8200, Refresh(), {}, S::Ready},
         }},
        {"no live picture leads to Connecting, also in the tick that connects",
         {},
         Then(Armed(),
              {
                  {3500, Remote("the live view hides", [](auto& r) { r.hasPicture = false; }), {}, S::Monitoring},
                  {4000, Tick(true), {"camera type?"}, S::Connecting},
                  {5000, Tick(true), {"camera type?"}, S::Connecting},
              })},
        {"an error in a tick goes to Setup without a report",
         [](Harness& h) { h.run.RestoreMode(ShootMode::SaveAndShoot); },
         Then(Armed(),
              {
                  {3500, Trigger(), {"press", "save"}, S::Shooting},
                  {3600, Remote("shutter breaks", [](auto& r) { r.alive = false; }), {}, S::Shooting},
                  {4000, Tick(), {"release", "camera type?"}, S::Connecting},
              })},
    });
}

// A ReturnToState dialog parks the run in Setup, where ticks do nothing, and its close returns to
// the state before, still armed. A Reconnect dialog's close asks the camera type and connects
// anew, arming again after Ready only with staying armed on. A dialog opened in a long press
// releases it, and the close presses again without a second count. A drawn area restarts
// stabilisation from 4000: Ready at 7000, not 6999, and unarmed.
TEST_F(RunControllerTest, DialogAndAreaTimelines) {
    PlayAll({
        {"a look at a dialog returns to the state before, still armed",
         {},
         Then(Armed(),
              {
                  {3500, DialogOpens(DialogEffect::ReturnToState), {}, S::Setup},
                  {4000, Tick(true), {}, S::Setup},
                  {4000, Refresh(), {}, S::Setup},
                  {4000, ArmedIs(true), {}, S::Setup},
                  {6000, DialogCloses(), {}, S::Monitoring},
                  {6000, Refresh(), {}, S::Monitoring},
                  {6000, NoteIs(""), {}, S::Monitoring},
                  {7000, Tick(true), {"press"}, S::Shooting},
              }),
         1},
        {"a dialog that may change the connection connects anew; not staying armed, it disarms and says so",
         {},
         Then(Armed(),
              {
                  {3500, DialogOpens(DialogEffect::Reconnect), {}, S::Setup},
                  {6000, DialogCloses(), {"camera type?"}, S::Connecting},
                  {6000, Refresh(), {}, S::Connecting},
                  {6000, NoteIs("Auto shooting off: connection settings changed"), {}, S::Connecting},
                  {7000, Tick(), {}, S::Stabilizing},
                  {10000, Refresh(), {}, S::Ready},
                  {10200, Refresh(), {}, S::Ready},
              })},
        {"a dialog that may change the connection, staying armed: armed again once Ready",
         [](Harness& h) { h.shooting.StayArmedAfterReconnect = true; },
         Then(Armed(),
              {
                  {3500, DialogOpens(DialogEffect::Reconnect), {}, S::Setup},
                  {6000, DialogCloses(), {"camera type?"}, S::Connecting},
                  {6000, Refresh(), {}, S::Connecting},
                  {6000, NoteIs("Auto shooting off: connection settings changed; on again once reconnected"), {},
                   S::Connecting},
                  {7000, Tick(), {}, S::Stabilizing},
                  {10000, Refresh(), {}, S::Ready},
                  {10200, Refresh(), {}, S::Monitoring},
                  {10200, NoteIs("Auto shooting on again after reconnecting"), {}, S::Monitoring},
              })},
        {"leaving Shooting for a dialog releases the shutter and returning shoots again",
         [](Harness& h) { h.shooting.TriggerButtonPressDownTime = 5000; },
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4500, DialogOpens(DialogEffect::ReturnToState), {"release"}, S::Setup},
                  {6000, DialogCloses(), {"press"}, S::Shooting},
              }),
         1},
        {"drawing an area restarts the stabilisation and ends the armed run",
         {},
         Then(Armed(),
              {
                  {4000, AreaDrawn(), {}, S::Stabilizing},
                  {4200, Refresh(), {}, S::Stabilizing},
                  {4200, NoteIs("Auto shooting off: monitored area changed"), {}, S::Stabilizing},
                  {6999, Refresh(), {}, S::Stabilizing},
                  {7000, Refresh(), {}, S::Ready},
                  {7200, Refresh(), {}, S::Ready},
              })},
    });
}

Event Covered(std::string title = "Notepad") {
    // The live view hidden behind a window of this title, as CheckLiveView reports it.
    return Remote("a window covers the live view",
                  [title](auto& r) { r.verdict = {LiveViewVisibility::Covered, title}; });
}
Event Uncovered() {
    // A default verdict is a clear live view.
    return Remote("the live view is clear", [](auto& r) { r.verdict = {}; });
}

// While the live picture cannot be seen, a tick neither analyses nor acts; the run waits in
// Stabilizing, keeps the armed flag, and stabilises anew once the picture is clear.
TEST_F(RunControllerTest, ACoveredLiveViewPausesTheArmedRunWhichGoesOnAfterStabilising) {
    // The covered tick sends the armed run to Stabilizing. While covered, nothing is captured or
    // analysed and no deadline is set, so neither time nor a stray timer ends the pause. The clear
    // tick at 10000 restarts stabilisation, so Monitoring comes at 13000 and not at 12999, still
    // armed, with the status text from before the pause.
    h.Play(Then(Armed(), {
                             {3500, Covered("Kestrelview V 1.1"), {}, S::Monitoring},
                             {4000, Tick(true), {}, S::Stabilizing},
                         }));
    // Counts taken once the pause has begun, to compare after the covered ticks.
    const int analysed = h.remote.analyses;
    const int captured = h.remote.captures;
    EXPECT_EQ(h.run.StatusText(), "Live view covered by \"Kestrelview V 1.1\"");
    h.Play({
        {4000, Refresh(), {}, S::Stabilizing},
        {5000, Tick(true), {}, S::Stabilizing},
        {6000, Tick(true), {}, S::Stabilizing},
        {9000, Refresh(), {}, S::Stabilizing},
        {9000, StaleDeadlineTimer(), {}, S::Stabilizing},
    });
    EXPECT_EQ(h.remote.analyses, analysed) << "nothing analysed while covered";
    EXPECT_EQ(h.remote.captures, captured) << "nor copied";
    EXPECT_TRUE(h.run.Armed()) << "the pause keeps the run armed";
    // An empty NextDeadline: only a clear picture ends the pause.
    EXPECT_FALSE(h.run.NextDeadline()) << "the pause ends with the picture, not with time";

    h.Play({
        {9500, Uncovered(), {}, S::Stabilizing},
        {10000, Tick(), {}, S::Stabilizing},
        {10000, Refresh(), {}, S::Stabilizing},
        {12999, Refresh(), {}, S::Stabilizing},
        {13000, Refresh(), {}, S::Monitoring},
    });
    EXPECT_EQ(h.run.StatusText(), "Connected to EOS Utility Live View") << "the text from before the pause";
    EXPECT_TRUE(h.run.Armed());
    // The first motion after the pause shoots and counts, so the pause kept the arming whole.
    h.Play({{14000, Tick(true), {"press"}, S::Shooting}});
    EXPECT_EQ(h.run.ShotCount(), 1);
}

// Four verdicts and the uniform flag each give their own status text. Each pauses an armed run in
// Stabilizing with no analysis and keeps it armed. Each case gets a fresh harness on the shared
// fakes.
TEST_F(RunControllerTest, EachReasonTheLiveViewCannotBeSeenIsShownAndPausesTheRun) {
    struct Case {
        const char* name;
        std::function<void(FakeRemote&)> arrange;
        const char* english;
    };
    using V = LiveViewVisibility;
    // One colour comes through uniform, the others through the verdict.
    const Case cases[] = {
        {"covered", [](auto& r) { r.verdict = {V::Covered, "Notepad"}; }, "Live view covered by \"Notepad\""},
        {"off the screen", [](auto& r) { r.verdict = {V::OffScreen, {}}; }, "Live view partly off the screen"},
        {"too small", [](auto& r) { r.verdict = {V::TooSmall, {}}; }, "Live view too small"},
        {"minimised", [](auto& r) { r.verdict = {V::Minimised, {}}; }, "Live view minimised"},
        {"one colour", [](auto& r) { r.uniform = true; }, "Live view shows no picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness run(fakes);
        // SaveAndShoot, so a missed pause would also show as "press" and "save" in the row's
        // calls.
        run.run.RestoreMode(ShootMode::SaveAndShoot);
        run.Play(Armed());
        c.arrange(run.remote);
        const int analysed = run.remote.analyses;
        run.Play({{4000, Tick(true), {}, S::Stabilizing}, {4000, Refresh(), {}, S::Stabilizing}});
        EXPECT_EQ(run.run.StatusText(), c.english);
        EXPECT_EQ(run.remote.analyses, analysed);
        EXPECT_TRUE(run.run.Armed());
    }
}

// A press under way keeps its timing: released at 4101 despite the cover, after which the next
// tick ends AfterShooting in Stabilizing. A shot still in BeforeShooting is dropped, and its due
// timer at 4301 changes nothing. While paused the trigger does nothing. A movie under way stops at
// 4000 + 3001 = 7001, because the covered motion tick at 5000 did not extend it. A lost connection
// ends the pause through Connecting.
TEST_F(RunControllerTest, PauseTimelines) {
    const auto movieMode = [](Harness& h) { h.run.RestoreMode(ShootMode::RecordMovie); };
    PlayAll({
        {"a shot under way is released as timed, then the run waits",
         {},
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4050, Covered(), {}, S::Shooting},
                  {4050, Tick(true), {}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4200, Tick(true), {}, S::Stabilizing},
                  {4700, Refresh(), {}, S::Stabilizing},
              }),
         1},
        {"a shot still waiting for its press is not taken",
         [](Harness& h) { h.shooting.BeforeTriggerIdlePause = 300; },
         Then(Armed(),
              {
                  {4000, Tick(true), {}, S::BeforeShooting},
                  {4100, Covered(), {}, S::BeforeShooting},
                  {4100, Tick(true), {}, S::Stabilizing},
                  {4301, Refresh(), {}, S::Stabilizing},
                  {4301, StaleDeadlineTimer(), {}, S::Stabilizing},
              }),
         0},
        {"the trigger button presses nothing while paused",
         [](Harness& h) { h.run.RestoreMode(ShootMode::SavePicture); },
         {
             {0, Start(), {"camera type?"}, S::Connecting},
             {1000, Tick(), {"release"}, S::Stabilizing},
             {3000, Refresh(), {}, S::Ready},
             {3500, Covered(), {}, S::Ready},
             {4000, Tick(true), {}, S::Stabilizing},
             {4100, Trigger(), {}, S::Stabilizing},
             {4500, Uncovered(), {}, S::Stabilizing},
             {5000, Tick(), {}, S::Stabilizing},
             {8000, Refresh(), {}, S::Ready},
             {8100, Trigger(), {"save"}, S::Shooting},
         }},
        {"an unarmed run goes back to Ready, and one disarmed while paused too",
         {},
         Then(Armed(),
              {
                  {3500, Covered(), {}, S::Monitoring},
                  {4000, Tick(), {}, S::Stabilizing},
                  {4200, Arm(false), {}, S::Stabilizing},
                  {4500, Uncovered(), {}, S::Stabilizing},
                  {5000, Tick(), {}, S::Stabilizing},
                  {8000, Refresh(), {}, S::Ready},
                  {8200, Refresh(), {}, S::Ready},
              })},
        {"a movie under way stops once quiet, then the run waits", movieMode,
         Then(Armed(true),
              {
                  {4000, Tick(true), {"movie"}, S::AutoMovie},
                  {4500, Covered(), {}, S::AutoMovie},
                  {5000, Tick(true), {}, S::AutoMovie},
                  {7001, Refresh(), {"movie"}, S::AfterMovie},
                  {7500, Tick(true), {}, S::Stabilizing},
              })},
        {"a reconnection ends the pause",
         {},
         Then(Armed(),
              {
                  {3500, Covered(), {}, S::Monitoring},
                  {4000, Tick(), {}, S::Stabilizing},
                  {4500, Remote("the live view closes", [](auto& r) { r.alive = false; }), {}, S::Stabilizing},
                  {5000, Tick(), {"camera type?"}, S::Connecting},
                  {5500, Remote("it reopens uncovered", [](auto& r) { r.alive = true; r.verdict = {}; }), {},
                   S::Connecting},
                  {6000, Tick(), {}, S::Stabilizing},
                  {9000, Refresh(), {}, S::Ready},
              })},
    });
}

// The toggle buttons are drawn at refresh time from the state the refresh starts in. The refresh
// at 3201 that releases still shows the trigger down, and the one at 3300 shows it up. Disarming
// in AfterShooting lets the sequence end at 3201 + 501 = 3702 in Monitoring, and the next refresh
// goes to Ready.
TEST_F(RunControllerTest, TheToggleButtonsFollowTheStateAtEachRefresh) {
    h.Play(Armed());
    EXPECT_TRUE(h.run.Armed());
    h.Play({{3100, Trigger(), {"press"}, S::Shooting}});
    EXPECT_TRUE(h.run.TriggerDown()) << "the click put it down";
    h.Play({{3201, Refresh(), {"release"}, S::AfterShooting}});
    EXPECT_TRUE(h.run.TriggerDown()) << "the refresh applies the state it starts in";
    h.Play({{3300, Refresh(), {}, S::AfterShooting}});
    EXPECT_FALSE(h.run.TriggerDown());
    h.Play({{3400, Arm(false), {}, S::AfterShooting},
            {3702, Refresh(), {}, S::Monitoring},
            {3800, Refresh(), {}, S::Ready}});
    EXPECT_FALSE(h.run.Armed());
}

// A lost connection ends a shot or a recording: the next refresh shows both buttons up.
TEST_F(RunControllerTest, AfterALostConnectionTheButtonsShowTheRealState) {
    // A shot, a manual movie and an automatic movie each end in the tick that finds the connection
    // gone. With staying armed off by default, the note has no "on again" part.
    struct Case {
        const char* name;
        ShootMode mode;
        Event start;
        Calls startCalls;
        RunState started;
        Calls lostCalls;
    };
    // The lost calls differ: a photo releases the held press, a movie clicks record to stop, and
    // both then ask the camera type.
    const Case cases[] = {
        {"shooting", ShootMode::ShootPhoto, Trigger(), {"press"}, S::Shooting, {"release", "camera type?"}},
        {"manual movie", ShootMode::RecordMovie, Trigger(), {"movie"}, S::ManualMovie, {"movie", "camera type?"}},
        {"auto movie", ShootMode::RecordMovie, Tick(true), {"movie"}, S::AutoMovie, {"movie", "camera type?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness run(fakes);
        run.run.RestoreMode(c.mode);
        // A long press-down keeps Shooting going until the loss, so the release must come from the
        // lost connection and not from the timer.
        run.shooting.TriggerButtonPressDownTime = 5000;
        run.Play(Then(Armed(c.mode == ShootMode::RecordMovie),
                      {
                          {3500, c.start, c.startCalls, c.started},
                          {3600, Refresh(), {}, c.started},
                      }));
        EXPECT_TRUE(run.run.TriggerDown()) << "drawn pressed while it lasts";
        run.Play({
            {3700, Remote("EOS Utility closes", [](auto& r) { r.alive = r.connects = false; }), {}, c.started},
            {4000, Tick(), c.lostCalls, S::Connecting},
            {4000, Refresh(), {}, S::Connecting},
        });
        EXPECT_FALSE(run.run.TriggerDown());
        EXPECT_FALSE(run.run.Armed());
        EXPECT_EQ(NoteText(run.run), "Auto shooting off: connection lost");
    }
}

// Whatever the press-down time, and whatever comes between (motion at every tick, refreshes,
// the deadline timer, lost and found connections, a manual shot), every press is followed by
// its release before the next press, and the shot count is the number of automatic presses.
TEST_F(RunControllerTest, EveryPressHasItsReleaseAndTheCountIsThePresses) {
    // A repeatable pseudo-random soak: the same seed gives the same 6000 steps for each press-down
    // time, so a failure can be replayed.
    for (const int32_t pressDown : {0, 1, 100, 5000}) {
        SCOPED_TRACE("press-down time " + std::to_string(pressDown));
        Harness run(fakes);
        run.shooting.TriggerButtonPressDownTime = pressDown;
        // No pause after a shot, so shots follow each other as closely as the states allow.
        run.shooting.AfterTriggerIdlePause = 0;
        // Staying armed on, so lost connections resume the armed run, which ResumedAfterReconnect
        // counts.
        run.shooting.StayArmedAfterReconnect = true;
        run.Play(Armed());
        // The pairing check covers only the calls of the soak below.
        run.remote.calls.clear();
        int manualPresses = 0;
        uint32_t seed = 12345;
        // A linear congruential step. The upper bits are used because the low bits of such a
        // generator repeat with short periods.
        const auto next = [&seed](uint32_t n) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % n;
        };
        bool visitor = false;  // motion comes and goes in spells
        for (int step = 0; step < 6000; ++step) {
            // 1 to 120 ms per step, about six minutes of run time over 6000 steps.
            fakes.clock.Advance(1 + next(120));
            // Of the 20 outcomes, 1 toggles the visitor spell, 4 tick with the spell's motion, 3
            // fire the deadline timer if it is due, 1 may flip the connection, 1 may press by
            // hand, and the other 10 refresh.
            switch (next(20)) {
                case 0: visitor = !visitor; break;
                case 1: case 2: case 3: case 4: run.remote.motion = visitor; run.run.Tick(); break;
                case 5: case 6: case 7:
                    // Fires only at or after the scheduled tick, as a timer would; the signed
                    // difference keeps this right across a wrap.
                    if (run.remote.deadline && static_cast<int32_t>(fakes.clock.TickCount() - *run.remote.deadline) >= 0)
                        run.run.DeadlineReached();
                    break;
                case 8:
                    // One time in three this flips alive and connects together, losing or
                    // restoring the connection.
                    if (next(3) == 0) run.remote.alive = run.remote.connects = !run.remote.alive;
                    break;
                case 9:
                    // Manual presses come only from Monitoring, one time in ten, and are counted
                    // apart because they add nothing to the shot count.
                    if (next(10) == 0 && run.run.State() == S::Monitoring) {
                        run.run.Trigger();
                        ++manualPresses;
                    }
                    break;
                default: run.run.Refresh(); break;
            }
        }
        const int32_t shotCount = run.run.ShotCount();
        // Stop releases any press still held, so the scan can demand the shutter up at the end.
        run.run.Stop();
        int presses = 0;
        bool down = false;
        // Each press must meet a release before the next press. Releases without a press, as on
        // connecting, are allowed.
        for (const std::string& call : run.remote.calls) {
            if (call == "press") {
                EXPECT_FALSE(down) << "pressed twice without a release";
                down = true;
                ++presses;
            } else if (call == "release") {
                down = false;
            }
        }
        EXPECT_FALSE(down) << "left pressed";
        // Only the automatic presses count as shots.
        EXPECT_EQ(shotCount, presses - manualPresses);
        // At least two resumptions and five presses show that the soak did reach the reconnect and
        // shooting paths.
        EXPECT_GE(run.run.ResumedAfterReconnect(), 2) << "the connection was lost in armed runs";
        EXPECT_GE(presses, 5);
    }
}

// The snapshot reports the monitor interval in force: 1000 while connecting and stabilising even
// after the user chose 250, and 250 once Ready. A motion tick in Ready shows Seen, level 0.2 and
// the motion's local time. In Monitoring, the tick that shoots shows Acting, and the next tick
// clears it to Off while the level of the last analysis stays.
TEST_F(RunControllerTest, TheSnapshotShowsIndicatorLevelLastMotionAndInterval) {
    h.Play({{0, Start(), {"camera type?"}, S::Connecting}, {0, Refresh(), {}, S::Connecting}});
    RunSnapshot shown = h.run.Snapshot();
    EXPECT_EQ(shown.monitorInterval, 1000u);
    EXPECT_FALSE(shown.lastMotion);
    h.run.SetUserInterval(250);
    h.Play({{1000, Tick(), {"release"}, S::Stabilizing}, {1000, Refresh(), {}, S::Stabilizing}});
    EXPECT_EQ(h.run.Snapshot().monitorInterval, 1000u) << "stabilising keeps at most 1 s";
    // Set before the motion tick, so lastMotion reports hour 21.
    fakes.clock.SetNow({2026, 12, 12, 21, 0, 0});
    h.Play({{3000, Refresh(), {}, S::Ready}, {3000, Refresh(), {}, S::Ready}, {3250, Tick(true), {}, S::Ready}});
    shown = h.run.Snapshot();
    EXPECT_EQ(shown.monitorInterval, 250u) << "the user's interval once Ready";
    EXPECT_EQ(shown.indicator, MotionIndicator::Seen);
    EXPECT_DOUBLE_EQ(shown.motionLevel, 0.2);
    ASSERT_TRUE(shown.lastMotion);
    EXPECT_EQ(shown.lastMotion->hour, 21);
    // The harness's limit of 999.
    EXPECT_EQ(shown.shotLimit, 999);

    h.Play(
        {{3500, Arm(), {}, S::Ready}, {3500, Refresh(), {}, S::Monitoring}, {3750, Tick(true), {"press"}, S::Shooting}});
    EXPECT_EQ(h.run.Snapshot().indicator, MotionIndicator::Acting);
    EXPECT_EQ(h.run.Snapshot().shotCount, 1);
    h.Play({{4000, Tick(), {}, S::Shooting}});
    EXPECT_EQ(h.run.Snapshot().indicator, MotionIndicator::Off) << "each tick clears the flag";
    EXPECT_DOUBLE_EQ(h.run.Snapshot().motionLevel, 0.2) << "the level of the last analysis stays";
}

// A refresh at the deadline makes the transition, one a tick earlier does not.
TEST_F(RunControllerTest, TheNextDeadlineIsWhenTheTimedTransitionFallsDue) {
    // Each deadline counts from the entry into the state or from the last motion. AfterShooting
    // entered by the late refresh at 4200 ends at 4200 + 501 = 4701. The motion at 4500 moves the
    // movie's stop to 4500 + 3001 = 7501, and AfterMovie entered at 7100 ends at 7100 + 2001 =
    // 9101.
    struct Case {
        const char* name;
        std::function<void(Harness&)> arrange;
        std::vector<Step> toState;
        uint32_t deadline;  // ms after the start
        RunState next;
    };
    const auto movieMode = [](Harness& h) { h.run.RestoreMode(ShootMode::RecordMovie); };
    const auto pauseBefore = [](Harness& h) { h.shooting.BeforeTriggerIdlePause = 300; };
    // Each case reaches its state, then names the deadline in ms after the start and the state a
    // refresh at it must reach.
    const Case cases[] = {
        {"Stabilizing",
         {},
         {{0, Start(), {"camera type?"}, S::Connecting},
          {0, Refresh(), {}, S::Connecting},
          {1000, Tick(), {"release"}, S::Stabilizing}},
         3000,
         S::Ready},
        {"BeforeShooting", pauseBefore, Then(Armed(), {{4000, Tick(true), {}, S::BeforeShooting}}), 4301, S::Shooting},
        {"Shooting", {}, Then(Armed(), {{4000, Tick(true), {"press"}, S::Shooting}}), 4101, S::AfterShooting},
        {"AfterShooting",
         {},
         Then(Armed(), {{4000, Tick(true), {"press"}, S::Shooting}, {4200, Refresh(), {"release"}, S::AfterShooting}}),
         4701,
         S::Monitoring},
        {"AutoMovie", movieMode,
         Then(Armed(true), {{4000, Tick(true), {"movie"}, S::AutoMovie}, {4500, Tick(true), {}, S::AutoMovie}}), 7501,
         S::AfterMovie},
        {"AfterMovie", movieMode,
         Then(Armed(true), {{4000, Tick(true), {"movie"}, S::AutoMovie}, {7100, Refresh(), {"movie"}, S::AfterMovie}}),
         9101, S::Monitoring},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness run(fakes);
        if (c.arrange) c.arrange(run);
        run.Play(c.toState);
        // NextDeadline is an absolute tick, hence the subtraction of StartTick.
        ASSERT_TRUE(run.run.NextDeadline());
        EXPECT_EQ(*run.run.NextDeadline() - StartTick, c.deadline);
        // The expected state is read before the row, so the row asserts only that nothing changes
        // a millisecond early.
        run.Play({{c.deadline - 1, Refresh(), {}, run.run.State()}});
        fakes.clock.Advance(1);
        run.run.Refresh();
        EXPECT_EQ(run.run.State(), c.next);
    }
    // Monitoring has no deadline; only motion leaves it.
    Harness ready(fakes);
    ready.Play(Armed());
    EXPECT_FALSE(ready.run.NextDeadline()) << "Monitoring waits for motion";
}

// Without any refresh, the deadline timer alone ends every timed state exactly when its time is
// up, with the calls the refresh made.
TEST_F(RunControllerTest, TheDeadlineTimerEndsEachTimedStateOnTime) {
    // Driven by the deadline timer alone, each timed state ends on its tick with the calls a
    // refresh would make. BeforeShooting ends at 4000 + 301 = 4301, the press is released at 4301
    // + 101 = 4402, and AfterShooting ends at 4402 + 501 = 4903. A motion at 2000 moves
    // Stabilizing's end to 5000. Early or repeated timer messages change nothing.
    const auto movieMode = [](Harness& h) { h.run.RestoreMode(ShootMode::RecordMovie); };
    PlayAll({
        {"stabilising ends three intervals after the last motion",
         {},
         {
             {0, Start(), {"camera type?"}, S::Connecting},
             {0, Refresh(), {}, S::Connecting},
             {1000, Tick(), {"release"}, S::Stabilizing},
             {2000, Tick(true), {}, S::Stabilizing},
             {2500, StaleDeadlineTimer(), {}, S::Stabilizing},
             {5000, DeadlineTimer(), {}, S::Ready},
             {5500, StaleDeadlineTimer(), {}, S::Ready},
         }},
        {"the pause before, the press-down time and the pause after, to the millisecond",
         [](Harness& h) {
             h.shooting.BeforeTriggerIdlePause = 300;
             h.run.RestoreMode(ShootMode::SaveAndShoot);
         },
         Then(Armed(),
              {
                  {4000, Tick(true), {}, S::BeforeShooting},
                  {4300, StaleDeadlineTimer(), {}, S::BeforeShooting},
                  {4301, DeadlineTimer(), {"press", "save"}, S::Shooting},
                  {4402, DeadlineTimer(), {"release"}, S::AfterShooting},
                  {4500, Tick(true), {}, S::AfterShooting},
                  {4903, DeadlineTimer(), {}, S::Monitoring},
                  {4903, StaleDeadlineTimer(), {}, S::Monitoring},
              }),
         1},
        {"a manual shot is released on time",
         {},
         Then(Armed(),
              {
                  {3300, Trigger(), {"press"}, S::Shooting},
                  {3401, DeadlineTimer(), {"release"}, S::AfterShooting},
                  {3902, DeadlineTimer(), {}, S::Monitoring},
              })},
        {"a failed save at the deadline is told as at a refresh, and the shot goes on",
         [](Harness& h) {
             h.shooting.BeforeTriggerIdlePause = 300;
             h.run.RestoreMode(ShootMode::SaveAndShoot);
             h.remote.saveFails = true;
         },
         Then(Armed(),
              {
                  {4000, Tick(true), {}, S::BeforeShooting},
                  {4301, DeadlineTimer(), {"press", "save"}, S::Shooting},
                  {4301, NoteIs("Saving the live picture failed, trying again at the next motion: disk full"), {},
                   S::Shooting},
                  {4402, DeadlineTimer(), {"release"}, S::AfterShooting},
              }),
         1},
        {"a movie stops once quiet for the stop pause; motion moves the deadline", movieMode,
         Then(Armed(true),
              {
                  {4000, Tick(true), {"movie"}, S::AutoMovie},
                  {5000, Tick(true), {}, S::AutoMovie},
                  {8001, DeadlineTimer(), {"movie"}, S::AfterMovie},
                  {10002, DeadlineTimer(), {}, S::Monitoring},
              })},
    });
    Harness run(fakes);
    run.Play(Armed());
    EXPECT_FALSE(run.remote.deadline) << "Monitoring waits for motion";
    run.Play({{3100, Trigger(), {"press"}, S::Shooting}, {3150, Stop(), {"release"}, S::Setup}});
    // Stop from Shooting still releases, and the timer is left unset.
    EXPECT_FALSE(run.remote.deadline) << "leaving a timed state for one without a deadline stops the timer";
}

// The tick that sees the motion makes the transition the next refresh would have made, with the
// same calls in the same order; later transitions keep their time.
TEST_F(RunControllerTest, AMotionStartsTheShotInItsTickWithTheCallsOfTheRefresh) {
    // A motion in Monitoring makes the transition in its own tick, with the calls a refresh would
    // make. The debug line carries the tick's time, 3,604,000. A 1 ms pause before leaves the run
    // in BeforeShooting without calls. Only an entered Shooting counts the shot.
    struct Case {
        const char* name;
        ShootMode mode;
        int32_t pauseBefore;
        Calls inTick;
        RunState after;
    };
    // The calls expected in the motion's tick for each mode: press, save, both in that order, none
    // while a pause before waits, or the movie click.
    const Case cases[] = {
        {"shoot", ShootMode::ShootPhoto, 0, {"press"}, S::Shooting},
        {"save", ShootMode::SavePicture, 0, {"save"}, S::Shooting},
        {"save and shoot", ShootMode::SaveAndShoot, 0, {"press", "save"}, S::Shooting},
        {"a pause before waits", ShootMode::ShootPhoto, 1, {}, S::BeforeShooting},
        {"movie", ShootMode::RecordMovie, 0, {"movie"}, S::AutoMovie},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness run(fakes);
        run.run.RestoreMode(c.mode);
        run.shooting.BeforeTriggerIdlePause = c.pauseBefore;
        run.Play(Then(Armed(c.mode == ShootMode::RecordMovie), {{4000, Tick(true), c.inTick, c.after}}));
        // find returning 0 means the last debug line starts with this text.
        EXPECT_EQ(fakes.debugOutput.lines.back().find("ChangeState(" + StateName(c.after) + ") at 3,604,000"), 0u)
            << fakes.debugOutput.lines.back();
        EXPECT_EQ(run.run.ShotCount(), c.after == S::Shooting ? 1 : 0) << "a shot counts once it is taken";
    }
}

// The camera-type question of entering Connecting is modal: ticks and refreshes run inside it.
TEST_F(RunControllerTest, TransitionsNeverInterleaveWithTheCameraTypeQuestion) {
    // Start asks the question, and the hook advances the clock 5 s and calls Tick, Refresh and
    // Tick while it is open. None of them may act: the test expects no capture and no second state
    // change in the debug output.
    h.remote.whileAsking = [this] {
        fakes.clock.Advance(5000);
        h.run.Tick();
        h.run.Refresh();
        h.run.Tick();
    };
    h.Play({{0, Start(), {"camera type?"}, S::Connecting}});
    EXPECT_EQ(h.remote.captures, 0) << "no tick acted while the state was changing";
    EXPECT_EQ(fakes.debugOutput.lines.size(), 1u);
}

// Starting 5500 ms before the 32-bit tick counter wraps, the run is armed about 1500 ms before the
// wrap. The motion at i == 10 presses about 400 ms before it, and the pause after that shot runs
// across the wrap. The run must still press and release once and return to Monitoring.
TEST_F(RunControllerTest, TheTickCounterWrappingMidSequenceChangesNothing) {
    // Built before the tick count is moved, since the Harness constructor resets the clock.
    Harness wrapped(fakes);
    fakes.clock.SetTickCount(0xFFFFFFFFu - 5500);
    // Shadows the fixture's h, which takes no part here.
    Harness& h = wrapped;
    h.run.Start();
    h.run.Refresh();
    fakes.clock.Advance(1000);
    h.run.Tick();
    fakes.clock.Advance(3000);
    h.run.Refresh();
    h.run.SetArmed(true);
    h.run.Refresh();
    ASSERT_EQ(h.run.State(), RunState::Monitoring);
    h.remote.calls.clear();
    for (int i = 0; i < 30; ++i) {
        fakes.clock.Advance(100);
        h.remote.motion = i == 10;
        if (i % 10 == 0) h.run.Tick();
        h.run.Refresh();
    }
    EXPECT_EQ(h.remote.calls, (Calls{"press", "release"}));
    EXPECT_EQ(h.run.State(), RunState::Monitoring);
    // Seven seconds after a start 5.5 s before the wrap leaves the counter about 1.5 s past zero.
    EXPECT_LT(fakes.clock.TickCount(), 10000u) << "the counter has wrapped";
}

// A tick whose analysis finds motion or not, with this share of the pixels changed.
Event TickWith(bool motion, double changedShare) {
    // changedShare stays in the fake for later ticks; motion is set again by every tick event.
    return {std::string(motion ? "tick with motion" : "tick") + ", changed " + std::to_string(changedShare),
            [motion, changedShare](Harness& h) {
                h.remote.motion = motion;
                h.remote.changedShare = changedShare;
                h.run.Tick();
            }};
}
// Checks the motion indicator; no call, no transition.
Event IndicatorIs(MotionIndicator indicator) {
    // Only checks the snapshot.
    return {"indicator " + std::to_string(static_cast<int>(indicator)),
            [indicator](Harness& h) { EXPECT_EQ(h.run.Snapshot().indicator, indicator); }};
}
// The local time of day jumps (the tick counter goes on as it was).
Event TimeOfDay(int hour, int minute) {
    // Takes effect at the next tick that checks the hours, as in the rows at 6000 and 8000 of the
    // active-hours timeline.
    return {"time " + std::to_string(hour) + ":" + std::to_string(minute), [hour, minute](Harness& h) {
                h.fakes.clock.SetNow({2024, 1, 1, hour, minute, 0, 0, 0});
            }};
}

// The local date and time jump, with the offset from UTC the clock has for them.
Event LocalTime(int year, int month, int day, int hour, int minute) {
    // Unlike TimeOfDay, this keeps the date given, which the sun's hours depend on.
    return {"local time " + std::to_string(hour) + ":" + std::to_string(minute),
            [=](Harness& h) { h.fakes.clock.SetNow({year, month, day, hour, minute, 0, 0, 0}); }};
}

// Seconds since 1970 of a UTC date and hour.
int64_t UnixTimeOf(int year, unsigned month, unsigned day, int hour) {
    using namespace std::chrono;
    // Calendar types from chrono give the UTC midnight of the date, to which the hours are added;
    // the result places the change of the fake's UTC offset.
    const sys_seconds instant =
        sys_days{year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}}} + hours{hour};
    return instant.time_since_epoch().count();
}

// How many interval shots the run has logged.
Event IntervalsLogged(std::size_t count) {
    // Counting the Interval kind keeps interval shots apart from motion shots.
    return {"interval shots logged " + std::to_string(count), [count](Harness& h) {
                EXPECT_EQ(std::ranges::count_if(h.remote.events,
                                                [](const RunEvent& e) { return e.kind == EventKind::Interval; }),
                          static_cast<std::ptrdiff_t>(count));
            }};
}

// Each rule as a timeline from Monitoring at 3000 (the fake clock's day starts at 12:00): the
// ticks it lets through, the ticks it holds back, and the remote calls it makes.
TEST_F(RunControllerTest, EachTriggerRuleDecidesWhichMotionStartsAShot) {
    // Confirming needs three motion ticks in a row: the quiet tick at 6000 undoes 4000 and 5000,
    // so the press waits for 9000, and the count restarts after the shot. The minimum area takes
    // 0.05 but not 0.049, and a large change without motion is still no motion. The light veto
    // retakes the background above 0.4, over the threshold or not, and 0.4 itself shoots. The
    // active hours 22 to 6 take 22:00 in and leave 06:00 out, with a note each way, keeping the
    // run armed.
    PlayAll({
        {"confirming over three ticks: a quiet tick starts the count afresh",
         [](Harness& h) { h.rules.ConfirmOn = true; },
         Then(Armed(),
              {
                  {4000, Tick(true), {}, S::Monitoring},
                  {5000, Tick(true), {}, S::Monitoring},
                  {6000, Tick(), {}, S::Monitoring},
                  {7000, Tick(true), {}, S::Monitoring},
                  {8000, Tick(true), {}, S::Monitoring},
                  {9000, Tick(true), {"press"}, S::Shooting},
                  {9101, Refresh(), {"release"}, S::AfterShooting},
                  {9602, Refresh(), {}, S::Monitoring},
                  {10000, Tick(true), {}, S::Monitoring},
              }),
         1},
        {"a minimum changed area of 5 %: a smaller change over the threshold is no motion",
         [](Harness& h) { h.rules.MinAreaOn = true; },
         Then(Armed(),
              {
                  {4000, TickWith(true, 0.049), {}, S::Monitoring},
                  {5000, TickWith(false, 0.2), {}, S::Monitoring},
                  {6000, TickWith(true, 0.05), {"press"}, S::Shooting},
              }),
         1},
        {"a light change above 40 %: the background is taken anew, over the threshold or not",
         [](Harness& h) { h.rules.LightVetoOn = true; },
         Then(Armed(),
              {
                  {4000, TickWith(true, 0.41), {"retake background"}, S::Monitoring},
                  {4000, NoteIs("Light changed: background taken anew, no shot"), {}, S::Monitoring},
                  {5000, TickWith(false, 0.9), {"retake background"}, S::Monitoring},
                  {6000, TickWith(true, 0.4), {"press"}, S::Shooting},
              }),
         1},
        {"outside the active hours 22 to 6 the run stays armed and is told so, once each way",
         [](Harness& h) { h.rules.ActiveHoursOn = true; },
         Then(Armed(),
              {
                  {4000, Tick(true), {}, S::Monitoring},
                  {4000, NoteIs("Outside the active hours (22:00 to 06:00): armed, but not shooting"), {}, S::Monitoring},
                  {4000, ArmedIs(true), {}, S::Monitoring},
                  {4000, IndicatorIs(MotionIndicator::Seen), {}, S::Monitoring},
                  {5000, Tick(), {}, S::Monitoring},
                  {5000, TimeOfDay(22, 0), {}, S::Monitoring},
                  {6000, Tick(), {}, S::Monitoring},
                  {6000, NoteIs("Inside the active hours again: shooting on motion"), {}, S::Monitoring},
                  {7000, Tick(true), {"press"}, S::Shooting},
                  {7101, Refresh(), {"release"}, S::AfterShooting},
                  {7602, Refresh(), {}, S::Monitoring},
                  {7602, TimeOfDay(6, 0), {}, S::Monitoring},
                  {8000, Tick(true), {}, S::Monitoring},
              }),
         1},
        {"by the sun in Berlin on the morning the clocks go forward: told today's hours in summer time",
         [](Harness& h) {
             // Hours by the sun replace the fixed ones. The UTC offset here goes from 60 to 120
             // minutes at 01:00 UTC of the same day, after the local 01:30 set below, and the note
             // gives the day's hours in the later offset: 06:46 is outside, 06:51 inside.
             h.rules.HoursBySunOn = true;
             h.rules.LatitudeTenThousandths = 525200;
             h.rules.LongitudeTenThousandths = 134050;
             h.fakes.clock.SetUtcOffset(60);
             h.fakes.clock.ChangeUtcOffsetAt(UnixTimeOf(2026, 3, 29, 1), 120);
             h.fakes.clock.SetNow({2026, 3, 29, 1, 30, 0, 0, 0});
         },
         Then(Armed(),
              {
                  {4000, Tick(true), {}, S::Monitoring},
                  {4000, NoteIs("Outside the active hours (06:48 to 19:35): armed, but not shooting"), {}, S::Monitoring},
                  {4000, LocalTime(2026, 3, 29, 6, 46), {}, S::Monitoring},
                  {5000, Tick(true), {}, S::Monitoring},
                  {5000, LocalTime(2026, 3, 29, 6, 51), {}, S::Monitoring},
                  {6000, Tick(), {}, S::Monitoring},
                  {6000, NoteIs("Inside the active hours again: shooting on motion"), {}, S::Monitoring},
                  {7000, Tick(true), {"press"}, S::Shooting},
              }),
         1},
        {"by the sun in Fairbanks at midsummer: the day runs past local midnight",
         [](Harness& h) {
             h.rules.HoursBySunOn = true;
             // Both rules are on, and the expected note shows the sun's hours, which here run past
             // local midnight, from 02:57 to 00:47.
             h.rules.ActiveHoursOn = true;  // the fixed hours (22 to 6) do not matter
             h.rules.LatitudeTenThousandths = 648378;
             h.rules.LongitudeTenThousandths = -1477164;
             h.fakes.clock.SetUtcOffset(-480);
             h.fakes.clock.SetNow({2026, 6, 22, 0, 30, 0, 0, 0});
         },
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4602, Refresh(), {}, S::Monitoring},
                  {4602, LocalTime(2026, 6, 22, 1, 0), {}, S::Monitoring},
                  {5000, Tick(true), {}, S::Monitoring},
                  {5000, NoteIs("Outside the active hours (02:57 to 00:47): armed, but not shooting"), {}, S::Monitoring},
              }),
         1},
        {"an interval shot every 2 minutes from the first tick armed, whatever the motion; one due within a "
         "sequence waits for it to end",
         [](Harness& h) { h.shooting.IntervalShots = 2; },
         Then(Armed(),
              {
                  {3000, Tick(), {}, S::Monitoring},
                  {122999, Tick(), {}, S::Monitoring},
                  {123000, Tick(), {"press"}, S::Shooting},
                  {123000, IntervalsLogged(1), {}, S::Shooting},
                  {123101, Refresh(), {"release"}, S::AfterShooting},
                  {123602, Refresh(), {}, S::Monitoring},
                  {242900, Tick(true), {"press"}, S::Shooting},
                  {243000, Tick(), {}, S::Shooting},
                  {243001, Refresh(), {"release"}, S::AfterShooting},
                  {243502, Refresh(), {}, S::Monitoring},
                  {243750, Tick(), {"press"}, S::Shooting},
                  {243750, IntervalsLogged(2), {}, S::Shooting},
                  {243851, Refresh(), {"release"}, S::AfterShooting},
                  {244352, Refresh(), {}, S::Monitoring},
                  {362999, Tick(), {}, S::Monitoring},
                  {363000, Tick(), {"press"}, S::Shooting},
              }),
         4},
        {"interval shots outside the active hours are left out",
         [](Harness& h) {
             // With two minutes, shots keep their rhythm from the first armed tick at 3000:
             // 123000, then 243000, which waits for the motion sequence and fires at 243750, then
             // 363000; each counts. Here, one a minute is due at 63000, is dropped at 12:00, and
             // is next due at 123000, after the clock reads 22:30.
             h.shooting.IntervalShots = 1;
             h.rules.ActiveHoursOn = true;  // 22 to 6, and the day starts at 12:00
         },
         Then(Armed(),
              {
                  {3000, Tick(), {}, S::Monitoring},
                  {63000, Tick(), {}, S::Monitoring},
                  {63000, IntervalsLogged(0), {}, S::Monitoring},
                  {63000, TimeOfDay(22, 30), {}, S::Monitoring},
                  {63250, Tick(), {}, S::Monitoring},
                  {123000, Tick(), {"press"}, S::Shooting},
                  {123000, IntervalsLogged(1), {}, S::Shooting},
              }),
         1},
        {"a burst of four: each shot after the after-shot pause, each counted",
         [](Harness& h) { h.rules.BurstOn = true; },
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4500, Tick(true), {}, S::AfterShooting},
                  {4602, Refresh(), {"press"}, S::Shooting},
                  {4703, Refresh(), {"release"}, S::AfterShooting},
                  {5204, Refresh(), {"press"}, S::Shooting},
                  {5305, Refresh(), {"release"}, S::AfterShooting},
                  {5806, Refresh(), {"press"}, S::Shooting},
                  {5907, Refresh(), {"release"}, S::AfterShooting},
                  {6408, Refresh(), {}, S::Monitoring},
                  {7000, Tick(true), {"press"}, S::Shooting},
              }),
         5},
        {"the shot limit ends a burst: it counts every shot",
         [](Harness& h) {
             // A burst repeats the shot every 101 + 501 = 602 ms, four in all. The limit counts
             // burst shots like any other and ends the burst after its second shot. Disarming ends
             // a burst after the shot under way.
             h.rules.BurstOn = true;
             h.shooting.MaxExposuresPerRun = 2;
         },
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4602, Refresh(), {"press"}, S::Shooting},
                  {4703, Refresh(), {"release"}, S::AfterShooting},
                  {5204, Refresh(), {}, S::Monitoring},
                  {5205, Refresh(), {"limit 2"}, S::Ready},
              }),
         2},
        {"disarming ends a burst after the shot under way",
         [](Harness& h) { h.rules.BurstOn = true; },
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4050, Arm(false), {}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4602, Refresh(), {}, S::Monitoring},
                  {4603, Refresh(), {}, S::Ready},
              }),
         1},
    });
}

// Confirming starts afresh whenever the run changes state or pauses: motion seen while Ready,
// or before the live view was covered, does not count towards a shot.
TEST_F(RunControllerTest, TheConfirmationStartsAfreshWhenTheRunChangesStateOrPauses) {
    // Motion ticks while Ready do not count towards confirmation: after arming at 5000, three new
    // motion ticks from 6000 to 8000 are needed. With two to confirm, the motion at 4000 does not
    // combine with the ticks after a covered pause; 10000 starts the count afresh and 11000
    // completes it.
    PlayAll({
        {"motion while Ready, then armed",
         [](Harness& h) { h.rules.ConfirmOn = true; },
         {
             {0, Start(), {"camera type?"}, S::Connecting},
             {1000, Tick(), {"release"}, S::Stabilizing},
             {3000, Refresh(), {}, S::Ready},
             {4000, Tick(true), {}, S::Ready},
             {5000, Tick(true), {}, S::Ready},
             {5000, Arm(), {}, S::Ready},
             {5000, Refresh(), {}, S::Monitoring},
             {6000, Tick(true), {}, S::Monitoring},
             {7000, Tick(true), {}, S::Monitoring},
             {8000, Tick(true), {"press"}, S::Shooting},
         },
         1},
        {"the live view covered in between",
         [](Harness& h) {
             h.rules.ConfirmOn = true;
             h.rules.ConfirmTicks = 2;
         },
         Then(Armed(),
              {
                  {4000, Tick(true), {}, S::Monitoring},
                  {4500, Remote("covered", [](auto& r) { r.verdict = {LiveViewVisibility::Covered, "Notepad"}; }), {},
                   S::Monitoring},
                  {5000, Tick(true), {}, S::Stabilizing},
                  {5500, Remote("clear", [](auto& r) { r.verdict = {}; }), {}, S::Stabilizing},
                  {6000, Tick(), {}, S::Stabilizing},
                  {9000, Refresh(), {}, S::Monitoring},
                  {10000, Tick(true), {}, S::Monitoring},
                  {11000, Tick(true), {"press"}, S::Shooting},
              }),
         1},
    });
}

// Armed as Armed() does, in a dry run: the first connection releases nothing either.
std::vector<Step> ArmedDry(bool movie = false) {
    // Row 2 is the tick at 1000 that connects; in a dry run even its release is not sent.
    std::vector<Step> steps = Armed(movie);
    steps[2].calls = {};
    return steps;
}

Event DryRun(bool on) {
    // The run picks up the change mid-timeline, as the rows below rely on.
    return {on ? "dry run on" : "dry run off", [on](Harness& h) { h.shooting.DryRun = on; }};
}

// In a dry run everything happens as armed, the count and the saves too, but no press, release
// or movie click reaches EOS Utility; each would-be press is told instead.
TEST_F(RunControllerTest, DryRunTimelines) {
    // Builds an arrange that sets the mode with the dry run on from the start.
    const auto dry = [](ShootMode mode) {
        return [mode](Harness& h) {
            h.shooting.DryRun = true;
            h.run.RestoreMode(mode);
        };
    };
    // A dry motion goes through Shooting and counts, with a note instead of a press; manual
    // triggers behave the same. Saving and frames go on. A press made before the dry run began is
    // still released. A dry shot is not released when the dry run ends during it, and a dry movie
    // is not clicked off; real calls resume after that.
    PlayAll({
        {"a motion shoots nothing, says so, and counts", dry(ShootMode::ShootPhoto),
         Then(ArmedDry(),
              {
                  {4000, Tick(true), {}, S::Shooting},
                  {4000, NoteIs("Dry run: would shoot"), {}, S::Shooting},
                  {4101, Refresh(), {}, S::AfterShooting},
                  {4602, Refresh(), {}, S::Monitoring},
                  {5000, Trigger(), {}, S::Shooting},
                  {5101, Refresh(), {}, S::AfterShooting},
              }),
         1},
        {"saving and shooting still saves", dry(ShootMode::SaveAndShoot),
         Then(ArmedDry(),
              {
                  {4000, Tick(true), {"save"}, S::Shooting},
                  {4101, Refresh(), {}, S::AfterShooting},
              }),
         1},
        {"frames are still kept", [](Harness& h) {
             h.shooting.DryRun = true;
             // Frames before the shot: "frames" still appears in the dry shot's calls.
             h.shooting.FramesBeforeShot = 2;
         },
         Then(ArmedDry(),
              {
                  {4000, Tick(true), {"frames"}, S::Shooting},
                  {4101, Refresh(), {}, S::AfterShooting},
              }),
         1},
        {"an automatic movie is neither started nor stopped", dry(ShootMode::RecordMovie),
         Then(ArmedDry(true),
              {
                  {4000, Tick(true), {}, S::AutoMovie},
                  {4000, NoteIs("Dry run: would start the movie"), {}, S::AutoMovie},
                  {8001, Refresh(), {}, S::AfterMovie},
                  {8001, NoteIs("Dry run: would stop the movie"), {}, S::AfterMovie},
              })},
        {"a shot pressed before the dry run began is released", {},
         Then(Armed(),
              {
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4050, DryRun(true), {}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4602, Refresh(), {}, S::Monitoring},
                  {5000, Tick(true), {}, S::Shooting},
              }),
         2},
        {"a dry shot is not released when the dry run ends during it", dry(ShootMode::ShootPhoto),
         Then(ArmedDry(),
              {
                  {4000, Tick(true), {}, S::Shooting},
                  {4050, DryRun(false), {}, S::Shooting},
                  {4101, Refresh(), {}, S::AfterShooting},
                  {4602, Refresh(), {}, S::Monitoring},
                  {5000, Tick(true), {"press"}, S::Shooting},
              }),
         2},
        {"a dry movie is not stopped at the camera when the dry run ends during it", dry(ShootMode::RecordMovie),
         Then(ArmedDry(true),
              {
                  {4000, Tick(true), {}, S::AutoMovie},
                  {4500, DryRun(false), {}, S::AutoMovie},
                  {4600, Trigger(), {}, S::Monitoring},
                  {5000, Tick(true), {"movie"}, S::AutoMovie},
              })},
    });
}

// Megabytes become bytes by a shift of 20.
Event FreeMegabytes(uint64_t megabytes) {
    return {"free " + std::to_string(megabytes) + " MB",
            [megabytes](Harness& h) { h.fakes.diskSpace.freeBytes = megabytes << 20; }};
}

// Below the free space to keep, nothing is saved and no frames are written, while the camera
// still shoots; both the stop and the recovery are told once.
TEST_F(RunControllerTest, FreeSpaceTimelines) {
    // With 1024 MB to keep, a save-only motion enters Shooting with no save and no count, while
    // the low note is told at once. After room returns at 5000, a plain tick at 6000 still tells
    // low and the tick at 10000 tells enough. A save checks afresh, so space freed at 6200 counts
    // for the save at 6300. Frames stop with the saves while the camera presses on, arming anew
    // tells a low drive again, and camera-only shooting never asks.
    const auto keep = [](ShootMode mode, int32_t framesBefore = 0) {
        return [mode, framesBefore](Harness& h) {
            h.run.RestoreMode(mode);
            h.shooting.MinFreeDiskSpace = 1024;
            h.shooting.LivePictureRootPath = "P";
            h.shooting.FramesBeforeShot = framesBefore;
            // 2^40 bytes, far above the minimum, so every timeline starts with room.
            h.fakes.diskSpace.freeBytes = uint64_t{1} << 40;
        };
    };
    // Told when saving stops; enough is told when it resumes.
    const std::string low = "Less than 1024 MB free on the drive of \"P\": saving stopped, the camera still shoots";
    const std::string enough = "Enough free space on the pictures' drive again: saving goes on";
    PlayAll({
        {"saving only: no save and no count, told at once, and again when there is room", keep(ShootMode::SavePicture),
         Then(Armed(),
              {
                  {3500, FreeMegabytes(1023), {}, S::Monitoring},
                  {4000, Tick(true), {}, S::Shooting},
                  {4000, NoteIs(low), {}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4602, Refresh(), {}, S::Monitoring},
                  {5000, Tick(true), {}, S::Shooting},
                  {5000, FreeMegabytes(1024), {}, S::Shooting},
                  {5101, Refresh(), {"release"}, S::AfterShooting},
                  {5602, Refresh(), {}, S::Monitoring},
                  {6000, Tick(), {}, S::Monitoring},
                  {6000, NoteIs(low), {}, S::Monitoring},
                  {10000, Tick(), {}, S::Monitoring},
                  {10000, NoteIs(enough), {}, S::Monitoring},
                  {11000, Tick(true), {"save"}, S::Shooting},
              }),
         1},
        {"saving and shooting: the camera shoots, nothing is saved", keep(ShootMode::SaveAndShoot),
         Then(Armed(),
              {
                  {3500, FreeMegabytes(10), {}, S::Monitoring},
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4000, NoteIs(low), {}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
              }),
         1},
        {"a save checks afresh: the space freed just before counts", keep(ShootMode::SavePicture),
         Then(Armed(),
              {
                  {3500, FreeMegabytes(10), {}, S::Monitoring},
                  {6100, Tick(), {}, S::Monitoring},
                  {6100, NoteIs(low), {}, S::Monitoring},
                  {6200, FreeMegabytes(2000), {}, S::Monitoring},
                  {6300, Tick(true), {"save"}, S::Shooting},
                  {6300, NoteIs(enough), {}, S::Shooting},
              }),
         1},
        {"frames stop too, the camera goes on", keep(ShootMode::ShootPhoto, 3),
         Then(Armed(),
              {
                  {3500, FreeMegabytes(10), {}, S::Monitoring},
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4000, NoteIs(low), {}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4602, Refresh(), {}, S::Monitoring},
                  {9000, FreeMegabytes(5000), {}, S::Monitoring},
                  {10000, Tick(true), {"press", "frames"}, S::Shooting},
              }),
         2},
        {"arming anew tells a drive that is still low again", keep(ShootMode::SavePicture),
         Then(Armed(),
              {
                  {3500, FreeMegabytes(10), {}, S::Monitoring},
                  {4000, Tick(true), {}, S::Shooting},
                  {4101, Refresh(), {"release"}, S::AfterShooting},
                  {4602, Refresh(), {}, S::Monitoring},
                  {4700, Arm(false), {}, S::Monitoring},
                  {4700, Refresh(), {}, S::Ready},
                  {4800, Arm(), {}, S::Ready},
                  {4800, NoteIs(""), {}, S::Ready},
                  {4800, Refresh(), {}, S::Monitoring},
                  {5000, Tick(true), {}, S::Shooting},
                  {5000, NoteIs(low), {}, S::Shooting},
              })},
        {"shooting with the camera alone never asks", keep(ShootMode::ShootPhoto),
         Then(Armed(),
              {
                  {3500, FreeMegabytes(10), {}, S::Monitoring},
                  {4000, Tick(true), {"press"}, S::Shooting},
                  {4000, NoteIs(""), {}, S::Shooting},
              }),
         1},
    });
}

// In movie mode the rules decide the start of an automatic recording.
TEST_F(RunControllerTest, TheTriggerRulesDecideTheStartOfAnAutomaticMovie) {
    // In movie mode the light change at 4000 retakes the background and does not count towards
    // confirming. The ticks at 5000 and 6000 confirm and start the movie, which stops at 6000 +
    // 3001 = 9001 and goes to AfterMovie.
    const auto movie = [](Harness& h) {
        h.run.RestoreMode(ShootMode::RecordMovie);
        h.rules.ConfirmOn = true;
        h.rules.ConfirmTicks = 2;
        h.rules.LightVetoOn = true;
        h.rules.BurstOn = true;
    };
    PlayAll({{"a light change and a confirmed motion", movie,
              Then(Armed(true),
                   {
                       {4000, TickWith(true, 0.5), {"retake background"}, S::Monitoring},
                       {5000, TickWith(true, 0.1), {}, S::Monitoring},
                       {6000, TickWith(true, 0.1), {"movie"}, S::AutoMovie},
                       {9001, Refresh(), {"movie"}, S::AfterMovie},
                   })}});
}

// Every analysis uses the noise floor of the settings: it is handed on before the first
// analysis and again whenever it changes.
TEST_F(RunControllerTest, TheNoiseFloorIsHandedToTheAnalysisWhenItChanges) {
    // The noise floor of 12 from the harness's rules is handed over before the first analysis;
    // changing h.rules to 30 reaches the fake by the next tick.
    h.Play(Armed());
    EXPECT_EQ(h.remote.noiseFloor, 12);
    h.rules.NoiseFloor = 30;
    h.Play({{4000, Tick(), {}, S::Monitoring}});
    EXPECT_EQ(h.remote.noiseFloor, 30);
}

// The rules on regions reach the analysis like the noise floor: before the first analysis and
// again whenever they change, so that the analysis measures regions only while one is on.
TEST_F(RunControllerTest, TheRegionRulesAreHandedToTheAnalysisWhenTheyChange) {
    // Handed over once with every region rule off, and an unchanged tick sends nothing. Busy areas
    // plus a visitor size of 40 hundredths send them again. visitorMinShare becomes 0.004, equal
    // to what TriggerRulesFrom makes of the same params.
    h.Play(Armed());
    ASSERT_EQ(h.remote.regionRulesSent, 1);
    EXPECT_FALSE(h.remote.regionRules->RegionsOn()) << "every region rule off";
    h.Play({{4000, Tick(), {}, S::Monitoring}});
    EXPECT_EQ(h.remote.regionRulesSent, 1) << "unchanged, not sent again";
    h.rules.BusyAreasOn = true;
    h.rules.VisitorSizeOn = true;
    h.rules.VisitorSizeHundredths = 40;
    h.Play({{5000, Tick(), {}, S::Monitoring}});
    EXPECT_EQ(h.remote.regionRulesSent, 2);
    EXPECT_EQ(h.remote.regionRules, TriggerRulesFrom(&h.rules));
    EXPECT_DOUBLE_EQ(h.remote.regionRules->visitorMinShare, 0.004);
}

// Triggers whose changed pixels lie scattered over several small regions, as leaves in the wind
// make them, bring the suggestion of the preset once, as a note; not when the preset is in use,
// and not for triggers of one compact region.
TEST_F(RunControllerTest, ScatteredTriggersSuggestTheFoliagePresetOnceUnlessItIsInUse) {
    // Large enough and lasting enough for the preset's rules to trigger on, but scattered.
    RegionMeasure leaves;
    // In the leaves, the largest of five regions is 0.004 of the picture out of 0.02 changed, a
    // fifth, so no region holds half; the bird's 0.015 of 0.02 does. Sixteen motion ticks in
    // Ready, unarmed so nothing shoots, must give the advice once for leaves. They must never give
    // it for the bird, for unmeasured triggers, or with the preset in use.
    leaves.regions = 5;
    leaves.share = 0.004;
    leaves.changedShare = 0.02;
    leaves.ticks = 3;
    leaves.box = {1, 1, 4, 4};
    RegionMeasure bird = leaves;
    bird.share = 0.015;
    struct Case {
        const char* name;
        RegionMeasure region;
        bool presetInUse;
        int advised;  // notes of the advice after sixteen triggers
    };
    const Case cases[] = {
        {"leaves", leaves, false, 1},
        {"a bird", bird, false, 0},
        {"leaves with the preset in use", leaves, true, 0},
        {"unmeasured", RegionMeasure{}, false, 0},
    };
    // The advice text in English, compared with the logged notes and with the current note.
    const std::string advice = Text(TextId::FoliagePresetAdvice, Language::English);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness run(fakes);
        // Replaces the harness's params with ones carrying the preset's rules.
        if (c.presetInUse) run.rules = ParamsWithRules(run.rules, WithFoliagePreset(TriggerRulesFrom(&run.rules)));
        run.remote.region = c.region;
        run.Play({{0, Start(), {"camera type?"}, S::Connecting},
                  {1000, Tick(), {"release"}, S::Stabilizing},
                  {3000, Refresh(), {}, S::Ready}});
        // One tick a second, twice the eight triggers after which FoliageAdvice first advises.
        for (uint32_t i = 1; i <= 16; ++i) run.Play({{3000 + i * 1000, Tick(true), {}, S::Ready}});
        int notes = 0;
        // Counts the notes equal to the advice; the bool adds as 0 or 1.
        for (const RunEvent& event : run.remote.events) notes += event.kind == EventKind::Note && event.text == advice;
        EXPECT_EQ(notes, c.advised);
        if (c.advised) {
            EXPECT_EQ(NoteText(run.run), advice);
        }
    }
}

// The quiet scene's level is learnt from every tick while Ready and from the ticks under the
// threshold while Monitoring, and forgotten when the area changes or the run connects anew.
TEST_F(RunControllerTest, TheQuietLevelIsLearntFromQuietTicksAndForgottenWithTheAreaOrConnection) {
    // With the fake's quiet level at 0.01, 19 quiet ticks after arming are too few and the 20th
    // gives 0.01. The motion ticks in Monitoring, which shoot, are left out. In Ready a motion
    // tick counts and the level becomes 0.2. A changed area forgets the level until enough ticks
    // come again, and so does a lost connection.
    const auto tickFor = [&](int ticks, bool motion) {
        // Each tick comes one second later and is followed by a refresh, so timed transitions
        // still happen.
        for (int i = 0; i < ticks; ++i) {
            fakes.clock.Advance(1000);
            h.remote.motion = motion;
            h.run.Tick();
            h.run.Refresh();
        }
    };
    h.Play(Armed());
    tickFor(19, false);
    EXPECT_EQ(h.run.Snapshot().quietLevel, std::nullopt) << "too few ticks of the last minute";
    tickFor(1, false);
    EXPECT_EQ(h.run.Snapshot().quietLevel, std::optional(0.01));
    tickFor(3, true);
    EXPECT_EQ(h.run.ShotCount(), 1) << "one shot, its pauses and two more ticks with motion";
    EXPECT_EQ(h.run.Snapshot().quietLevel, std::optional(0.01)) << "the visitor's ticks are left out";
    h.run.SetArmed(false);
    tickFor(2, false);
    ASSERT_EQ(h.run.State(), S::Ready);
    tickFor(1, true);
    EXPECT_EQ(h.run.Snapshot().quietLevel, std::optional(0.2)) << "while Ready, every tick counts";

    h.run.AreaChanged();
    EXPECT_EQ(h.run.Snapshot().quietLevel, std::nullopt);
    tickFor(25, false);
    EXPECT_EQ(h.run.Snapshot().quietLevel, std::optional(0.01));
    h.remote.alive = false;
    tickFor(1, false);
    EXPECT_EQ(h.run.State(), S::Connecting);
    EXPECT_EQ(h.run.Snapshot().quietLevel, std::nullopt);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The run's events as "key | what the list shows", in English.
std::vector<std::string> Logged(const FakeRemote& remote) {
    // Key and English description, as the run's event list shows them.
    std::vector<std::string> lines;
    for (const RunEvent& event : remote.events)
        lines.push_back(std::string(EventKey(event.kind)) + " | " + EventDescription(event, Language::English));
    return lines;
}

struct LoggedTimeline {
    const char* name;
    std::function<void(Harness&)> arrange;
    std::vector<Step> steps;
    // The three events before this list, program started, connected and armed, are checked in the
    // test itself.
    std::vector<std::string> logged;  // from the first event after arming
};

// Each event is logged once, in order, with the details of its kind; the latency runs from the
// start of the tick that saw the motion, as the fine clock measures it.
TEST_F(RunControllerTest, EveryEventOfTheRunIsLoggedInOrderWithItsDetails) {
    // Latency runs on the fine clock from the start of the motion's tick. The press hook adds 2.5
    // ms, logged as "shutter after 2.5 ms". With a 1.2 ms press and a 30 ms save, the save is
    // logged at 31.2 ms. A failed save is logged as an error every time and the recovery as a
    // note. A shot by hand carries no latency.
    const auto pressTakes = [](Harness& h, int64_t us) {
        // The hook holds the harness by reference; it runs only within that harness's timeline.
        h.remote.whilePressing = [&h, us] { h.fakes.clock.AdvanceMicroseconds(us); };
    };
    const std::vector<LoggedTimeline> timelines = {
        {"a motion and its shot, with the shutter's latency",
         [&](Harness& h) { pressTakes(h, 2500); },
         Then(Armed(), {{4000, Tick(true), {"press"}, S::Shooting},
                        {4101, Refresh(), {"release"}, S::AfterShooting},
                        {4602, Refresh(), {}, S::Monitoring},
                        {5000, Stop(), {}, S::Setup}}),
         {"motion | Motion: 20.0 % > 5.0 %, threshold", "shot | Shot: shutter after 2.5 ms",
          "program-closed | Program closed"}},
        {"saving and shooting: the file and both latencies; a failed save is an error every time",
         [&](Harness& h) {
             h.run.RestoreMode(ShootMode::SaveAndShoot);
             pressTakes(h, 1200);
             h.remote.whileSaving = [&h] { h.fakes.clock.AdvanceMicroseconds(30000); };
             h.remote.saveFails = true;
         },
         Then(Armed(), {{4000, Tick(true), {"press", "save"}, S::Shooting},
                        {4101, Refresh(), {"release"}, S::AfterShooting},
                        {4602, Refresh(), {}, S::Monitoring},
                        {5000, Tick(true), {"press", "save"}, S::Shooting},
                        {5000, Remote("the disk has room again", [](auto& r) { r.saveFails = false; }), {}, S::Shooting},
                        {5101, Refresh(), {"release"}, S::AfterShooting},
                        {5602, Refresh(), {}, S::Monitoring},
                        {6000, Tick(true), {"press", "save"}, S::Shooting}}),
         {"motion | Motion: 20.0 % > 5.0 %, threshold",
          "error | Saving the live picture failed, trying again at the next motion: disk full",
          "shot | Shot: shutter after 1.2 ms", "motion | Motion: 20.0 % > 5.0 %, threshold",
          "error | Saving the live picture failed, trying again at the next motion: disk full",
          "shot | Shot: shutter after 1.2 ms", "motion | Motion: 20.0 % > 5.0 %, threshold",
          "note | Saving the live picture works again",
          "shot | Shot: IMG_0001.jpg, shutter after 1.2 ms, saved after 31.2 ms"}},
        {"a lost connection, the disarm at the refresh, the new connection and the resumed run",
         [](Harness& h) { h.shooting.StayArmedAfterReconnect = true; },
         Then(Armed(), {{3500, Remote("the live view closes", [](auto& r) { r.alive = false; }), {}, S::Monitoring},
                        {4000, Tick(), {"camera type?"}, S::Connecting},
                        {4000, Refresh(), {}, S::Connecting},
                        {4500, Remote("it reopens", [](auto& r) { r.alive = true; }), {}, S::Connecting},
                        {5000, Tick(), {}, S::Stabilizing},
                        {5000, Refresh(), {}, S::Stabilizing},
                        {8000, Refresh(), {}, S::Ready},
                        {8200, Refresh(), {}, S::Monitoring}}),
         {"connection-lost | Connection lost",
          "disarmed | Auto shooting off: connection lost; on again once reconnected", "connected | Connected",
          "armed | Auto shooting on again after reconnecting"}},
        {"the live view covered and clear again; the user disarms",
         {},
         Then(Armed(), {{3500, Covered(), {}, S::Monitoring},
                        {4000, Tick(true), {}, S::Stabilizing},
                        {4500, Uncovered(), {}, S::Stabilizing},
                        {5000, Tick(), {}, S::Stabilizing},
                        {5500, Arm(false), {}, S::Stabilizing}}),
         {"live-view-hidden | Live view covered by \"Notepad\"", "live-view-clear | Live view clear again",
          "disarmed | Auto shooting off"}},
        {"a movie started by motion and stopped when quiet",
         [](Harness& h) { h.run.RestoreMode(ShootMode::RecordMovie); },
         Then(Armed(true), {{4000, Tick(true), {"movie"}, S::AutoMovie},
                            {7001, Refresh(), {"movie"}, S::AfterMovie}}),
         {"motion | Motion: 20.0 % > 5.0 %, threshold", "movie-started | Movie started",
          "movie-stopped | Movie stopped"}},
        {"the shot limit, then a shot by hand without latency", [](Harness& h) { h.shooting.MaxExposuresPerRun = 1; },
         Then(Armed(), {{4000, Tick(true), {"press"}, S::Shooting},
                        {4101, Refresh(), {"release"}, S::AfterShooting},
                        {4602, Refresh(), {}, S::Monitoring},
                        {4800, Refresh(), {"limit 1"}, S::Ready},
                        {5000, Trigger(), {"press"}, S::Shooting}}),
         {"motion | Motion: 20.0 % > 5.0 %, threshold", "shot | Shot: shutter after 0.0 ms",
          "shot-limit | Shot limit reached (1)", "shot | Shot (by hand)"}},
    };
    for (const LoggedTimeline& timeline : timelines) {
        SCOPED_TRACE(timeline.name);
        fakes.clock.SetNow({2024, 1, 1, 12, 0, 0, 0, 1});
        Harness run(fakes);
        if (timeline.arrange) timeline.arrange(run);
        run.Play(timeline.steps);
        std::vector<std::string> logged = Logged(run.remote);
        ASSERT_GE(logged.size(), 3u);
        // Every timeline here begins with the same three events that Armed() brings.
        EXPECT_EQ(std::vector<std::string>(logged.begin(), logged.begin() + 3),
                  (std::vector<std::string>{"program-started | Program started", "connected | Connected",
                                            "armed | Auto shooting on"}));
        EXPECT_EQ(std::vector<std::string>(logged.begin() + 3, logged.end()), timeline.logged);
        const auto firstMotion = std::find_if(run.remote.events.begin(), run.remote.events.end(),
                                              [](const RunEvent& e) { return e.kind == EventKind::Motion; });
        if (firstMotion != run.remote.events.end()) {
            // The motion's logged time is the local time of the tick that saw it.
            EXPECT_EQ(firstMotion->time, (platform::LocalDateTime{2024, 1, 1, 12, 0, 4, 0, 1}))
                << "the local time of the tick that saw the motion, 4 s after the start";
        }
    }
}


// Every state with a timed exit, reached from the start; the pauses all differ, so that a row
// reading the wrong pause shows.
std::vector<Step> WayInto(RunState state) {
    // With the table test's pause before of 250, BeforeShooting ends at 4000 + 251 = 4251 and
    // Shooting at 4251 + 101 = 4352. A movie started at 4000 stops at 4000 + 3001 = 7001.
    const std::vector<Step> stabilizing = {{0, Start(), {"camera type?"}, S::Connecting},
                                           {1000, Refresh(), {}, S::Connecting},
                                           {1000, Tick(), {"release"}, S::Stabilizing}};
    const std::vector<Step> beforeShooting = Then(Armed(), {{4000, Tick(true), {}, S::BeforeShooting}});
    const std::vector<Step> autoMovie = Then(Armed(true), {{4000, Tick(true), {"movie"}, S::AutoMovie}});
    switch (state) {
        case S::Stabilizing: return stabilizing;
        case S::BeforeShooting: return beforeShooting;
        case S::Shooting: return Then(beforeShooting, {{4251, DeadlineTimer(), {"press"}, S::Shooting}});
        case S::AfterShooting: return Then(beforeShooting, {{4251, DeadlineTimer(), {"press"}, S::Shooting},
                                                            {4352, DeadlineTimer(), {"release"}, S::AfterShooting}});
        case S::AutoMovie: return autoMovie;
        case S::AfterMovie: return Then(autoMovie, {{7001, DeadlineTimer(), {"movie"}, S::AfterMovie}});
        // A state with no way in returns nothing, which the table test turns into a failure.
        default: return {};
    }
}

// The timed exit of each row fires at NextDeadline(), as the row measures it, and not a
// millisecond before; the deadline timer and the refresh alike.
TEST(RunStateTableTest, EachTimedExitFiresAtTheDeadlineAndNotBefore) {
    // For each row with a timed exit, the deadline is the entry tick plus either the row's pause +
    // 1 or its monitor intervals times the interval. A millisecond before, neither the timer nor a
    // refresh leaves the state; at the deadline, either one reaches the row's next state.
    for (const RunStateRow& row : RunStateTable()) {
        if (row.exit.from == TimedFrom::None) continue;
        for (const bool byTimer : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (byTimer ? ", deadline timer" : ", refresh"));
            // Fresh fakes for each case, since this plain TEST has no fixture.
            platform::FakeServices fakes;
            Harness h(fakes);
            // 250 differs from every other pause, so a row reading the wrong pause misses its
            // deadline.
            h.shooting.BeforeTriggerIdlePause = 250;
            if (row.state == S::AutoMovie || row.state == S::AfterMovie) h.run.RestoreMode(ShootMode::RecordMovie);
            const std::vector<Step> way = WayInto(row.state);
            ASSERT_FALSE(way.empty()) << "no way into the state";
            h.Play(way);
            ASSERT_EQ(h.run.State(), row.state);

            // Reached at this tick, which is also the last motion: both measures start here.
            const uint32_t start = fakes.clock.TickCount();
            // row.exit.pause points to a ShootingParams member. The + 1 matches the exits in the
            // timelines, such as 4000 + 100 + 1 = 4101.
            const uint32_t span = row.exit.pause ? static_cast<uint32_t>(h.shooting.*row.exit.pause) + 1
                                                 : static_cast<uint32_t>(row.exit.monitorIntervals) * h.run.MonitorInterval();
            const std::optional<uint32_t> deadline = h.run.NextDeadline();
            ASSERT_EQ(deadline, std::optional<uint32_t>(start + span));
            EXPECT_EQ(h.remote.deadline, deadline) << "the timer is set for it";

            // Both the timer and a refresh are tried one millisecond early.
            fakes.clock.Advance(span - 1);
            h.run.DeadlineReached();
            h.run.Refresh();
            EXPECT_EQ(StateName(h.run.State()), row.name) << "a millisecond before the deadline";

            fakes.clock.Advance(1);
            if (byTimer)
                h.run.DeadlineReached();
            else
                h.run.Refresh();
            EXPECT_EQ(StateName(h.run.State()), StateName(row.exit.next)) << "at the deadline";
        }
    }
}

}  // namespace
}  // namespace kv
