#pragma once

#include <cstdint>
#include <optional>

namespace kv {

// Stored window geometry is clamped to these when it is read, so that no layout sum overflows
// and a window lands within the coordinates Windows itself can address.
inline constexpr int32_t StoredPositionMin = -32768;
inline constexpr int32_t StoredPositionMax = 32767;
inline constexpr int32_t StoredSizeMin = 0;
inline constexpr int32_t StoredSizeMax = 32767;

// A form's stored geometry; a missing value keeps the form's own. The main window applies it
// (app/StoredGeometry.h).
struct FormGeometry {
    std::optional<int32_t> WindowState, Visible, Left, Top, Width, Height;
    friend bool operator==(const FormGeometry&, const FormGeometry&) = default;
};

// A panel's stored bounds in its parent; a missing value keeps the panel's own.
struct PanelGeometry {
    std::optional<int32_t> Left, Top, Width, Height;
    friend bool operator==(const PanelGeometry&, const PanelGeometry&) = default;
};

}  // namespace kv
