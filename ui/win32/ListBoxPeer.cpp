/*
 * Wraps a LISTBOX that mirrors the ListBox model's lines. shown_ keeps a copy of what the control
 * holds, so ChangeOfLines can choose between a full rebuild and a cheaper edit: deletions at the
 * end plus insertions at the top. Redraw is suspended during the edit, and the scroll position is
 * put back afterwards.
 */
#include "ui/win32/ListBoxPeer.h"

#include "ui/win32/WideText.h"

namespace kv::ui::win32 {

ListBoxPeer::ListBoxPeer(Win32Backend& backend, ListBox& list) : WindowPeer(backend, list) {
    // LBS_NOINTEGRALHEIGHT lets the control take exactly the height the layout gives it.
    CreateSystem(L"LISTBOX", WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, WS_EX_CLIENTEDGE);
    // shown_ starts empty, so this first sync inserts every line.
    SyncItems();
}

std::optional<LRESULT> ListBoxPeer::Reflected(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_CTLCOLORLISTBOX) return std::nullopt;
    return reinterpret_cast<LRESULT>(OwnBackground(reinterpret_cast<HDC>(wParam)));
}

// A log's new line costs one insertion and one deletion, not the whole list again: a system
// list box takes a while for each line it is given.
void ListBoxPeer::SyncItems() {
    const HWND window = Handle();
    const std::vector<std::string>& items = static_cast<const ListBox&>(Model()).Items();
    const ListLinesChange change = ChangeOfLines(shown_, items);
    // The top index is read before any edit so the scroll position can be put back.
    const LRESULT top = SendMessageW(window, LB_GETTOPINDEX, 0, 0);
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    if (change.rebuild) {
        SendMessageW(window, LB_RESETCONTENT, 0, 0);
    } else {
        for (std::size_t i = 0; i < change.removedAtEnd; ++i)
            SendMessageW(window, LB_DELETESTRING, static_cast<WPARAM>(shown_.size() - 1 - i), 0);
    }
    // A rebuild inserts every line; otherwise only the first addedAtTop lines, which are the new
    // ones, are inserted.
    const std::size_t inserted = change.rebuild ? items.size() : change.addedAtTop;
    for (std::size_t i = 0; i < inserted; ++i)
        SendMessageW(window, LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(Widen(items[i]).c_str()));
    // shown_ must match the control for the next comparison to be right.
    shown_ = items;
    // A top index of 0, or a negative error value, is not restored.
    if (top > 0) SendMessageW(window, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not repaint by itself, so the window is invalidated.
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace kv::ui::win32
