#pragma once

#include "ui/Control.h"

#include <string>
#include <vector>

namespace kv::ui {

// How a list that shows `shown` becomes one that shows `now` when lines come at the top and go
// at the bottom, as a log shown newest first does: the first `addedAtTop` lines of `now` are
// inserted before the others and the last `removedAtEnd` lines of `shown` go. Any other change
// rebuilds the list.
struct ListLinesChange {
    std::size_t addedAtTop = 0;
    std::size_t removedAtEnd = 0;
    bool rebuild = false;
    friend bool operator==(const ListLinesChange&, const ListLinesChange&) = default;
};
ListLinesChange ChangeOfLines(const std::vector<std::string>& shown, const std::vector<std::string>& now);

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
