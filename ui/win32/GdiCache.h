#pragma once

#include "ui/Style.h"
#include "ui/win32/GdiHandles.h"

#include <map>
#include <string>
#include <tuple>

#include <windows.h>

namespace kv::ui::win32 {

COLORREF ToColorRef(Colour colour);

// The fonts and solid brushes the windows draw with, made once and kept for the
// backend's lifetime.
class GdiCache {
public:
    // The font at a DPI: its height is the character height in logical pixels.
    HFONT Font(const ui::Font& font, UINT dpi);
    HBRUSH Brush(COLORREF colour);
    HBRUSH Brush(Colour colour) { return Brush(ToColorRef(colour)); }
    HPEN Pen(COLORREF colour, int width);

private:
    using FontKey = std::tuple<std::string, int32_t, bool, UINT>;
    std::map<FontKey, FontHandle> fonts_;
    std::map<COLORREF, BrushHandle> brushes_;
    std::map<std::pair<COLORREF, int>, PenHandle> pens_;
};

}  // namespace kv::ui::win32
