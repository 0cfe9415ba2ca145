#pragma once

#include "ui/ProgressBar.h"
#include "ui/win32/WindowPeer.h"

namespace kv::ui::win32 {

// A PROGRESS_CLASS bar that also reports mouse presses and moves in its own coordinates
// (the bars double as sliders); a press captures the mouse until it is released.
class ProgressBarPeer : public WindowPeer {
public:
    ProgressBarPeer(Win32Backend& backend, ProgressBar& bar);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SyncState() override;
    void SyncCaption() override {}

private:
    ProgressBar& Bar() const { return static_cast<ProgressBar&>(Model()); }
    void MouseDown(MouseButton button, LPARAM lParam);
};

}  // namespace kv::ui::win32
