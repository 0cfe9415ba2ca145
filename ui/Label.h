#pragma once

#include "ui/Control.h"
#include "ui/Panel.h"

namespace kv::ui {

// A static text. With auto size on (the default) it takes the width of its text; a
// right-aligned auto-size label keeps its right edge where it was placed.
class Label : public Control {
public:
    Label(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::Label) {}

    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

protected:
    void CaptionChanged() override { FitToText(); }

private:
    void FitToText();
    TextAlignment alignment_ = TextAlignment::Left;
    bool autoSize_ = true;
};

}  // namespace kv::ui
