/*
 * Keeps a progress bar's range, position and smooth flag consistent, and passes mouse input to its
 * handlers only while the bar is enabled. Setters notify Change::State; SetPosition does so only
 * when the clamped value actually differs.
 */
#include "ui/ProgressBar.h"
#include "ui/Event.h"

#include <algorithm>

namespace kv::ui {

// A max below min collapses the range onto min. For example, SetRange(10, 5) gives 10..10 and
// moves the position to 10.
void ProgressBar::SetRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
    Notify(Change::State);
}

void ProgressBar::SetPosition(int position) {
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    Notify(Change::State);
}

void ProgressBar::SetSmooth(bool on) {
    smooth_ = on;
    Notify(Change::State);
}

void ProgressBar::MouseDown(MouseButton button, Point at) {
    if (Enabled()) Fire(*this, OnMouseDown, button, at);
}

void ProgressBar::MouseMove(Point at, bool leftButtonDown) {
    if (Enabled()) Fire(*this, OnMouseMove, at, leftButtonDown);
}

}  // namespace kv::ui
