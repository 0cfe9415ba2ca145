/*
 * Paints a PaintBox through a GdiCanvas into a memory back buffer of the client size, then copies
 * the buffer to the window with one BitBlt. A mouse press captures the mouse and its release frees
 * it, and positions are passed to the model in logical pixels.
 */
#include "ui/win32/PaintBoxPeer.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/GdiCanvas.h"
#include "ui/win32/Win32Backend.h"

#include <algorithm>

namespace kv::ui::win32 {

PaintBoxPeer::PaintBoxPeer(Win32Backend& backend, PaintBox& box) : WindowPeer(backend, box) {
    CreateOwn(Win32Backend::PaintBoxClass, WS_CHILD | WS_CLIPSIBLINGS);
}

void PaintBoxPeer::Paint(HDC dc) {
    RECT client;
    GetClientRect(Handle(), &client);
    // The size is kept at least 1 so a collapsed window still gets a valid bitmap.
    const int width = std::max<LONG>(client.right, 1), height = std::max<LONG>(client.bottom, 1);
    if (!backDc_ || backSize_.cx != width || backSize_.cy != height) {
        // The DC is reset before the bitmap, so the bitmap is no longer selected when it is
        // deleted.
        backDc_.reset();
        backBitmap_.reset();
        backDc_ = std::make_unique<MemoryDc>(dc);
        backBitmap_.reset(CreateCompatibleBitmap(dc, width, height));
        SelectObject(backDc_->Get(), backBitmap_.get());
        backSize_ = {width, height};
    }
    GdiCanvas canvas(backDc_->Get(), Backend().Gdi(), Dpi());
    // The buffer is not cleared first, so any area the model leaves unpainted keeps the previous
    // frame.
    Box().Paint(canvas);
    BitBlt(dc, 0, 0, width, height, backDc_->Get(), 0, 0, SRCCOPY);
}

void PaintBoxPeer::MouseDown(MouseButton button, LPARAM lParam) {
    // Capture keeps move and release messages coming while the pointer is outside the window.
    SetCapture(Handle());
    Box().MouseDown(button, LogicalPoint(lParam));
}

void PaintBoxPeer::MouseUp(MouseButton button, LPARAM lParam) {
    // Capture is released only if this window holds it.
    if (GetCapture() == Handle()) ReleaseCapture();
    Box().MouseUp(button, LogicalPoint(lParam));
}

LRESULT PaintBoxPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto painted = PaintMessage(message, wParam, [this](HDC dc) { Paint(dc); })) return *painted;
    switch (message) {
        case WM_LBUTTONDOWN: MouseDown(MouseButton::Left, lParam); return 0;
        case WM_RBUTTONDOWN: MouseDown(MouseButton::Right, lParam); return 0;
        case WM_MBUTTONDOWN: MouseDown(MouseButton::Middle, lParam); return 0;
        // The second argument tells the model whether the left button is held during the move.
        case WM_MOUSEMOVE: Box().MouseMove(LogicalPoint(lParam), (wParam & MK_LBUTTON) != 0); return 0;
        case WM_LBUTTONUP: MouseUp(MouseButton::Left, lParam); return 0;
        case WM_RBUTTONUP: MouseUp(MouseButton::Right, lParam); return 0;
        case WM_MBUTTONUP: MouseUp(MouseButton::Middle, lParam); return 0;
        default: return Default(message, wParam, lParam);
    }
}

}  // namespace kv::ui::win32
