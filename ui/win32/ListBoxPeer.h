#pragma once

#include "ui/ListBox.h"
#include "ui/win32/WindowPeer.h"

#include <string>
#include <vector>

namespace kv::ui::win32 {

// A LISTBOX without selection; a new set of lines keeps the scroll position.
class ListBoxPeer : public WindowPeer {
public:
    ListBoxPeer(Win32Backend& backend, ListBox& list);
    std::optional<LRESULT> Reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void SyncItems() override;
    void SyncCaption() override {}

private:
    std::vector<std::string> shown_;  // the lines the system list holds
};

}  // namespace kv::ui::win32
