#pragma once

#include "ui/Memo.h"
#include "ui/win32/WindowPeer.h"

namespace kv::ui::win32 {

// A read-only multi-line EDIT that shows the last line after every change.
class MemoPeer : public WindowPeer {
public:
    MemoPeer(Win32Backend& backend, Memo& memo);
    std::optional<LRESULT> Reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void SyncItems() override;
    void SyncState() override;
    void SyncCaption() override {}  // the lines are the text
};

}  // namespace kv::ui::win32
