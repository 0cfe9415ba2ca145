/*
 * Wraps a read-only multi-line EDIT for the Memo model. SyncItems replaces the whole text and
 * scrolls to its end. SyncState adds or removes the vertical scroll bar to match the model.
 */
#include "ui/win32/MemoPeer.h"

#include "ui/win32/WideText.h"

namespace kv::ui::win32 {

MemoPeer::MemoPeer(Win32Backend& backend, Memo& memo) : WindowPeer(backend, memo) {
    const DWORD scrollBar = memo.VerticalScrollBar() ? WS_VSCROLL : 0;
    // When wrap is off, ES_AUTOHSCROLL keeps long lines on one line.
    const DWORD noWrap = memo.WordWrap() ? 0 : ES_AUTOHSCROLL;
    CreateSystem(L"EDIT", WS_CHILD | WS_CLIPSIBLINGS | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | scrollBar | noWrap,
                 memo.Border() ? WS_EX_CLIENTEDGE : 0);
    SyncItems();
}

std::optional<LRESULT> MemoPeer::Reflected(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLOREDIT) return std::nullopt;
    // A read-only EDIT asks for colours with WM_CTLCOLORSTATIC, so both messages are answered.
    return reinterpret_cast<LRESULT>(OwnBackground(reinterpret_cast<HDC>(wParam)));
}

void MemoPeer::SyncItems() {
    const HWND window = Handle();
    SetWindowTextW(window, Widen(static_cast<const Memo&>(Model()).Text()).c_str());
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(window));
    // An empty selection at the end puts the caret after the last character, and EM_SCROLLCARET
    // brings it into view.
    SendMessageW(window, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(window, EM_SCROLLCARET, 0, 0);
}

void MemoPeer::SyncState() {
    const HWND window = Handle();
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD wanted =
        static_cast<const Memo&>(Model()).VerticalScrollBar() ? style | WS_VSCROLL : style & ~DWORD{WS_VSCROLL};
    if (wanted == style) return;
    SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(wanted));
    // SWP_FRAMECHANGED makes the changed scroll-bar style take effect without moving or resizing
    // the window.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace kv::ui::win32
