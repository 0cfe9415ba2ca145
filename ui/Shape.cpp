/*
 * Changing the shape requests a repaint rather than a state change.
 */
#include "ui/Shape.h"

namespace kv::ui {

void Shape::SetShape(ShapeKind shape) {
    shape_ = shape;
    Notify(Change::Repaint);
}

}  // namespace kv::ui
