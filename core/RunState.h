#pragma once

#include "remote/ConnectionKind.h"
#include "texts/Language.h"

#include <cstdint>
#include <string>

namespace kv {

// What the program is doing; the main window's run-state machine moves between these.
enum class RunState : uint8_t {
    Setup = 0,        // idle: dialogs open, closing, or after an internal error
    Connecting,       // looking for EOS Utility's windows, once per monitor tick
    Stabilizing,      // connected; waiting for three quiet monitor intervals
    Ready,            // analysing, not armed
    Monitoring,       // armed: the next motion starts a shot or a movie
    BeforeShooting,   // motion seen, waiting before the shot
    Shooting,         // shutter held down and/or live picture saved
    AfterShooting,    // motion ignored after a shot
    ManualMovie,      // recording started by the user
    AutoMovie,        // recording started by motion, ends when quiet
    AfterMovie,       // motion ignored after a recording
};

// The untranslated display name; "Unknown state" outside the enumeration.
std::string StateName(RunState state);
// The state's name in the user's language, for the status bar (the trace keeps StateName).
std::string StateText(RunState state, Language language);

// The mode combo box's item index plus one.
enum class ShootMode : uint8_t { NoMode = 0, ShootPhoto, SavePicture, SaveAndShoot, RecordMovie };

// Item 0..3 of the mode combo box gives ShootPhoto..RecordMovie, anything else NoMode.
ShootMode ShootModeForItem(int itemIndex);

// The windows of EOS Utility a mode needs: photo modes the shutter button (also when only
// pictures are saved), movie mode the record button.
ConnectionKind ConnectionKindFor(ShootMode mode);

// The mode combo box's items, in the language given (the user's).
std::string ShootModeText(ShootMode mode, Language language);

}  // namespace kv
