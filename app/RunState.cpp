/*
 * Names the run states and shoot modes, maps the mode combo box's index to a mode, and maps a mode
 * to the kind of connection. StateName gives fixed English names, as used in the debug trace of
 * ChangeState. StateText and ShootModeText give texts in the chosen language.
 */
#include "app/RunState.h"

#include "texts/Texts.h"

namespace kv {

std::string StateName(RunState state) {
    switch (state) {
        case RunState::Setup: return "Setup";
        case RunState::Connecting: return "Connecting";
        case RunState::Stabilizing: return "Stabilizing";
        case RunState::Ready: return "Ready";
        case RunState::Monitoring: return "Monitoring";
        case RunState::BeforeShooting: return "Before Shooting";
        case RunState::Shooting: return "Shooting";
        case RunState::AfterShooting: return "After Shooting";
        case RunState::ManualMovie: return "Manual movie";
        case RunState::AutoMovie: return "Auto movie";
        case RunState::AfterMovie: return "After movie";
    }
    // Reached only for a value outside the listed enumerators, since every case returns.
    return "Unknown state";
}

std::string StateText(RunState state, Language language) {
    switch (state) {
        case RunState::Setup: return Text(TextId::StateSetup, language);
        case RunState::Connecting: return Text(TextId::StateConnecting, language);
        case RunState::Stabilizing: return Text(TextId::StateStabilizing, language);
        case RunState::Ready: return Text(TextId::StateReady, language);
        case RunState::Monitoring: return Text(TextId::StateMonitoring, language);
        case RunState::BeforeShooting: return Text(TextId::StateBeforeShooting, language);
        case RunState::Shooting: return Text(TextId::StateShooting, language);
        case RunState::AfterShooting: return Text(TextId::StateAfterShooting, language);
        case RunState::ManualMovie: return Text(TextId::StateManualMovie, language);
        case RunState::AutoMovie: return Text(TextId::StateAutoMovie, language);
        case RunState::AfterMovie: return Text(TextId::StateAfterMovie, language);
    }
    // A value outside the enumerators gets the English "Unknown state".
    return StateName(state);
}

ShootMode ShootModeForItem(int itemIndex) {
    // Index 0 gives the enumerator whose value is 1, and so on up to index 3. Any other index,
    // such as -1, gives NoMode.
    if (itemIndex < 0 || itemIndex > 3) return ShootMode::NoMode;
    return static_cast<ShootMode>(itemIndex + 1);
}

ConnectionKind ConnectionKindFor(ShootMode mode) {
    switch (mode) {
        case ShootMode::ShootPhoto:
        case ShootMode::SavePicture:
        // All three photo-style modes use the same Photo connection.
        case ShootMode::SaveAndShoot: return ConnectionKind::Photo;
        case ShootMode::RecordMovie: return ConnectionKind::Movie;
        case ShootMode::NoMode: break;
    }
    // NoMode and values outside the enumerators get a connection for the live view only.
    return ConnectionKind::LiveViewOnly;
}

std::string ShootModeText(ShootMode mode, Language language) {
    switch (mode) {
        case ShootMode::ShootPhoto:
            return Text(TextId::ModeShootPhoto, language);
        case ShootMode::SavePicture:
            return Text(TextId::ModeSavePicture, language);
        case ShootMode::SaveAndShoot:
            return Text(TextId::ModeSaveAndShoot, language);
        case ShootMode::RecordMovie:
            return Text(TextId::RecordMovie, language);
        case ShootMode::NoMode: break;
    }
    // NoMode, and any value outside the enumerators, gives an empty text.
    return "";
}

}  // namespace kv
