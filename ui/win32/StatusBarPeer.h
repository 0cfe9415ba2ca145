#pragma once

#include "ui/StatusBar.h"
#include "ui/win32/WindowPeer.h"

namespace kv::ui::win32 {

// A STATUSCLASSNAME bar placed by the model's layout (not by itself); its last panel takes
// the rest of the width.
class StatusBarPeer : public WindowPeer {
public:
    StatusBarPeer(Win32Backend& backend, StatusBar& bar);
    void Rescale() override;

protected:
    void SyncItems() override;
    void SyncState() override;
    void SyncCaption() override {}
    // A panel with a colour of its own is drawn by the bar's parent, and reflected here.
    std::optional<LRESULT> Reflected(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace kv::ui::win32
