#include "ui/win32/ButtonPeer.h"

namespace kv::ui::win32 {

namespace {
DWORD PushStyle(const Button& button) { return button.IsDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }
}  // namespace

ButtonPeer::ButtonPeer(Win32Backend& backend, Button& button) : WindowPeer(backend, button) {
    CreateSystem(L"BUTTON", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | PushStyle(button));
}

std::optional<LRESULT> ButtonPeer::Reflected(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) static_cast<Button&>(Model()).Click();
            return 0;
        case WM_CTLCOLORBTN: return reinterpret_cast<LRESULT>(ParentBackground(reinterpret_cast<HDC>(wParam)));
        default: return std::nullopt;
    }
}

void ButtonPeer::SyncState() {
    SendMessageW(Handle(), BM_SETSTYLE, PushStyle(static_cast<const Button&>(Model())), TRUE);
}

SpeedButtonPeer::SpeedButtonPeer(Win32Backend& backend, SpeedButton& button) : WindowPeer(backend, button) {
    CreateSystem(L"BUTTON", WS_CHILD | WS_CLIPSIBLINGS | BS_CHECKBOX | BS_PUSHLIKE);
    SyncState();
}

std::optional<LRESULT> SpeedButtonPeer::Reflected(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                static_cast<SpeedButton&>(Model()).Click();
                if (Handle()) SyncState();  // a click that changed nothing leaves the look as it was
            }
            return 0;
        case WM_CTLCOLORBTN: return reinterpret_cast<LRESULT>(ParentBackground(reinterpret_cast<HDC>(wParam)));
        default: return std::nullopt;
    }
}

void SpeedButtonPeer::SyncState() {
    const bool down = static_cast<const SpeedButton&>(Model()).Down();
    SendMessageW(Handle(), BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace kv::ui::win32
