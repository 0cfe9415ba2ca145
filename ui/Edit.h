#pragma once

#include "ui/Control.h"

#include <functional>

namespace kv::ui {

// A single-line edit. Its caption is its text; every change of the text, by the user or by
// the program, fires OnChange.
class Edit : public Control {
public:
    Edit(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::Edit) {
        SetColour(Colour::Window());
    }

    const std::string& Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    // Whether Tab stops here; set before the form is first shown.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on) { tabStop_ = on; }

    std::function<void()> OnChange;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;

    void FocusEntered() override;
    void FocusLeft() override;

protected:
    void CaptionChanged() override;

private:
    bool readOnly_ = false;
    bool tabStop_ = true;
};

}  // namespace kv::ui
