#pragma once

#include "picture/Picture.h"
#include "ui/Geometry.h"
#include "ui/Style.h"

#include <cstdint>

#include <span>
#include <string>

namespace kv::ui {

// What a paint box draws with, in logical pixels of the box (0,0 top left); the backend
// scales to the screen.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void FillRect(const Rect& rect, Colour colour) = 0;
    // A line through the points, width pixels wide.
    virtual void Polyline(std::span<const Point> points, Colour colour, int32_t width) = 0;
    // Text in the font with its top left corner at the point.
    virtual void Text(Point at, const std::string& text, const Font& font) = 0;
    virtual Size MeasureText(const std::string& text, const Font& font) = 0;
    // Tints what is drawn in rect where the Grey8 mask, stretched over rect, is not 0: colour
    // laid over it at alpha (0 to 255, 255 covering it).
    virtual void TintMask(const Rect& rect, const Picture& mask, Colour colour, uint8_t alpha) = 0;
    // The picture (Rgb24 or Grey8) stretched over rect, smoothly; the caller keeps its aspect
    // ratio (FitRect).
    virtual void DrawPicture(const Rect& rect, const Picture& picture) = 0;

    void Line(Point from, Point to, Colour colour, int32_t width = 1) {
        const Point points[] = {from, to};
        Polyline(points, colour, width);
    }
};

}  // namespace kv::ui
