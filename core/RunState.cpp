/*
 * Maps run states and shoot modes to trace names, texts in the user's language, and the EOS
 * Utility connection they need; state names and texts come from the row table.
 */
#include "core/RunState.h"

#include "core/RunStateTable.h"
#include "texts/Texts.h"

namespace kv {

std::string StateName(RunState state) {
    // A value beyond the enumeration gives a fixed name rather than reading past the table.
    if (static_cast<size_t>(state) >= RunStateCount) return "Unknown state";
    return RunStateRowOf(state).name;
}

std::string StateText(RunState state, Language language) {
    if (static_cast<size_t>(state) >= RunStateCount) return StateName(state);
    return Text(RunStateRowOf(state).text, language);
}

ShootMode ShootModeForItem(int itemIndex) {
    // Item 0 gives ShootPhoto (1) and item 3 gives RecordMovie (4); -1 or 4 give NoMode.
    if (itemIndex < 0 || itemIndex > 3) return ShootMode::NoMode;
    return static_cast<ShootMode>(itemIndex + 1);
}

ConnectionKind ConnectionKindFor(ShootMode mode) {
    switch (mode) {
        case ShootMode::ShootPhoto:
        case ShootMode::SavePicture:
        case ShootMode::SaveAndShoot: return ConnectionKind::Photo;
        case ShootMode::RecordMovie: return ConnectionKind::Movie;
        case ShootMode::NoMode: break;
    }
    // NoMode, and any value no case names, falls through to a live-view-only connection.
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
    return "";
}

}  // namespace kv
