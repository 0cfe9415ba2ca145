/*
 * Draws the level graph (levels, changed share, largest region's share, marks, threshold and
 * visitor-size lines) over a time span, and turns mouse presses and moves into a span switch or a
 * dragged threshold. Layout derives the plot rectangles and the scale from the history and the
 * threshold; Paint draws from that layout and keeps it in painted_. MouseDown, MouseMove and
 * MouseUp then use painted_ rather than a fresh layout. While a drag is on, dragTop_ holds the
 * scale fixed, so the line follows the mouse instead of the scale shifting under it.
 */
#include "app/LevelGraph.h"

#include "texts/Texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kv {

namespace {

constexpr int32_t CaptionHeight = 15;
constexpr int32_t ScaleWidth = 34;
constexpr int32_t Gap = 3;
constexpr int32_t Dash = 4;  // the visitor size's line: dashes and gaps this long

const ui::Font CaptionFont{"Tahoma", 11, false, graph_colours::Caption};

std::string PercentLabel(double fraction) {
    char text[16];
    // %g drops trailing zeros, so a top of 0.05 is labelled "5 %" and 0.1 is labelled "10 %".
    std::snprintf(text, sizeof text, "%g %%", fraction * 100);
    return text;
}

// The highest value in the span, of the level, the changed share and the region's share.
double HighestInSpan(const LevelHistory& history, uint32_t now, uint32_t spanMs) {
    double highest = 0;
    // Walks from the newest sample back and stops at the first one older than the span, so it
    // relies on the history being in tick order. The unsigned now - tick keeps working across a
    // wrap of the tick counter.
    for (std::size_t i = history.Size(); i-- > 0;) {
        const LevelSample& s = history.Sample(i);
        if (now - s.tick > spanMs) break;
        highest = std::max({highest, static_cast<double>(s.level), s.hasShare ? static_cast<double>(s.share) : 0.0,
                            s.hasRegion ? static_cast<double>(s.region) : 0.0});
    }
    return highest;
}

// A level across the plot as a dashed line.
void DashedLine(ui::Canvas& canvas, const ui::Rect& plot, int32_t y, ui::Colour colour) {
    // Dashes are Dash long with gaps of Dash, so the step is 8. Each dash is clipped at Right() -
    // 2 so it stays inside the frame.
    for (int32_t x = plot.left + 1; x < plot.Right() - 2; x += 2 * Dash)
        canvas.Line({x, y}, {std::min(x + Dash, plot.Right() - 2), y}, colour);
}

// The oldest sample within the span, found from the newest back.
std::size_t FirstInSpan(const LevelHistory& history, uint32_t now, uint32_t spanMs) {
    // Returns Size() when no sample lies in the span, so the callers' loops then run zero times.
    std::size_t first = history.Size();
    while (first > 0 && now - history.Sample(first - 1).tick <= spanMs) --first;
    return first;
}

// One point per column: the highest value of the samples falling in it, so that a short
// peak stays visible in the long span.
template <typename Value>
std::vector<ui::Point> SeriesPoints(const LevelHistory& history, const LevelGraphLayout& layout, Value value) {
    std::vector<ui::Point> points;
    std::optional<int32_t> column;
    double highest = 0;
    for (std::size_t i = FirstInSpan(history, layout.now, layout.spanMs); i < history.Size(); ++i) {
        const LevelSample& s = history.Sample(i);
        const std::optional<double> v = value(s);
        const std::optional<int32_t> x = layout.XOf(s.tick);
        // Samples without this value, or outside the span, leave no point, and they do not end the
        // current column either.
        if (!v || !x) continue;
        // A sample in the same column as the last point only raises that point's y. For example,
        // values 0.02 then 0.05 in column 40 give one point at YOf(0.05).
        if (column && *x == *column) {
            highest = std::max(highest, *v);
            points.back().y = layout.YOf(highest);
            continue;
        }
        column = x;
        highest = *v;
        points.push_back({*x, layout.YOf(highest)});
    }
    return points;
}

ui::Colour MarkColour(GraphMark mark) {
    switch (mark) {
        case GraphMark::Trigger: return graph_colours::Trigger;
        case GraphMark::Shot: return graph_colours::Shot;
        case GraphMark::Disarm: break;
    }
    return graph_colours::Disarm;
}

}  // namespace

int32_t PeakMarkLeft(const ui::Rect& bar, double level, int32_t markWidth) {
    // The bar spans 0 .. 0.1. For example, with a width of 151, a level of 0.05 and a mark 5 wide:
    // share 0.5 gives 75, so the left edge is bar.left + 73.
    const double share = std::clamp(level / 0.1, 0.0, 1.0);
    return bar.left + static_cast<int32_t>(std::lround(share * (bar.width - 1))) - markWidth / 2;
}

double GraphScaleTop(double highest) {
    for (const double top : {0.01, 0.02, 0.05, 0.1, 0.2, 0.5})
        if (highest <= top) return top;
    // Anything above 0.5 gets the full 100 % scale. For example, 0.03 gets 0.05.
    return 1.0;
}

int32_t LevelGraphLayout::YOf(double level) const {
    // Levels above top are drawn at the top row, not outside the plot. For example, with height
    // 101 and top 0.1, a level of 0.05 lies 50 pixels above the bottom row.
    const double share = std::clamp(level / top, 0.0, 1.0);
    return plot.Bottom() - 1 - static_cast<int32_t>(std::lround(share * (plot.height - 1)));
}

double LevelGraphLayout::LevelAt(int32_t y) const {
    // Guards against dividing by zero. A y above the plot yields a level above top; a y below the
    // plot yields 0.
    if (plot.height <= 1) return 0;
    return std::max(0.0, static_cast<double>(plot.Bottom() - 1 - y) / (plot.height - 1) * top);
}

std::optional<int32_t> LevelGraphLayout::XOf(uint32_t tick) const {
    const uint32_t age = now - tick;
    // A span of 0 yields no column, which avoids dividing by zero. An age of 0 falls on the
    // rightmost column.
    if (age > spanMs || spanMs == 0) return std::nullopt;
    const double fromLeft = 1.0 - static_cast<double>(age) / spanMs;
    return plot.left + static_cast<int32_t>(std::lround(fromLeft * (plot.width - 1)));
}

LevelGraphLayout LevelGraph::Layout(const LevelHistory& history, uint32_t now, double threshold, ui::Size size,
                                    std::optional<double> visitorSize) const {
    LevelGraphLayout layout;
    // The caption strip lies over the plot's columns only; the ScaleWidth strip to its left
    // carries the scale's labels.
    layout.caption = {ScaleWidth, 0, std::max(0, size.width - ScaleWidth - Gap), CaptionHeight};
    layout.plot = {ScaleWidth, CaptionHeight, std::max(2, size.width - ScaleWidth - Gap),
                   std::max(2, size.height - CaptionHeight - Gap)};
    layout.now = now;
    layout.spanMs = spanMs_;
    // The threshold (and the visitor size) stays in the lower half; a level far above it is cut
    // at the top rather than squeezing the levels near the threshold into a few pixels.
    const double line = std::max(threshold, visitorSize.value_or(0));
    const double highest = std::min(HighestInSpan(history, now, spanMs_), line * 4);
    // Example: threshold 0.02 and highest in span 0.3. The highest is capped at 0.08, the max with
    // 0.04 is 0.08, and the scale top is 0.1. With threshold and visitor size both 0, the cap
    // makes highest 0 and the top 0.01.
    layout.top = dragTop_ ? *dragTop_ : GraphScaleTop(std::max(line * 2, highest));
    return layout;
}

void LevelGraph::Paint(const LevelHistory& history, uint32_t now, double threshold, Language language, ui::Size size,
                       ui::Canvas& canvas, std::optional<double> visitorSize) {
    const LevelGraphLayout layout = Layout(history, now, threshold, size, visitorSize);
    // Kept so that the mouse handlers test the rectangles and the scale that are actually on
    // screen.
    painted_ = layout;
    const ui::Rect& plot = layout.plot;

    canvas.FillRect(plot, graph_colours::Plot);
    const ui::Point corners[] = {{plot.left, plot.top},
                                 {plot.Right() - 1, plot.top},
                                 {plot.Right() - 1, plot.Bottom() - 1},
                                 {plot.left, plot.Bottom() - 1},
                                 {plot.left, plot.top}};
    canvas.Polyline(corners, graph_colours::Frame, 1);

    const std::string span =
        Text(spanMs_ == ShortSpanMs ? TextId::GraphLastTwoMinutes : TextId::GraphLastThirtyMinutes, language);
    canvas.Text({layout.caption.left + 2, 1}, span, CaptionFont);
    const std::string hint = Text(TextId::GraphThresholdHint, language);
    const int32_t hintWidth = canvas.MeasureText(hint, CaptionFont).width;
    // The hint is drawn only when it fits beside the span text with 16 pixels to spare.
    if (canvas.MeasureText(span, CaptionFont).width + hintWidth + 16 < layout.caption.width)
        canvas.Text({layout.caption.Right() - hintWidth - 2, 1}, hint, CaptionFont);
    const std::string topLabel = PercentLabel(layout.top);
    canvas.Text({ScaleWidth - Gap - canvas.MeasureText(topLabel, CaptionFont).width, plot.top}, topLabel, CaptionFont);
    canvas.Text({ScaleWidth - Gap - canvas.MeasureText("0", CaptionFont).width, plot.Bottom() - 13}, "0", CaptionFont);

    // Marks are drawn first, so the series and the threshold line lie over them.
    for (std::size_t i = 0; i < history.MarkCount(); ++i) {
        const GraphMarkAt& mark = history.MarkAt(i);
        if (const auto x = layout.XOf(mark.tick))
            canvas.Line({*x, plot.top + 1}, {*x, plot.Bottom() - 2}, MarkColour(mark.mark));
    }
    const auto share = SeriesPoints(history, layout, [](const LevelSample& s) {
        return s.hasShare ? std::optional<double>(s.share) : std::nullopt;
    });
    if (!share.empty()) canvas.Polyline(share, graph_colours::Share, 1);
    const auto region = SeriesPoints(history, layout, [](const LevelSample& s) {
        return s.hasRegion ? std::optional<double>(s.region) : std::nullopt;
    });
    if (!region.empty()) canvas.Polyline(region, graph_colours::Region, 1);
    if (visitorSize) DashedLine(canvas, plot, layout.YOf(*visitorSize), graph_colours::Region);
    const auto level = SeriesPoints(history, layout, [](const LevelSample& s) { return std::optional<double>(s.level); });
    if (!level.empty()) canvas.Polyline(level, graph_colours::Level, 1);
    // The threshold is drawn last and 2 pixels wide, so it stays visible over the level line.
    const int32_t y = layout.YOf(threshold);
    canvas.Line({plot.left + 1, y}, {plot.Right() - 2, y}, graph_colours::Threshold, 2);
}

bool LevelGraph::MouseDown(ui::Point at, double threshold) {
    if (painted_.caption.Contains(at)) {
        spanMs_ = spanMs_ == ShortSpanMs ? LongSpanMs : ShortSpanMs;
        return true;
    }
    // A press near the line freezes the scale at the painted top until MouseUp. The function still
    // returns false, because nothing needs repainting yet.
    if (painted_.plot.Contains(at) && std::abs(at.y - painted_.YOf(threshold)) <= GrabDistance) dragTop_ = painted_.top;
    return false;
}

std::optional<double> LevelGraph::MouseMove(ui::Point at, bool leftButtonDown) const {
    if (!dragTop_ || !leftButtonDown) return std::nullopt;
    // Uses the frozen painted_ layout, so the level a y maps to does not change during the drag.
    return painted_.LevelAt(at.y);
}

}  // namespace kv
