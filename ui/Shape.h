#pragma once

#include "ui/Control.h"

namespace kv::ui {

enum class ShapeKind { Rectangle, Circle };

// A filled figure; its colour is the fill.
class Shape : public Control {
public:
    Shape(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::Shape) {}

    ShapeKind GetShape() const { return shape_; }
    void SetShape(ShapeKind shape);

private:
    ShapeKind shape_ = ShapeKind::Rectangle;
};

}  // namespace kv::ui
