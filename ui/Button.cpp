/*
 * Implements clicking and toggling for three button kinds. A click does nothing while the button
 * is disabled. Otherwise it updates the button's state, notifies the peer, and fires OnClick. A
 * push button that has a modal result then ends its form's modal show.
 */
#include "ui/Button.h"
#include "ui/Event.h"

namespace kv::ui {

void Button::SetDefault(bool on) {
    default_ = on;
    Notify(Change::State);
}

void Button::Click() {
    if (!Enabled()) return;
    Fire(*this, OnClick);
    if (modalResult_ != ModalResult::None)
        if (Form* form = ParentForm()) form->SetModalResult(modalResult_);
}

void SpeedButton::SetDown(bool down) {
    if (down == down_) return;
    // A grouped button that forbids all-up cannot be raised directly. Only pressing another button
    // of its group raises it.
    if (!down && groupIndex_ != 0 && !allowAllUp_) return;  // one of a group must stay down
    down_ = down;
    Notify(Change::State);
    if (down_ && groupIndex_ != 0 && Parent())
        for (Control* sibling : Parent()->Children())
            if (sibling != this && sibling->Kind() == ControlKind::SpeedButton) {
                auto* other = static_cast<SpeedButton*>(sibling);
                if (other->groupIndex_ == groupIndex_ && other->down_) {
                    other->down_ = false;
                    other->Notify(Change::State);
                }
            }
}

void SpeedButton::Click() {
    if (!Enabled()) return;
    // For a grouped button, a click raises it only when it was down and all-up is allowed. In
    // every other case it goes down or stays down.
    if (groupIndex_ != 0) SetDown(!down_ || !allowAllUp_);
    Fire(*this, OnClick);
}

void CheckBox::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Notify(Change::State);
}

void CheckBox::Click() {
    if (!Enabled()) return;
    SetChecked(!checked_);
    Fire(*this, OnClick);
}

}  // namespace kv::ui
