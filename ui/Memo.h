#pragma once

#include "ui/Control.h"

#include <string>
#include <vector>

namespace kv::ui {

// A read-only multi-line text with a vertical scroll bar when asked for.
class Memo : public Control {
public:
    Memo(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::Memo) {
        SetColour(Colour::Window());
    }

    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear();
    void AddLine(const std::string& line);
    void SetLines(std::vector<std::string> lines);
    std::string Text() const;  // the lines joined with CR LF
    bool VerticalScrollBar() const { return verticalScrollBar_; }
    void SetVerticalScrollBar(bool on);

private:
    std::vector<std::string> lines_;
    bool verticalScrollBar_ = false;
};

}  // namespace kv::ui
