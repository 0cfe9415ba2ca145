#pragma once

#include "ui/Canvas.h"
#include "ui/Control.h"
#include "ui/ProgressBar.h"

#include <functional>

namespace kv::ui {

// A control that draws itself through OnPaint on a canvas of its size and reports the mouse
// in its own coordinates; a press holds the mouse until it is released.
class PaintBox : public Control {
public:
    PaintBox(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::PaintBox) {
        SetColour(Colour::Window());
    }

    bool AcceptsFocus() const override { return false; }

    // Draws the box: its background colour, then OnPaint.
    void Paint(Canvas& canvas);
    void MouseDown(MouseButton button, Point at);
    void MouseMove(Point at, bool leftButtonDown);
    void MouseUp(MouseButton button, Point at);

    std::function<void(Canvas&, Size)> OnPaint;
    std::function<void(MouseButton, Point)> OnMouseDown;
    std::function<void(Point, bool leftButtonDown)> OnMouseMove;
    std::function<void(MouseButton, Point)> OnMouseUp;
};

}  // namespace kv::ui
