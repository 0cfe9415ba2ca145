/*
 * Forwards an edit's caption changes and focus moves to its OnChange, OnEnter and OnExit handlers.
 */
#include "ui/Edit.h"
#include "ui/Event.h"

namespace kv::ui {

void Edit::SetReadOnly(bool on) {
    readOnly_ = on;
    Notify(Change::State);
}

void Edit::CaptionChanged() {
    Fire(*this, OnChange);
}

void Edit::FocusEntered() {
    Fire(*this, OnEnter);
}

void Edit::FocusLeft() {
    Fire(*this, OnExit);
}

}  // namespace kv::ui
