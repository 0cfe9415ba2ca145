#pragma once

#include "ui/Menu.h"

#include <vector>

#include <windows.h>

namespace kv::ui::win32 {

// The menu bar of a form's window, rebuilt from the model whenever an item changes.
class MenuBarPeer : public MenuPeer {
public:
    MenuBarPeer(HWND window, MainMenu& menu);
    ~MenuBarPeer() override;
    MenuBarPeer(const MenuBarPeer&) = delete;
    MenuBarPeer& operator=(const MenuBarPeer&) = delete;

    void Sync() override;
    // A WM_COMMAND from the menu; returns whether the id is one of its items.
    bool Command(UINT id);

    // Command ids stay clear of the dialog ids IDOK and IDCANCEL.
    static constexpr UINT FirstCommandId = 100;

private:
    void Append(HMENU menu, MenuItem& item);

    HWND window_;
    MainMenu& menu_;
    HMENU bar_ = nullptr;
    std::vector<MenuItem*> commands_;
};

}  // namespace kv::ui::win32
