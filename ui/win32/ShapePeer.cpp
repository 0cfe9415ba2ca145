/*
 * Paints a shape window. It fills the window with the parent's colour, then draws the shape using
 * the model's colour as the brush and a one-pixel dark grey pen.
 */
#include "ui/win32/ShapePeer.h"

#include "ui/win32/GdiHandles.h"
#include "ui/win32/Win32Backend.h"

#include <algorithm>

namespace kv::ui::win32 {

ShapePeer::ShapePeer(Win32Backend& backend, Shape& shape) : WindowPeer(backend, shape) {
    CreateOwn(Win32Backend::ShapeClass, WS_CHILD | WS_CLIPSIBLINGS);
}

void ShapePeer::Paint(HDC dc) {
    const auto& shape = static_cast<const Shape&>(Model());
    RECT r;
    GetClientRect(Handle(), &r);
    const Control* parent = shape.Parent();
    // Without a parent, the shape's own colour fills the background.
    FillRect(dc, &r, Backend().Gdi().Brush(parent ? parent->GetColour() : shape.GetColour()));
    const Selection brush(dc, Backend().Gdi().Brush(shape.GetColour()));
    const Selection pen(dc, Backend().Gdi().Pen(RGB(64, 64, 64), 1));
    if (shape.GetShape() == ShapeKind::Rectangle) {
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        return;
    }
    // The client rect starts at 0,0, so right and bottom are the width and height. A 100×60 window
    // gets a 60-pixel circle at left 20, top 0.
    const int side = std::min(r.right, r.bottom);
    const int left = (r.right - side) / 2, top = (r.bottom - side) / 2;
    Ellipse(dc, left, top, left + side, top + side);
}

LRESULT ShapePeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto painted = PaintMessage(message, wParam, [this](HDC dc) { Paint(dc); })) return *painted;
    return Default(message, wParam, lParam);
}

}  // namespace kv::ui::win32
