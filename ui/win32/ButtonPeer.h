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
// One that takes no focus tracks the mouse itself, as the system button would take the focus
// at the press.
class SpeedButtonPeer : public WindowPeer {
public:
    SpeedButtonPeer(Win32Backend& backend, SpeedButton& button);
    std::optional<LRESULT> Reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SyncState() override;

private:
    void Clicked();
    bool Inside(LPARAM lParam) const;
};

// A check box that the model keeps checked or not.
class CheckBoxPeer : public WindowPeer {
public:
    CheckBoxPeer(Win32Backend& backend, CheckBox& box);
    std::optional<LRESULT> Reflected(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void SyncState() override;
};

}  // namespace kv::ui::win32
