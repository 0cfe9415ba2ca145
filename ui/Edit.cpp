#include "ui/Edit.h"

namespace kv::ui {

void Edit::SetReadOnly(bool on) {
    readOnly_ = on;
    Notify(Change::State);
}

void Edit::CaptionChanged() {
    if (OnChange) OnChange();
}

void Edit::FocusEntered() {
    if (OnEnter) OnEnter();
}

void Edit::FocusLeft() {
    if (OnExit) OnExit();
}

}  // namespace kv::ui
