#pragma once

#include "ui/Geometry.h"

#include <cstdint>
#include <span>

namespace kv::ui {

// How much of a window's title strip must lie on a monitor for the user to reach it.
inline constexpr int32_t ReachableTitleWidth = 100;
inline constexpr int32_t ReachableTitleHeight = 20;

// A window's bounds kept where the user can reach them: bounds whose title strip lies on one
// of the monitors' work areas stay as they are; others move onto the nearest work area,
// shrunk to it if they are larger. No monitors at all leave them as they are.
Rect KeepOnVisibleMonitor(const Rect& window, std::span<const Rect> workAreas);

}  // namespace kv::ui
