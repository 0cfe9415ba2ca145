/*
 * Copies stored geometry onto a form or a panel, setting only the values present, so a missing one
 * keeps the control's own.
 */
#include "settings/WindowGeometry.h"

#include "ui/Form.h"

namespace kv {

void ApplyFormGeometry(ui::Form& form, const FormGeometry& geometry) {
    // A stored state outside 0 to 2 is ignored.
    if (const auto state = geometry.WindowState; state && *state >= 0 && *state <= 2)
        form.SetWindowState(static_cast<ui::WindowState>(*state));
    if (geometry.Visible.value_or(0) != 0 && !form.Visible()) form.Show();
    if (geometry.Left) form.SetLeft(*geometry.Left);
    if (geometry.Top) form.SetTop(*geometry.Top);
    // A form that is not sizeable keeps its own width and height; its state, visibility and
    // position are still applied.
    if (form.GetBorderStyle() != ui::BorderStyle::Sizeable) return;
    if (geometry.Width) form.SetWidth(*geometry.Width);
    if (geometry.Height) form.SetHeight(*geometry.Height);
}

void ApplyPanelGeometry(ui::Control& panel, const PanelGeometry& geometry) {
    if (geometry.Left) panel.SetLeft(*geometry.Left);
    if (geometry.Top) panel.SetTop(*geometry.Top);
    if (geometry.Width) panel.SetWidth(*geometry.Width);
    if (geometry.Height) panel.SetHeight(*geometry.Height);
}

}  // namespace kv
