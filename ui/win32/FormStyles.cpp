/*
 * Builds a form's window styles: every form clips its children and is a control parent, its border
 * style adds the frame and caption bits, and a form without a system menu also loses both boxes.
 */
#include "ui/win32/FormStyles.h"

namespace kv::ui::win32 {

WindowStyles StylesOf(const Form& form) {
    WindowStyles s{WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    switch (form.GetBorderStyle()) {
        case BorderStyle::Sizeable: s.style |= WS_OVERLAPPEDWINDOW; break;
        case BorderStyle::Single: s.style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX; break;
        case BorderStyle::Dialog:
            s.style |= WS_CAPTION | WS_SYSMENU;
            s.exStyle |= WS_EX_DLGMODALFRAME;
            break;
    }
    if (!form.HasSystemMenu()) s.style &= ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    return s;
}

}  // namespace kv::ui::win32
