#pragma once

#include "settings/SettingsTable.h"
#include "settings/WindowGeometry.h"

namespace kv {

class ProgramSettings;
namespace ui {
class Control;
class Form;
}  // namespace ui

// Window state, visibility, left, top, and for a sizeable border width and height. A state
// that is none of the three keeps the current one; a stored invisibility never hides a form
// (that would end the program's main window).
void ApplyFormGeometry(ui::Form& form, const FormGeometry& geometry);
// Left, top, width and height, in this order.
void ApplyPanelGeometry(ui::Control& panel, const PanelGeometry& geometry);

// The main window's state (0 normal, 1 minimized, 2 maximized) and visibility; and, only while
// it is visible and not minimized, its outer bounds: the last good position stays stored.
void StoreMainWindowGeometry(ProgramSettings& settings, const ui::Form& form);

// The settings a panel's bounds in its parent are stored under.
struct PanelSettings {
    SettingId left, top, width, height;
};
inline constexpr PanelSettings RightColumnSettings{SettingId::RightColumnLeft, SettingId::RightColumnTop,
                                                   SettingId::RightColumnWidth, SettingId::RightColumnHeight};
inline constexpr PanelSettings RightColumnTopSettings{SettingId::RightColumnTopLeft, SettingId::RightColumnTopTop,
                                                      SettingId::RightColumnTopWidth, SettingId::RightColumnTopHeight};
void StorePanelGeometry(ProgramSettings& settings, const ui::Control& panel, const PanelSettings& where);

}  // namespace kv
