#include "ui/win32/ListBoxPeer.h"

#include "ui/win32/WideText.h"

namespace kv::ui::win32 {

ListBoxPeer::ListBoxPeer(Win32Backend& backend, ListBox& list) : WindowPeer(backend, list) {
    CreateSystem(L"LISTBOX", WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, WS_EX_CLIENTEDGE);
    SyncItems();
}

std::optional<LRESULT> ListBoxPeer::Reflected(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_CTLCOLORLISTBOX) return std::nullopt;
    return reinterpret_cast<LRESULT>(OwnBackground(reinterpret_cast<HDC>(wParam)));
}

void ListBoxPeer::SyncItems() {
    const HWND window = Handle();
    const LRESULT top = SendMessageW(window, LB_GETTOPINDEX, 0, 0);
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    SendMessageW(window, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : static_cast<const ListBox&>(Model()).Items())
        SendMessageW(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    if (top > 0) SendMessageW(window, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace kv::ui::win32
