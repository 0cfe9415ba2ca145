#pragma once

#include "ui/Geometry.h"
#include "ui/Style.h"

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

    void Line(Point from, Point to, Colour colour, int32_t width = 1) {
        const Point points[] = {from, to};
        Polyline(points, colour, width);
    }
};

}  // namespace kv::ui
