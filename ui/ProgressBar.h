/*
 * A progress bar control holding an integer range, a position kept inside it and a smooth-drawing
 * flag. Mouse presses and moves are delivered through optional callbacks, which the mouse methods
 * call only while the control is enabled.
 */
#pragma once

#include "ui/Control.h"

#include <functional>

namespace kv::ui {

enum class MouseButton { Left, Right, Middle };

class ProgressBar : public Control {
public:
    ProgressBar(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::ProgressBar) {}

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);
    int Position() const { return position_; }
    // Clamped into the range.
    void SetPosition(int position);
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool on);

    // Mouse input in the bar's own coordinates.
    void MouseDown(MouseButton button, Point at);
    void MouseMove(Point at, bool leftButtonDown);
    std::function<void(MouseButton, Point)> OnMouseDown;
    std::function<void(Point, bool leftButtonDown)> OnMouseMove;

private:
    // Defaults give a 0..100 range starting at 0; every setter keeps min_ <= position_ <= max_.
    int min_ = 0, max_ = 100, position_ = 0;
    bool smooth_ = false;
};

}  // namespace kv::ui
