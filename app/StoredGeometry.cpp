/*
 * Moves window and panel bounds between the program's settings and the UI. The Apply functions
 * copy into a form or panel only the values the stored geometry holds. The Store functions write a
 * form's or panel's current values back under setting ids.
 */
#include "app/StoredGeometry.h"

#include "settings/ProgramSettings.h"
#include "ui/Form.h"

namespace kv {

void ApplyFormGeometry(ui::Form& form, const FormGeometry& geometry) {
    // The range check comes before the cast, so a stored 5 never reaches SetWindowState as an enum
    // value.
    if (const auto state = geometry.WindowState; state && *state >= 0 && *state <= 2)
        form.SetWindowState(static_cast<ui::WindowState>(*state));
    // value_or(0) treats a missing Visible as hidden. Show is called only when the form is not
    // showing yet.
    if (geometry.Visible.value_or(0) != 0 && !form.Visible()) form.Show();
    if (geometry.Left) form.SetLeft(*geometry.Left);
    if (geometry.Top) form.SetTop(*geometry.Top);
    // Left and top are already set above, so a fixed-border form still gets its position back but
    // keeps its own size.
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

void StoreMainWindowGeometry(ProgramSettings& settings, const ui::Form& form) {
    settings.SetGeometry(SettingId::WindowState, static_cast<int32_t>(form.GetWindowState()));
    settings.SetGeometry(SettingId::WindowVisible, form.Visible() ? 1 : 0);
    // State and visibility are written before this return. For a minimized window, state 1 is
    // stored while the four bounds keep their earlier values.
    if (form.GetWindowState() == ui::WindowState::Minimized || !form.Visible()) return;
    settings.SetGeometry(SettingId::WindowLeft, form.Left());
    settings.SetGeometry(SettingId::WindowTop, form.Top());
    settings.SetGeometry(SettingId::WindowWidth, form.Width());
    settings.SetGeometry(SettingId::WindowHeight, form.Height());
}

void StorePanelGeometry(ProgramSettings& settings, const ui::Control& panel, const PanelSettings& where) {
    settings.SetGeometry(where.left, panel.Left());
    settings.SetGeometry(where.top, panel.Top());
    settings.SetGeometry(where.width, panel.Width());
    settings.SetGeometry(where.height, panel.Height());
}

}  // namespace kv
