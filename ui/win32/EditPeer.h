#pragma once

#include "ui/Edit.h"
#include "ui/win32/WindowPeer.h"

namespace kv::ui::win32 {

// A single-line EDIT. The user's typing becomes the model's text; the model's text is only
// written to the window when it differs, so neither side echoes the other.
class EditPeer : public WindowPeer {
public:
    EditPeer(Win32Backend& backend, Edit& edit);
    std::optional<LRESULT> Reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void SyncState() override;
};

}  // namespace kv::ui::win32
