#pragma once

#include "core/RunState.h"

#include <cstdint>
#include <optional>

namespace kv {

// Why auto shooting went off without the user's click.
enum class DisarmReason : uint8_t { ConnectionLost, ConnectionSettingsChanged, AreaChanged, InternalError };

// Who keeps the auto-shoot button down through a state whose refresh would set it up.
enum class ArmingHold : uint8_t {
    None,
    WhileStabilizing,  // the live view paused an armed run: it goes on once stable again
    ByDialog,          // a dialog runs in Setup
};

// Auto shooting as one value.
struct Arming {
    bool armed = false;  // the auto-shoot button is down
    // Armed, but going off: the refresh that sets the button up tells why.
    std::optional<DisarmReason> goingOff;
    ArmingHold hold = ArmingHold::None;
    // Lost with the connection: armed again once Ready, if staying armed is still on then.
    bool resumeOnceReady = false;

    friend bool operator==(const Arming&, const Arming&) = default;
};

enum class ArmingEvent : uint8_t {
    ArmByHand,
    DisarmByHand,
    ConnectionLost,
    ConnectionSettingsChanged,  // a dialog or the mode asks for a new connection
    AreaChanged,
    InternalError,
    ShotLimit,
    LiveViewPaused,  // the run was sent to Stabilizing to wait for the live view
    StateEntered,    // the run changed to the context's state
    DialogOpened,
    DialogClosed,
    Refresh,    // the display refresh sets the button as the state's row says
    ReadyCheck, // the refresh's decision in Ready: monitor, or resume after a reconnection
};

// Where the run stands when an event happens.
struct ArmingContext {
    RunState state = RunState::Setup;
    bool stayArmedAfterReconnect = false;
};

// What the run tells of auto shooting: in the event log, and as the run's note for those that
// happened without the user's click.
enum class ArmingNews : uint8_t {
    Nothing,
    ArmedByHand,
    DisarmedByHand,
    WentOff,                // why: the verdict's reason
    ResumedAfterReconnect,  // the run goes on in Monitoring, its shot count too
};

struct ArmingVerdict {
    bool shown = false;  // the auto-shoot button down
    ArmingNews told = ArmingNews::Nothing;
    DisarmReason reason = DisarmReason::InternalError;  // of WentOff
    bool backOnceReconnected = false;                   // of WentOff: it comes back by itself
    bool monitor = false;                               // of ReadyCheck: on to Monitoring

    friend bool operator==(const ArmingVerdict&, const ArmingVerdict&) = default;
};

struct ArmingStep {
    Arming after;
    ArmingVerdict verdict;
};

ArmingStep NextArming(const Arming& before, ArmingEvent event, const ArmingContext& context);

}  // namespace kv
