#pragma once

#include "ui/Control.h"
#include "ui/Form.h"

#include <functional>

namespace kv::ui {

// A push button. Clicking fires OnClick and then, if it has a modal result, sets that
// result on its form, which ends a modal show.
class Button : public Control {
public:
    Button(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::Button) {}

    bool IsDefault() const { return default_; }
    void SetDefault(bool on);
    bool IsCancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    ModalResult GetModalResult() const { return modalResult_; }
    void SetModalResult(ModalResult result) { modalResult_ = result; }

    // The user clicked (or pressed Enter/Esc on it); does nothing while disabled.
    void Click();
    std::function<void()> OnClick;

private:
    bool default_ = false;
    bool cancel_ = false;
    ModalResult modalResult_ = ModalResult::None;
};

// A toggle button. Buttons of the same parent and group index behave as a radio group; with
// all-up allowed a click on the down button of a group raises it. Like a toolbar button it
// takes no keyboard focus unless told to, so that no keystroke meant elsewhere toggles it.
class SpeedButton : public Control {
public:
    SpeedButton(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::SpeedButton) {}

    bool TakesFocus() const { return takesFocus_; }
    void SetTakesFocus(bool on) { takesFocus_ = on; }
    bool AcceptsFocus() const override { return takesFocus_; }

    bool Down() const { return down_; }
    // Setting a button of a group down raises the others of its group.
    void SetDown(bool down);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool on) { allowAllUp_ = on; }

    void Click();
    std::function<void()> OnClick;

private:
    bool down_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool takesFocus_ = false;
};

// A check box with its caption beside it. A click toggles it and then fires OnClick.
class CheckBox : public Control {
public:
    CheckBox(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::CheckBox) {}

    bool Checked() const { return checked_; }
    // Fires nothing.
    void SetChecked(bool checked);

    void Click();
    std::function<void()> OnClick;

private:
    bool checked_ = false;
};

}  // namespace kv::ui
