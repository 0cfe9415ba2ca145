/*
 * Wraps a STATIC control whose text alignment follows the Label model. The constructor and
 * SyncState set the same alignment bits, and WM_CTLCOLORSTATIC is reflected here so the text sits
 * on the parent's background.
 */
#include "ui/win32/LabelPeer.h"

namespace kv::ui::win32 {

namespace {

DWORD AlignmentStyle(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Right: return SS_RIGHT;
        case TextAlignment::Center: return SS_CENTER;
        case TextAlignment::Left: break;
    }
    // Left, and any value the switch does not list, uses the no-wrap left style.
    return SS_LEFTNOWORDWRAP;
}

// These are all the bits any alignment may set; they are cleared before the wanted style is added.
constexpr DWORD AlignmentStyles = SS_LEFT | SS_CENTER | SS_RIGHT | SS_LEFTNOWORDWRAP;

}  // namespace

LabelPeer::LabelPeer(Win32Backend& backend, Label& label) : WindowPeer(backend, label) {
    // SS_NOPREFIX shows an ampersand literally instead of underlining the next character.
    CreateSystem(L"STATIC", WS_CHILD | WS_CLIPSIBLINGS | SS_NOPREFIX | AlignmentStyle(label.Alignment()));
}

std::optional<LRESULT> LabelPeer::Reflected(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_CTLCOLORSTATIC) return std::nullopt;
    return reinterpret_cast<LRESULT>(ParentBackground(reinterpret_cast<HDC>(wParam)));
}

void LabelPeer::SyncState() {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE));
    const DWORD wanted = (style & ~AlignmentStyles) | AlignmentStyle(static_cast<const Label&>(Model()).Alignment());
    // An unchanged style causes no repaint.
    if (wanted == style) return;
    SetWindowLongPtrW(Handle(), GWL_STYLE, static_cast<LONG_PTR>(wanted));
    // The erase is needed because the old text stood in a different place.
    InvalidateRect(Handle(), nullptr, TRUE);
}

}  // namespace kv::ui::win32
