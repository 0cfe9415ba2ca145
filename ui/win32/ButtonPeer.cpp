/*
 * Win32 peers for push buttons, speed buttons and check boxes, each a system BUTTON window made by
 * CreateSystem. Clicks reach a peer as WM_COMMAND notifications reflected from the parent and
 * become the model's Click. The window's look is then set from the model by SyncState. Speed
 * buttons and check boxes use BS_CHECKBOX, not an auto style, so the window never toggles itself
 * and only the model decides. A speed button that takes no focus handles the mouse itself, so it
 * never keeps the focus.
 */
#include "ui/win32/ButtonPeer.h"

#include <windowsx.h>

namespace kv::ui::win32 {

namespace {
// A model marked default gets the heavy-bordered style that Enter presses.
DWORD PushStyle(const Button& button) { return button.IsDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }
}  // namespace

ButtonPeer::ButtonPeer(Win32Backend& backend, Button& button) : WindowPeer(backend, button) {
    CreateSystem(L"BUTTON", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | PushStyle(button));
}

std::optional<LRESULT> ButtonPeer::Reflected(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_COMMAND:
            // Every WM_COMMAND is consumed, but only BN_CLICKED reaches the model.
            if (HIWORD(wParam) == BN_CLICKED) static_cast<Button&>(Model()).Click();
            return 0;
        // The parent's background brush lets the button's corners blend with it.
        case WM_CTLCOLORBTN: return reinterpret_cast<LRESULT>(ParentBackground(reinterpret_cast<HDC>(wParam)));
        default: return std::nullopt;
    }
}

void ButtonPeer::SyncState() {
    // TRUE in lParam makes the button redraw, so a change of default shows at once.
    SendMessageW(Handle(), BM_SETSTYLE, PushStyle(static_cast<const Button&>(Model())), TRUE);
}

SpeedButtonPeer::SpeedButtonPeer(Win32Backend& backend, SpeedButton& button) : WindowPeer(backend, button) {
    // BS_PUSHLIKE draws the check box as a button that shows checked as pushed in; there is no
    // WS_TABSTOP.
    CreateSystem(L"BUTTON", WS_CHILD | WS_CLIPSIBLINGS | BS_CHECKBOX | BS_PUSHLIKE);
    // Shows the model's initial Down state.
    SyncState();
}

std::optional<LRESULT> SpeedButtonPeer::Reflected(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) Clicked();
            return 0;
        case WM_CTLCOLORBTN: return reinterpret_cast<LRESULT>(ParentBackground(reinterpret_cast<HDC>(wParam)));
        default: return std::nullopt;
    }
}

void SpeedButtonPeer::Clicked() {
    static_cast<SpeedButton&>(Model()).Click();
    // Handle() is checked before SyncState sends to the window.
    if (Handle()) SyncState();  // a click that changed nothing leaves the look as it was
}

bool SpeedButtonPeer::Inside(LPARAM lParam) const {
    RECT client{};
    GetClientRect(Handle(), &client);
    // GET_X_LPARAM sign-extends, so under capture a point left of or above the button gives a
    // negative coordinate and counts as outside.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return PtInRect(&client, at) != FALSE;
}

// Pressed, the button is drawn pushed while the mouse is over it; released over it, it is a
// click. The focus stays where it was (BM_CLICK comes this way too).
LRESULT SpeedButtonPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A focus-taking button keeps the system's own mouse handling.
    if (static_cast<const SpeedButton&>(Model()).TakesFocus()) return Default(message, wParam, lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Capture makes the release arrive even when it happens outside the button.
            SetCapture(Handle());
            // BM_SETSTATE draws the button pushed without changing its check state.
            SendMessageW(Handle(), BM_SETSTATE, TRUE, 0);
            return 0;
        case WM_MOUSEMOVE:
            // Leaving the button while pressed draws it up again, and returning draws it pushed.
            if (GetCapture() == Handle()) SendMessageW(Handle(), BM_SETSTATE, Inside(lParam) ? TRUE : FALSE, 0);
            return 0;
        case WM_LBUTTONUP: {
            if (GetCapture() != Handle()) return 0;
            // Inside is read before ReleaseCapture, which sends WM_CAPTURECHANGED and draws the
            // button up.
            const bool inside = Inside(lParam);
            ReleaseCapture();
            if (inside) Clicked();
            return 0;
        }
        // Any loss of capture, whether by release or taken by another window, undoes the pushed
        // look.
        case WM_CAPTURECHANGED: SendMessageW(Handle(), BM_SETSTATE, FALSE, 0); return 0;
        case WM_SETFOCUS:
            // wParam is the window that lost the focus; the focus goes straight back to it, and
            // Default is not called.
            if (wParam != 0 && IsWindow(reinterpret_cast<HWND>(wParam))) SetFocus(reinterpret_cast<HWND>(wParam));
            return 0;
        default: return Default(message, wParam, lParam);
    }
}

void SpeedButtonPeer::SyncState() {
    const bool down = static_cast<const SpeedButton&>(Model()).Down();
    // For a push-like box, checked draws it held down.
    SendMessageW(Handle(), BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
}

CheckBoxPeer::CheckBoxPeer(Win32Backend& backend, CheckBox& box) : WindowPeer(backend, box) {
    CreateSystem(L"BUTTON", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_CHECKBOX);
    SyncState();
}

std::optional<LRESULT> CheckBoxPeer::Reflected(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) static_cast<CheckBox&>(Model()).Click();
            return 0;
        case WM_CTLCOLORSTATIC:
        // Check boxes also ask for their colours with WM_CTLCOLORSTATIC, so both get the parent's
        // background.
        case WM_CTLCOLORBTN: return reinterpret_cast<LRESULT>(ParentBackground(reinterpret_cast<HDC>(wParam)));
        default: return std::nullopt;
    }
}

void CheckBoxPeer::SyncState() {
    const bool checked = static_cast<const CheckBox&>(Model()).Checked();
    SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace kv::ui::win32
