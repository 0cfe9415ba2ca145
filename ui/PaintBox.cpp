#include "ui/PaintBox.h"

#include "ui/Event.h"

namespace kv::ui {

void PaintBox::Paint(Canvas& canvas) {
    const Size size{Width(), Height()};
    canvas.FillRect({0, 0, size.width, size.height}, GetColour());
    if (OnPaint) {
        try {
            OnPaint(canvas, size);
        } catch (const std::exception&) {
            // A paint that fails leaves the background; an error box in WM_PAINT would repeat forever.
        }
    }
}

void PaintBox::MouseDown(MouseButton button, Point at) {
    if (Enabled()) Fire(*this, OnMouseDown, button, at);
}

void PaintBox::MouseMove(Point at, bool leftButtonDown) {
    if (Enabled()) Fire(*this, OnMouseMove, at, leftButtonDown);
}

void PaintBox::MouseUp(MouseButton button, Point at) {
    if (Enabled()) Fire(*this, OnMouseUp, button, at);
}

}  // namespace kv::ui
