#pragma once

#include "ui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace kv::ui {

// A drop-down list. Only the user's selection fires OnChange; setting the index in code
// does not.
class ComboBox : public Control {
public:
    ComboBox(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::ComboBox) {
        SetColour(Colour::Window());
    }

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    int ItemIndex() const { return itemIndex_; }
    // An index outside the items selects nothing.
    void SetItemIndex(int index);
    // The selected item's text, or empty.
    std::string Text() const;

    // The user picked an item.
    void Select(int index);
    std::function<void()> OnChange;

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

}  // namespace kv::ui
