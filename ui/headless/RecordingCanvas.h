#pragma once

#include "ui/Canvas.h"

#include <string>
#include <vector>

namespace kv::ui {

// A canvas that keeps what is drawn on it, for tests to look at; text is measured as the
// headless backend measures it.
class RecordingCanvas : public Canvas {
public:
    enum class Kind { Fill, Polyline, Text, Tint, Picture };
    struct Operation {
        Operation(Kind k, Colour c) : kind(k), colour(c) {}
        Kind kind;
        Colour colour;
        Rect rect;                  // Fill, Tint, Picture
        std::vector<Point> points;  // Polyline
        int32_t width = 0;          // Polyline; Tint: the alpha
        Point at;                   // Text
        std::string text;           // Text
        const Picture* mask = nullptr;  // Tint
        Size pictureSize;               // Picture: the size of the picture drawn
    };

    void FillRect(const Rect& rect, Colour colour) override;
    void Polyline(std::span<const Point> points, Colour colour, int32_t width) override;
    void Text(Point at, const std::string& text, const Font& font) override;
    Size MeasureText(const std::string& text, const Font& font) override;
    void TintMask(const Rect& rect, const Picture& mask, Colour colour, uint8_t alpha) override;
    void DrawPicture(const Rect& rect, const Picture& picture) override;

    const std::vector<Operation>& Operations() const { return operations_; }
    // The operations drawn in that colour.
    std::vector<Operation> InColour(Colour colour) const;
    // The operations of that kind.
    std::vector<Operation> OfKind(Kind kind) const;
    // The first text operation holding the text, or nullptr.
    const Operation* FindText(const std::string& part) const;

private:
    std::vector<Operation> operations_;
};

}  // namespace kv::ui
