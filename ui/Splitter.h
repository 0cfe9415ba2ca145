#pragma once

#include "ui/Control.h"

#include <functional>

namespace kv::ui {

// A bar between two aligned controls. Dragging it resizes the control it is aligned against
// (the neighbour on its aligned side) and fires OnMoved.
class Splitter : public Control {
public:
    Splitter(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::Splitter) {}

    int32_t MinSize() const { return minSize_; }
    void SetMinSize(int32_t size) { minSize_ = size; }
    bool Beveled() const { return beveled_; }
    void SetBeveled(bool on);

    // The control the splitter resizes, or nullptr.
    Control* Neighbour() const;
    // The user dragged the splitter by delta pixels (right or down positive).
    void DragBy(int32_t delta);
    std::function<void()> OnMoved;

private:
    int32_t minSize_ = 30;
    bool beveled_ = false;
};

}  // namespace kv::ui
