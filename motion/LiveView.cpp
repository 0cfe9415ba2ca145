/*
 * Keeps LiveView's monitored area as a lazily rebuilt cache. Every polygon edit only marks the
 * cached MonitoredArea stale. Area() rasterises the clipped polygons again when the cache is stale
 * or the picture's size differs from the size it was built for.
 */
#include "motion/LiveView.h"

#include "motion/AreaClipping.h"
#include "motion/MonitoredAreaCodec.h"

#include <stdexcept>

namespace kv {

const MonitoredArea& LiveView::Area() const {
    const int32_t width = picture_.Width(), height = picture_.Height();
    if (areaStale_ || width != areaWidth_ || height != areaHeight_) {
        try {
            // Too many edges or out-of-range vertices make Rasterize throw; an empty area is
            // cached instead, so callers of Area never see the exception.
            area_ = MonitoredArea::Rasterize(ClipPolygonsToPicture(polygons_, width, height), width, height);
        } catch (const std::invalid_argument&) {
            area_ = MonitoredArea();
        }
        // The size is recorded so that a later picture of another size triggers a rebuild.
        areaWidth_ = width;
        areaHeight_ = height;
        areaStale_ = false;
    }
    return area_;
}

bool LiveView::ClipAreaToPicture() {
    if (picture_.Empty() || polygons_.empty()) return false;
    std::vector<Vertex> clipped = ClipPolygonsToPicture(polygons_, picture_.Width(), picture_.Height());
    // Unchanged polygons return false and leave the cache valid.
    if (clipped == polygons_) return false;
    SetPolygons(std::move(clipped));
    return true;
}

void LiveView::SetPolygons(std::vector<Vertex> polygons) {
    polygons_ = std::move(polygons);
    areaStale_ = true;
}

void LiveView::AddPolygon(const std::vector<Vertex>& polygon, bool addToArea) {
    if (!addToArea) polygons_.clear();
    // A separator goes only between polygons, so the first polygon never starts with one.
    if (!polygons_.empty()) polygons_.push_back({PolygonSeparatorX, 0});
    polygons_.insert(polygons_.end(), polygon.begin(), polygon.end());
    areaStale_ = true;
}

void LiveView::WriteArea(std::ostream& out) const { WriteMonitoredArea(out, Area()); }

bool LiveView::ReadArea(std::istream& in) {
    const auto area = ReadMonitoredArea(in);
    if (!area) return false;
    // Only the vertices are kept; the next Area() rasterises them at the current picture's size,
    // not the stored one.
    SetPolygons(area->Vertices());
    return true;
}

}  // namespace kv
