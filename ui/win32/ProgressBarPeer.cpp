/*
 * Wraps the system progress bar. The constructor creates it with the model's smooth style, and
 * SyncState pushes the style, range and position. Mouse presses, moves and releases are passed to
 * the model in logical coordinates, with the mouse captured from press to release.
 */
#include "ui/win32/ProgressBarPeer.h"

#include <commctrl.h>

namespace kv::ui::win32 {

ProgressBarPeer::ProgressBarPeer(Win32Backend& backend, ProgressBar& bar) : WindowPeer(backend, bar) {
    CreateSystem(PROGRESS_CLASSW, WS_CHILD | WS_CLIPSIBLINGS | (bar.Smooth() ? PBS_SMOOTH : 0));
    SyncState();
}

// A themed bar animates growth towards a new position, which makes a live meter lag behind;
// going back is drawn at once, so a larger position is approached from one above.
void ProgressBarPeer::SyncState() {
    const HWND window = Handle();
    const ProgressBar& bar = Bar();
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD wanted = bar.Smooth() ? style | PBS_SMOOTH : style & ~DWORD{PBS_SMOOTH};
    // The smooth style can change after creation, so it is toggled on the existing window, and
    // written only when it differs.
    if (wanted != style) SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(wanted));
    // Example: with a range of 0..100, moving to 50 first sets 51 within 0..101, then 50 within
    // 0..100. That last step goes back, so it is drawn at once. Widening the range by one lets
    // Position()+1 fit even when the position equals Max().
    SendMessageW(window, PBM_SETRANGE32, static_cast<WPARAM>(bar.Min()), bar.Max() + 1);
    SendMessageW(window, PBM_SETPOS, static_cast<WPARAM>(bar.Position() + 1), 0);
    SendMessageW(window, PBM_SETRANGE32, static_cast<WPARAM>(bar.Min()), bar.Max());
    SendMessageW(window, PBM_SETPOS, static_cast<WPARAM>(bar.Position()), 0);
}

void ProgressBarPeer::MouseDown(MouseButton button, LPARAM lParam) {
    // Capture keeps moves and the release coming to this bar after the pointer leaves it.
    SetCapture(Handle());
    Bar().MouseDown(button, LogicalPoint(lParam));
}

LRESULT ProgressBarPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: MouseDown(MouseButton::Left, lParam); return 0;
        case WM_RBUTTONDOWN: MouseDown(MouseButton::Right, lParam); return 0;
        case WM_MBUTTONDOWN: MouseDown(MouseButton::Middle, lParam); return 0;
        case WM_MOUSEMOVE: Bar().MouseMove(LogicalPoint(lParam), (wParam & MK_LBUTTON) != 0); return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            if (GetCapture() == Handle()) ReleaseCapture();
            return 0;
        default: return Default(message, wParam, lParam);
    }
}

}  // namespace kv::ui::win32
