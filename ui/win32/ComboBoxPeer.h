#pragma once

#include "ui/ComboBox.h"
#include "ui/win32/WindowPeer.h"

namespace kv::ui::win32 {

// A drop-down list (COMBOBOX, CBS_DROPDOWNLIST), or an edit with one (CBS_DROPDOWN) when
// editable. Its window is taller than the model's bounds by the height of the opened list.
class ComboBoxPeer : public WindowPeer {
public:
    ComboBoxPeer(Win32Backend& backend, ComboBox& combo);
    std::optional<LRESULT> Reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    RECT WindowRect() const override;
    void SyncItems() override;
    void SyncState() override;
    void SyncCaption() override;
};

}  // namespace kv::ui::win32
