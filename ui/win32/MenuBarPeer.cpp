/*
 * Builds a Win32 menu bar from the MainMenu model, with nested items becoming drop-down menus.
 * Each leaf item gets the next command id from FirstCommandId, and commands_ holds the items in
 * that order, so Command can map an id back to its item. Sync rebuilds the whole bar, swaps it in,
 * and destroys the old one.
 */
#include "ui/win32/MenuBarPeer.h"

#include "ui/win32/WideText.h"

namespace kv::ui::win32 {

MenuBarPeer::MenuBarPeer(HWND window, MainMenu& menu) : window_(window), menu_(menu) { Sync(); }

// A window destroys its menu with it; a menu still attached is removed and destroyed here.
MenuBarPeer::~MenuBarPeer() {
    // The bar is destroyed only while the window still exists and still holds it; otherwise the
    // window has destroyed it already.
    if (IsWindow(window_) && GetMenu(window_) == bar_) {
        SetMenu(window_, nullptr);
        DestroyMenu(bar_);
    }
}

void MenuBarPeer::Sync() {
    // Ids start from FirstCommandId again on every rebuild, so they always match commands_.
    commands_.clear();
    HMENU bar = CreateMenu();
    for (MenuItem* item : menu_.Items()) Append(bar, *item);
    HMENU previous = bar_;
    bar_ = bar;
    // The new bar is attached before the old one is destroyed, so the window never holds a
    // destroyed menu.
    SetMenu(window_, bar_);
    if (previous) DestroyMenu(previous);
    DrawMenuBar(window_);
}

// "-" is a separator, an item with items opens a drop-down menu.
void MenuBarPeer::Append(HMENU menu, MenuItem& item) {
    if (item.Caption() == "-") {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        return;
    }
    const UINT enabled = (item.Enabled() ? MF_ENABLED : MF_GRAYED) | (item.Checked() ? MF_CHECKED : MF_UNCHECKED);
    const std::wstring caption = Widen(item.Caption());
    if (!item.Items().empty()) {
        // After it is appended, the popup belongs to its parent menu and is destroyed with the
        // bar.
        HMENU popup = CreatePopupMenu();
        for (MenuItem* child : item.Items()) Append(popup, *child);
        AppendMenuW(menu, MF_POPUP | MF_STRING | enabled, reinterpret_cast<UINT_PTR>(popup), caption.c_str());
        return;
    }
    commands_.push_back(&item);
    // The id is the item's index plus FirstCommandId, so the third leaf gets 102.
    const UINT id = FirstCommandId + static_cast<UINT>(commands_.size() - 1);
    AppendMenuW(menu, MF_STRING | enabled, id, caption.c_str());
}

bool MenuBarPeer::Command(UINT id) {
    // The lower bound is checked first, so the unsigned subtraction cannot wrap around.
    if (id < FirstCommandId || id - FirstCommandId >= commands_.size()) return false;
    commands_[id - FirstCommandId]->Click();
    return true;
}

}  // namespace kv::ui::win32
