#include "ui/Edit.h"
#include "ui/Event.h"

namespace kv::ui {

void Edit::SetReadOnly(bool on) {
    readOnly_ = on;
    Notify(Change::State);
}

void Edit::CaptionChanged() {
    Fire(OnChange);
}

void Edit::FocusEntered() {
    Fire(OnEnter);
}

void Edit::FocusLeft() {
    Fire(OnExit);
}

}  // namespace kv::ui
