#pragma once

#include "core/LevelHistory.h"
#include "texts/Language.h"
#include "ui/Canvas.h"

#include <cstdint>
#include <optional>

namespace kv {

namespace graph_colours {
inline constexpr ui::Colour Plot = ui::Colour::White();
inline constexpr ui::Colour Frame = ui::Colour::Rgb(160, 160, 160);
inline constexpr ui::Colour Level = ui::Colour::Rgb(0, 140, 0);
inline constexpr ui::Colour Share = ui::Colour::Rgb(0, 90, 200);
// The largest region's share, and the visitor size as a dashed line.
inline constexpr ui::Colour Region = ui::Colour::Rgb(0, 170, 190);
inline constexpr ui::Colour Threshold = ui::Colour::Rgb(220, 0, 0);
inline constexpr ui::Colour Trigger = ui::Colour::Rgb(255, 150, 0);
inline constexpr ui::Colour Shot = ui::Colour::Rgb(140, 0, 160);
inline constexpr ui::Colour Disarm = ui::Colour::Rgb(90, 90, 90);
inline constexpr ui::Colour Caption = ui::Colour::Rgb(60, 60, 60);
}  // namespace graph_colours

// Where the graph's parts lie in a box of a given size, and the scale: the plot spans the
// last spanMs up to now from left to right, and 0 .. top from bottom to top.
struct LevelGraphLayout {
    ui::Rect caption;  // the strip above the plot: a click switches the time span
    ui::Rect plot;
    double top = 0.01;
    uint32_t now = 0;
    uint32_t spanMs = 0;

    int32_t YOf(double level) const;
    double LevelAt(int32_t y) const;
    // The column of a tick; none for ticks outside the span.
    std::optional<int32_t> XOf(uint32_t tick) const;
};

// The level graph's view and what the mouse does to it: the time span (two minutes, or on a
// click on the caption, thirty), and dragging the threshold line, during which the scale
// stands still. Drawing is a function of the history, this view, the threshold (and the visitor
// size, when that rule is on) and the size.
class LevelGraph {
public:
    static constexpr uint32_t ShortSpanMs = 2 * 60 * 1000;
    static constexpr uint32_t LongSpanMs = 30 * 60 * 1000;
    // How far from the threshold line a press still takes it.
    static constexpr int32_t GrabDistance = 4;

    uint32_t SpanMs() const { return spanMs_; }
    bool Dragging() const { return dragTop_.has_value(); }

    // The scale has room for the threshold and the visitor size, each in its lower half.
    LevelGraphLayout Layout(const LevelHistory& history, uint32_t now, double threshold, ui::Size size,
                            std::optional<double> visitorSize = std::nullopt) const;
    // Draws and keeps the layout for the mouse: the levels, where the data has them the changed
    // share and the largest region's share, the threshold line and the visitor size's line.
    void Paint(const LevelHistory& history, uint32_t now, double threshold, Language language, ui::Size size,
               ui::Canvas& canvas, std::optional<double> visitorSize = std::nullopt);

    // True when the press switched the span (repaint); a press on the threshold line starts a drag.
    bool MouseDown(ui::Point at, double threshold);
    // While dragging: the threshold at the mouse.
    std::optional<double> MouseMove(ui::Point at, bool leftButtonDown) const;
    void MouseUp() { dragTop_.reset(); }

private:
    uint32_t spanMs_ = ShortSpanMs;
    std::optional<double> dragTop_;
    LevelGraphLayout painted_;
};

// The left edge of a mark markWidth wide that points at a level on a bar spanning 0 .. 10 %.
int32_t PeakMarkLeft(const ui::Rect& bar, double level, int32_t markWidth);

// The scale's top for the highest value shown: the next of 1, 2, 5, 10, 20, 50, 100 %.
double GraphScaleTop(double highest);

}  // namespace kv
