/*
 * Checks whether a window's title strip is reachable on any work area and, if not, moves it onto
 * the nearest area. Reachability needs enough horizontal overlap and full vertical cover of the
 * top strip. The nearest area is the one with the smallest squared gap, and the window is shrunk
 * to that area and clamped inside it. Arithmetic is 64-bit so edges near the int32 limits cannot
 * overflow.
 */
#include "ui/VisibleMonitor.h"

#include <algorithm>

namespace kv::ui {

namespace {

// Length of the overlap of two half-open intervals, 0 when they are disjoint.
int64_t Overlap(int64_t aStart, int64_t aEnd, int64_t bStart, int64_t bEnd) {
    return std::max<int64_t>(0, std::min(aEnd, bEnd) - std::max(aStart, bStart));
}

bool TitleReachable(const Rect& window, const Rect& area) {
    const int64_t titleHeight = std::min<int64_t>(ReachableTitleHeight, window.height);
    const int64_t wide = Overlap(window.left, window.Right(), area.left, area.Right());
    const int64_t high = Overlap(window.top, int64_t{window.top} + titleHeight, area.top, area.Bottom());
    // Needs 100 pixels of overlap, or the whole width for narrower windows; a zero-height window
    // is never reachable.
    return wide >= std::min<int64_t>(ReachableTitleWidth, window.width) && high >= titleHeight && titleHeight > 0;
}

// Squared gap between two rectangles, 0 when they overlap.
int64_t Gap(const Rect& a, const Rect& b) {
    const int64_t dx = std::max<int64_t>({0, int64_t{b.left} - a.Right(), int64_t{a.left} - b.Right()});
    const int64_t dy = std::max<int64_t>({0, int64_t{b.top} - a.Bottom(), int64_t{a.top} - b.Bottom()});
    // Example: a spanning x 0..100 and b starting at 150, with the rows overlapping, gives dx 50,
    // dy 0 and a result of 2500.
    return dx * dx + dy * dy;
}

int32_t PlaceWithin(int32_t start, int32_t length, int32_t areaStart, int32_t areaLength) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(start, areaStart, std::max<int64_t>(areaStart, int64_t{areaStart} + areaLength - length)));
}

}  // namespace

Rect KeepOnVisibleMonitor(const Rect& window, std::span<const Rect> workAreas) {
    if (workAreas.empty()) return window;
    for (const Rect& area : workAreas)
        if (TitleReachable(window, area)) return window;
    const Rect* nearest = &workAreas.front();
    for (const Rect& area : workAreas)
        if (Gap(window, area) < Gap(window, *nearest)) nearest = &area;
    Rect moved = window;
    moved.width = std::min(window.width, nearest->width);
    moved.height = std::min(window.height, nearest->height);
    moved.left = PlaceWithin(window.left, moved.width, nearest->left, nearest->width);
    moved.top = PlaceWithin(window.top, moved.height, nearest->top, nearest->height);
    return moved;
}

}  // namespace kv::ui
