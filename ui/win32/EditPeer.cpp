/*
 * Creates a sunken, single-line EDIT, copies the user's text into the model on each EN_CHANGE, and
 * keeps the window's read-only flag in step with the model.
 */
#include "ui/win32/EditPeer.h"

#include "ui/win32/WideText.h"

namespace kv::ui::win32 {

EditPeer::EditPeer(Win32Backend& backend, Edit& edit) : WindowPeer(backend, edit) {
    CreateSystem(L"EDIT", WS_CHILD | WS_CLIPSIBLINGS | (edit.TabStop() ? WS_TABSTOP : 0) | ES_AUTOHSCROLL,
                 WS_EX_CLIENTEDGE);
    SyncState();
}

std::optional<LRESULT> EditPeer::Reflected(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == EN_CHANGE) static_cast<Edit&>(Model()).SetText(WindowText(Handle()));
            return 0;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:  // read-only or disabled
            // Both messages take the edit's own background brush.
            return reinterpret_cast<LRESULT>(OwnBackground(reinterpret_cast<HDC>(wParam)));
        default: return std::nullopt;
    }
}

void EditPeer::SyncState() {
    // The bool goes as 0 or 1 in wParam, which is what EM_SETREADONLY reads.
    SendMessageW(Handle(), EM_SETREADONLY, static_cast<const Edit&>(Model()).ReadOnly(), 0);
}

}  // namespace kv::ui::win32
