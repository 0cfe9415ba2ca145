#pragma once

#include "ui/Control.h"

#include <string>
#include <vector>

namespace kv::ui {

// A read-only list of lines with a vertical scroll bar; nothing is selected.
class ListBox : public Control {
public:
    ListBox(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::ListBox) {
        SetColour(Colour::Window());
    }

    bool AcceptsFocus() const override { return false; }
    const std::vector<std::string>& Items() const { return items_; }
    // Repaints only when the lines differ.
    void SetItems(std::vector<std::string> items);

private:
    std::vector<std::string> items_;
};

}  // namespace kv::ui
