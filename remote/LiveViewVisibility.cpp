/*
 * Geometry for judging and placing around the live picture, where a rectangle counts as empty when
 * right ≤ left or bottom ≤ top. JudgeLiveView works through a gathered scene in a fixed order of
 * checks. PlaceBeside picks a spot for a window next to the live-view window within a work area.
 */
#include "remote/LiveViewVisibility.h"

#include "texts/Texts.h"

#include <algorithm>
#include <array>

namespace kv {
namespace {

bool Empty(const ScreenRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The sorted edges within [from, to), from included.
std::vector<int32_t> EdgesWithin(int32_t from, int32_t to, const std::vector<int32_t>& edges) {
    // from is always kept, so a rectangle lying inside one monitor still gets its corner checked.
    // From 0 to 100 with edges {0, 50, 50, 100} gives {0, 50}.
    std::vector<int32_t> inside{from};
    for (const int32_t e : edges)
        if (from < e && e < to) inside.push_back(e);
    std::sort(inside.begin(), inside.end());
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    return inside;
}

bool OnSomeMonitor(platform::ScreenPoint point, const std::vector<ScreenRect>& monitors) {
    return std::any_of(monitors.begin(), monitors.end(), [&](const ScreenRect& m) { return m.Contains(point); });
}

ScreenRect At(const ScreenRect& size, int32_t left, int32_t top) {
    return {left, top, left + size.Width(), top + size.Height()};
}

// Shifts a position so that the extent lies within [low, high) as far as it can; a longer one
// starts at low.
int32_t Within(int32_t position, int32_t extent, int32_t low, int32_t high) {
    // Position 900 with extent 200 in [0, 1000) gives 800; with extent 1200 it gives 0.
    return std::max(low, std::min(position, high - extent));
}

ScreenRect KeptInside(const ScreenRect& r, const ScreenRect& area) {
    return At(r, Within(r.left, r.Width(), area.left, area.right), Within(r.top, r.Height(), area.top, area.bottom));
}

bool Inside(const ScreenRect& r, const ScreenRect& area) {
    return area.left <= r.left && area.top <= r.top && r.right <= area.right && r.bottom <= area.bottom;
}

}  // namespace

bool Overlap(const ScreenRect& a, const ScreenRect& b) { return !Empty(Intersection(a, b)); }

ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
    const ScreenRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)};
    // No overlap gives the default rectangle rather than a reversed one.
    return Empty(r) ? ScreenRect{} : r;
}

int64_t OverlapArea(const ScreenRect& a, const ScreenRect& b) {
    const ScreenRect r = Intersection(a, b);
    // The product is 64-bit, so width times height of large rectangles cannot overflow.
    return static_cast<int64_t>(r.Width()) * r.Height();
}

// The monitors' edges cut the rectangle into cells that each lie wholly on a monitor or wholly
// off all of them; a cell's top-left pixel tells which.
bool FullyOnMonitors(const ScreenRect& rect, const std::vector<ScreenRect>& monitors) {
    if (Empty(rect)) return false;
    std::vector<int32_t> xs, ys;
    for (const ScreenRect& m : monitors) {
        xs.insert(xs.end(), {m.left, m.right});
        ys.insert(ys.end(), {m.top, m.bottom});
    }
    // For rect [0, 3000) × [0, 1000) over monitors [0, 1920) and [1920, 3840), both [0, 1080), the
    // points checked are (0, 0) and (1920, 0). Both lie on a monitor, so the result is true.
    for (const int32_t x : EdgesWithin(rect.left, rect.right, xs))
        for (const int32_t y : EdgesWithin(rect.top, rect.bottom, ys))
            if (!OnSomeMonitor({x, y}, monitors)) return false;
    return true;
}

LiveViewVerdict JudgeLiveView(const LiveViewScene& scene) {
    using enum LiveViewVisibility;
    // The checks run in order and the first that fails decides: minimised, then too small, then
    // clipped or off the monitors, then covered.
    if (scene.minimised) return {Minimised, {}};
    const ScreenRect& shown = scene.pictureShown;
    if (shown.Width() < MinimumLivePictureWidth || shown.Height() < MinimumLivePictureHeight) return {TooSmall, {}};
    // A shown part that differs from the picture means an ancestor window clips it.
    if (shown != scene.picture || !FullyOnMonitors(shown, scene.monitors)) return {OffScreen, {}};
    // The first listed window that is visible and overlapping is the one whose title is reported.
    for (const WindowAbove& above : scene.windowsAbove)
        if (above.visible && Overlap(above.rect, shown)) return {Covered, above.title};
    return {};
}

std::string LiveViewVerdictText(const LiveViewVerdict& verdict, Language language) {
    using enum LiveViewVisibility;
    switch (verdict.visibility) {
        case Visible: return {};
        case Covered: return WithValue(Text(TextId::LiveViewCovered, language), verdict.coveredBy);
        case OffScreen: return Text(TextId::LiveViewOffScreen, language);
        case TooSmall: return Text(TextId::LiveViewTooSmall, language);
        case Minimised: return Text(TextId::LiveViewMinimised, language);
        case NoPicture: return Text(TextId::LiveViewNoPicture, language);
    }
    // Reached only by a value outside the enumerators.
    return {};
}

ScreenRect PlaceBeside(const ScreenRect& window, const ScreenRect& liveView, const ScreenRect& workArea) {
    const int32_t w = window.Width(), h = window.Height();
    // Side places keep the live view's top and below or above places keep its left, each shifted
    // so the window fits the work area.
    const int32_t besideTop = Within(liveView.top, h, workArea.top, workArea.bottom);
    const int32_t aboveLeft = Within(liveView.left, w, workArea.left, workArea.right);
    const std::array<ScreenRect, 4> places{
        At(window, liveView.right, besideTop),      // right
        At(window, liveView.left - w, besideTop),   // left
        At(window, aboveLeft, liveView.bottom),     // below
        At(window, aboveLeft, liveView.top - h),    // above
    };
    // Right, left, below, above are tried in turn, and the first fully inside the work area and
    // clear of the live view wins. For example, a live view [0, 800) × [0, 600) and a 300×200
    // window in work area [0, 1920) × [0, 1040) get the right place at (800, 0).
    for (const ScreenRect& place : places)
        if (Inside(place, workArea) && !Overlap(place, liveView)) return place;
    // Otherwise each place is pushed inside the work area, and the one covering the least of the
    // live view wins, with ties keeping the earlier place.
    ScreenRect best = KeptInside(places[0], workArea);
    for (const ScreenRect& place : places) {
        const ScreenRect kept = KeptInside(place, workArea);
        if (OverlapArea(kept, liveView) < OverlapArea(best, liveView)) best = kept;
    }
    return best;
}

}  // namespace kv
