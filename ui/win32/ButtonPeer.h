#pragma once

#include "ui/Button.h"
#include "ui/win32/WindowPeer.h"

namespace kv::ui::win32 {

// A push button; the default button has the heavy border that Enter presses.
class ButtonPeer : public WindowPeer {
public:
    ButtonPeer(Win32Backend& backend, Button& button);
    std::optional<LRESULT> Reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void SyncState() override;
};

// A push-like check box that the model keeps up or down (the window never toggles itself).
class SpeedButtonPeer : public WindowPeer {
public:
    SpeedButtonPeer(Win32Backend& backend, SpeedButton& button);
    std::optional<LRESULT> Reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void SyncState() override;
};

}  // namespace kv::ui::win32
