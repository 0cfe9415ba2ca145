#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "ui/Geometry.h"

namespace kv {

namespace ui {
class Control;
class Form;
}  // namespace ui

// Stored window geometry is clamped to these when it is read, so that no layout sum overflows
// and a window lands within the coordinates Windows itself can address.
inline constexpr int32_t StoredPositionMin = -32768;
inline constexpr int32_t StoredPositionMax = 32767;
inline constexpr int32_t StoredSizeMin = 0;
inline constexpr int32_t StoredSizeMax = 32767;

// A form's stored geometry; a missing value keeps the form's own.
struct FormGeometry {
    std::optional<int32_t> WindowState, Visible, Left, Top, Width, Height;
    friend bool operator==(const FormGeometry&, const FormGeometry&) = default;
};

// A panel's stored bounds in its parent; a missing value keeps the panel's own.
struct PanelGeometry {
    std::optional<int32_t> Left, Top, Width, Height;
    friend bool operator==(const PanelGeometry&, const PanelGeometry&) = default;
};

// Window state, visibility, left, top, and for a sizeable border width and height. A state
// that is none of the three keeps the current one; a stored invisibility never hides a form
// (that would end the program's main window).
void ApplyFormGeometry(ui::Form& form, const FormGeometry& geometry);
// Left, top, width and height, in this order.
void ApplyPanelGeometry(ui::Control& panel, const PanelGeometry& geometry);

// How much of a window's title strip must lie on a monitor for the user to reach it.
inline constexpr int32_t ReachableTitleWidth = 100;
inline constexpr int32_t ReachableTitleHeight = 20;

// A window's bounds kept where the user can reach them: bounds whose title strip lies on one
// of the monitors' work areas stay as they are; others move onto the nearest work area,
// shrunk to it if they are larger. No monitors at all leave them as they are.
ui::Rect KeepOnVisibleMonitor(const ui::Rect& window, std::span<const ui::Rect> workAreas);

}  // namespace kv
