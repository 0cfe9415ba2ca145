#pragma once

#include "core/RunState.h"
#include "settings/ShootingParams.h"
#include "texts/TextId.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace kv {

inline constexpr size_t RunStateCount = static_cast<size_t>(RunState::AfterMovie) + 1;

// What a refresh does to one of the two toggle buttons (auto shooting, trigger) in a state.
enum class Toggle : uint8_t { Keep, Up, Down };
struct StateToggles {
    Toggle armed;
    Toggle trigger;
};

// What the main window shows and lets the user click in a state; the toggle buttons'
// positions are the run's.
struct StateControls {
    bool centreShown;  // the pictures and bars; otherwise the welcome text
    bool autoShootEnabled;
    bool triggerEnabled;
    bool comboBoxesEnabled;  // mode and monitor interval
};

// The monitor timer's interval a refresh sets in a state.
enum class IntervalRule : uint8_t {
    Keep,             // as it was
    OneSecond,        // Connecting tries once a second
    AtMostOneSecond,  // stabilising never waits longer than that per tick
    User,             // the user's choice
};

// From when a timed exit is measured: entering the state, or the last motion (the state's
// entry counts as motion).
enum class TimedFrom : uint8_t { None, Entering, Quiet };

// A state that ends by itself after a time. The time is either a shooting pause, over once
// exceeded (a negative pause is over at once), or a number of monitor intervals, over once
// reached.
struct TimedExit {
    TimedFrom from = TimedFrom::None;
    int32_t ShootingParams::*pause = nullptr;
    int32_t monitorIntervals = 0;
    const char* pauseName = nullptr;  // for the picture of the run
    RunState next = RunState::Setup;  // unless a decision in the controller says otherwise
};

struct RunStateRow {
    RunState state;
    // The trace's name, English in every language.
    const char* name;
    // The status bar's name, in the user's language.
    TextId text;
    StateToggles toggles;
    StateControls controls;
    IntervalRule interval;
    // The monitor tick analyses the live picture (it is captured in every connected state).
    bool analyses;
    // Motion seen now is acted on: the indicator shows red instead of yellow.
    bool acting;
    TimedExit exit;
};

// A transition made by a decision in the controller rather than by a row's timed exit;
// listed so that the picture of the run is complete.
struct RunDecision {
    RunState from;
    const char* event;
    RunState to;
};

// A transition open to every state after Connecting (the trigger button: where it is enabled).
struct RunDecisionFromAny {
    const char* event;
    RunState to;
};

// The run's states, one row each, in the order of RunState.
std::span<const RunStateRow> RunStateTable();
// The row of a state of the enumeration.
const RunStateRow& RunStateRowOf(RunState state);
std::span<const RunDecision> RunDecisions();
std::span<const RunDecisionFromAny> RunDecisionsFromAny();

}  // namespace kv
