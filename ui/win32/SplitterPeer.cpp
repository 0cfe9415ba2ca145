/*
 * Drives a splitter bar. It paints the bar in its colour, with a raised bevel when beveled, shows
 * a sizing cursor along its axis, and turns left-button drags into DragBy calls on the model.
 * grabbedAt_ holds the press position from the press until release or loss of capture; moves
 * without it do nothing.
 */
#include "ui/win32/SplitterPeer.h"

#include "ui/win32/GdiHandles.h"
#include "ui/win32/PanelPeer.h"
#include "ui/win32/Win32Backend.h"

namespace kv::ui::win32 {

SplitterPeer::SplitterPeer(Win32Backend& backend, Splitter& splitter) : WindowPeer(backend, splitter) {
    CreateOwn(Win32Backend::SplitterClass, WS_CHILD | WS_CLIPSIBLINGS);
}

// Left and right splitters move sideways.
bool SplitterPeer::Horizontal() const {
    const Align align = Model().GetAlign();
    return align == Align::Left || align == Align::Right;
}

void SplitterPeer::Paint(HDC dc) {
    RECT r;
    GetClientRect(Handle(), &r);
    FillRect(dc, &r, Backend().Gdi().Brush(Model().GetColour()));
    if (TheSplitter().Beveled()) DrawBevel(dc, r, Bevel::Raised);
}

void SplitterPeer::Drag(LPARAM lParam) {
    const Point at = LogicalPoint(lParam);
    const int32_t pointer = Horizontal() ? at.x : at.y;
    // Positions are in the bar's own coordinates, which move with the bar: grabbed at 3 and now at
    // 10, the bar is dragged by 7.
    TheSplitter().DragBy(pointer - *grabbedAt_);
}

LRESULT SplitterPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto painted = PaintMessage(message, wParam, [this](HDC dc) { Paint(dc); })) return *painted;
    switch (message) {
        case WM_SETCURSOR:
            SetCursor(LoadCursorW(nullptr, Horizontal() ? IDC_SIZEWE : IDC_SIZENS));
            // Returning TRUE keeps the default handler from setting the arrow cursor again.
            return TRUE;
        case WM_LBUTTONDOWN: {
            const Point at = LogicalPoint(lParam);
            grabbedAt_ = Horizontal() ? at.x : at.y;
            SetCapture(Handle());
            return 0;
        }
        case WM_MOUSEMOVE:
            if (grabbedAt_ && (wParam & MK_LBUTTON)) Drag(lParam);
            return 0;
        case WM_LBUTTONUP:
            grabbedAt_.reset();
            if (GetCapture() == Handle()) ReleaseCapture();
            return 0;
        // Losing the capture to another window also ends the drag, so a later move with the button
        // down cannot drag without a fresh press.
        case WM_CAPTURECHANGED: grabbedAt_.reset(); return 0;
        default: return Default(message, wParam, lParam);
    }
}

}  // namespace kv::ui::win32
