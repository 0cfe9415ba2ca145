#pragma once

#include "ui/Canvas.h"
#include "ui/win32/GdiCache.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace kv::ui::win32 {

// The canvas on a DC: logical pixels scaled to the DPI. A tint is alpha-blended from a bitmap
// of the mask's size, stretched over its rectangle.
class GdiCanvas : public Canvas {
public:
    GdiCanvas(HDC dc, GdiCache& gdi, UINT dpi) : dc_(dc), gdi_(gdi), dpi_(dpi) {}

    void FillRect(const Rect& rect, Colour colour) override;
    void Polyline(std::span<const Point> points, Colour colour, int32_t width) override;
    void Text(Point at, const std::string& text, const Font& font) override;
    Size MeasureText(const std::string& text, const Font& font) override;
    void TintMask(const Rect& rect, const Picture& mask, Colour colour, uint8_t alpha) override;
    // Through StretchDIBits in HALFTONE mode from a 32-bit copy of the picture's rows.
    void DrawPicture(const Rect& rect, const Picture& picture) override;

private:
    HDC dc_;
    GdiCache& gdi_;
    UINT dpi_;
    std::vector<POINT> physical_;
    std::vector<uint32_t> pictureBits_;
};

}  // namespace kv::ui::win32
