/*
 * Holds the run-state machine as constant data: one row per state with its trace name, text,
 * toggle rules, enabled controls, interval rule, whether it analyses and acts, and its timed exit.
 * Beside the rows are lists of the changes made from a given state or from any state. A
 * compile-time check keeps the rows in the order of the states, so a state's row is found by
 * indexing.
 */
#include "core/RunStateTable.h"

#include <array>

namespace kv {

namespace {

using S = RunState;
using T = Toggle;
using I = IntervalRule;
using P = ShootingParams;

// The pairs are {auto shoot, trigger}: Up forces the button up, Keep leaves it as it is, Down
// shows the trigger pressed.
constexpr StateToggles BothUp{T::Up, T::Up};
constexpr StateToggles ArmedKept{T::Keep, T::Up};
constexpr StateToggles BothKept{T::Keep, T::Keep};
constexpr StateToggles TriggerDown{T::Keep, T::Down};

// A timed exit names the ShootingParams member holding its pause and the state it leads to;
// Stabilizing alone gives no member but a count of 3, its three monitor intervals.
constexpr TimedExit None{};
constexpr TimedExit AfterEntering(int32_t P::*pause, const char* name, RunState next) {
    return {TimedFrom::Entering, pause, 0, name, next};
}
constexpr TimedExit AfterQuiet(int32_t P::*pause, const char* name, RunState next) {
    return {TimedFrom::Quiet, pause, 0, name, next};
}

constexpr RunStateRow Rows[] = {
    // state, trace name, text, toggles, controls {centre, auto shoot, trigger, combo boxes},
    // interval, analyses, acting, timed exit
    {S::Setup, "Setup", TextId::StateSetup, BothUp, {false, true, false, false}, I::Keep, false, false, None},
    {S::Connecting, "Connecting", TextId::StateConnecting, BothUp, {false, false, false, false}, I::OneSecond, false, false, None},
    {S::Stabilizing, "Stabilizing", TextId::StateStabilizing, BothUp, {true, false, false, false}, I::AtMostOneSecond, true, false,
     {TimedFrom::Quiet, nullptr, 3, "3 monitor intervals", S::Ready}},
    {S::Ready, "Ready", TextId::StateReady, ArmedKept, {true, true, true, true}, I::User, true, false, None},
    {S::Monitoring, "Monitoring", TextId::StateMonitoring, ArmedKept, {true, true, true, false}, I::User, true, false, None},
    {S::BeforeShooting, "Before Shooting", TextId::StateBeforeShooting, BothKept, {true, true, false, false}, I::Keep, true, true,
     AfterEntering(&P::BeforeTriggerIdlePause, "BeforeTriggerIdlePause", S::Shooting)},
    {S::Shooting, "Shooting", TextId::StateShooting, TriggerDown, {true, true, true, false}, I::Keep, false, true,
     AfterEntering(&P::TriggerButtonPressDownTime, "TriggerButtonPressDownTime", S::AfterShooting)},
    {S::AfterShooting, "After Shooting", TextId::StateAfterShooting, ArmedKept, {true, true, false, false}, I::Keep, true, false,
     AfterEntering(&P::AfterTriggerIdlePause, "AfterTriggerIdlePause", S::Monitoring)},
    {S::ManualMovie, "Manual movie", TextId::StateManualMovie, TriggerDown, {true, true, true, false}, I::Keep, false, false, None},
    {S::AutoMovie, "Auto movie", TextId::StateAutoMovie, TriggerDown, {true, true, true, false}, I::Keep, true, true,
     AfterQuiet(&P::StopMovieIdlePause, "StopMovieIdlePause", S::AfterMovie)},
    {S::AfterMovie, "After movie", TextId::StateAfterMovie, ArmedKept, {true, true, false, false}, I::Keep, true, false,
     AfterEntering(&P::AfterMovieIdlePause, "AfterMovieIdlePause", S::Monitoring)},
};

// The table is indexed by the state's value, so a row that is missing or out of order would give
// one state another's behaviour; this fails the build instead.
constexpr bool RowsFollowTheStates() {
    if (std::size(Rows) != RunStateCount) return false;
    for (size_t i = 0; i < std::size(Rows); ++i)
        if (static_cast<size_t>(Rows[i].state) != i) return false;
    return true;
}

static_assert(RowsFollowTheStates(), "one row per run state, in the order of the states");

// Each entry names a source state, the events that cause the change, and the target; one source
// may appear several times, as Monitoring does for disarming and for motion in each mode.
constexpr RunDecision Decisions[] = {
    {S::Setup, "window shown", S::Connecting},
    {S::Connecting, "connected", S::Stabilizing},
    {S::Stabilizing, "quiet, armed before", S::Monitoring},
    {S::Ready, "armed", S::Monitoring},
    {S::Monitoring, "disarmed, shot limit", S::Ready},
    {S::Monitoring, "motion (photo)", S::BeforeShooting},
    {S::Monitoring, "motion (movie)", S::AutoMovie},
    {S::AfterShooting, "burst shot", S::Shooting},
    {S::Ready, "trigger (movie)", S::ManualMovie},
    {S::ManualMovie, "trigger", S::Monitoring},
    {S::AutoMovie, "trigger", S::Monitoring},
};

// Changes whose cause can arise in any state, given only by cause and target.
constexpr RunDecisionFromAny DecisionsFromAny[] = {
    {"connection lost, mode changed", S::Connecting},
    {"area drawn, live view hidden", S::Stabilizing},
    {"dialog opened, window closed, error", S::Setup},
    {"trigger (photo)", S::Shooting},
    {"trigger (movie), no movie under way", S::ManualMovie},
};

}  // namespace

std::span<const RunStateRow> RunStateTable() { return Rows; }

// No range check here; StateName and StateText test the range before calling, so a value beyond
// the enumeration never reaches this index through them.
const RunStateRow& RunStateRowOf(RunState state) { return Rows[static_cast<size_t>(state)]; }

std::span<const RunDecision> RunDecisions() { return Decisions; }

std::span<const RunDecisionFromAny> RunDecisionsFromAny() { return DecisionsFromAny; }

}  // namespace kv
