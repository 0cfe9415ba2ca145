#pragma once

#include "ui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace kv::ui {

// A drop-down list, or, when editable, an edit with a drop-down list of suggestions. Only the
// user's selection or typing fires OnChange; setting the index or text in code does not.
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
    // Editable: the text in the edit (the caption); otherwise the selected item's text, or empty.
    std::string Text() const;

    // Whether the user may type a text of their own; set before the combo box is first shown.
    bool Editable() const { return editable_; }
    void SetEditable(bool on) { editable_ = on; }
    // Editable only: puts the text into the edit; the item equal to it, if any, is selected.
    void SetText(const std::string& text);

    // The user picked an item (an editable box's edit then shows it).
    void Select(int index);
    // The user changed the text of an editable box's edit.
    void Type(const std::string& text);
    std::function<void()> OnChange;

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    bool editable_ = false;
};

}  // namespace kv::ui
