#pragma once

#include "ui/Geometry.h"

#include <windows.h>

namespace kv::ui::win32 {

// Control bounds are logical pixels at 96 dots per inch; windows use the pixels of their
// monitor. The per-monitor functions are looked up at run time, as older systems (and some
// Wine versions) lack them; without them everything is at 96.
constexpr UINT LogicalDpi = 96;

UINT DpiOfWindow(HWND window);
UINT SystemDpi();

inline int ToPhysical(int logical, UINT dpi) { return MulDiv(logical, static_cast<int>(dpi), LogicalDpi); }
inline int ToLogical(int physical, UINT dpi) { return MulDiv(physical, LogicalDpi, static_cast<int>(dpi)); }

// Scales the edges, not the sizes, so that neighbours stay flush.
RECT ToPhysical(const Rect& logical, UINT dpi);

// AdjustWindowRectEx at the given DPI.
void AdjustWindowRectForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, UINT dpi);

}  // namespace kv::ui::win32
