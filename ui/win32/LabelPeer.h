#pragma once

#include "ui/Label.h"
#include "ui/win32/WindowPeer.h"

namespace kv::ui::win32 {

// A STATIC text in its font's colour, on its parent's colour.
class LabelPeer : public WindowPeer {
public:
    LabelPeer(Win32Backend& backend, Label& label);
    std::optional<LRESULT> Reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void SyncState() override;
};

}  // namespace kv::ui::win32
