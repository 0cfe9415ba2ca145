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
    // The sunken edge around the text; without it, in the button colour, it reads as text.
    // Set before the form is first shown.
    bool Border() const { return border_; }
    void SetBorder(bool on) { border_ = on; }
    // Long lines wrap at word breaks; without, each line stays one line. Set before the form
    // is first shown.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on) { wordWrap_ = on; }

private:
    std::vector<std::string> lines_;
    bool verticalScrollBar_ = false;
    bool border_ = true;
    bool wordWrap_ = true;
};

}  // namespace kv::ui
