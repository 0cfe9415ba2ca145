#include "motion/LiveView.h"

#include "motion/MonitoredAreaCodec.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kv {

namespace {

// Moves polygons that reach beyond the right or bottom edge back inside the picture, as far
// as that is possible without crossing the left or top edge.
std::vector<Vertex> FitInside(std::vector<Vertex> vertices, int32_t width, int32_t height) {
    int32_t minX = std::numeric_limits<int32_t>::max(), minY = minX;
    int32_t maxX = std::numeric_limits<int32_t>::min(), maxY = maxX;
    for (const Vertex& v : vertices) {
        if (v.x == PolygonSeparatorX) continue;
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    const int64_t dx = maxX > width ? std::max<int64_t>(int64_t{width} - maxX, -int64_t{std::max(minX, 0)}) : 0;
    const int64_t dy = maxY > height ? std::max<int64_t>(int64_t{height} - maxY, -int64_t{std::max(minY, 0)}) : 0;
    if (dx == 0 && dy == 0) return vertices;
    for (Vertex& v : vertices) {
        if (v.x == PolygonSeparatorX) continue;
        v.x = static_cast<int32_t>(v.x + dx);
        v.y = static_cast<int32_t>(v.y + dy);
    }
    return vertices;
}

}  // namespace

const MonitoredArea& LiveView::Area() const {
    const int32_t width = picture_.Width(), height = picture_.Height();
    if (areaStale_ || width != areaWidth_ || height != areaHeight_) {
        try {
            area_ = MonitoredArea::Rasterize(FitInside(polygons_, width, height), width, height);
        } catch (const std::invalid_argument&) {
            area_ = MonitoredArea();
        }
        areaWidth_ = width;
        areaHeight_ = height;
        areaStale_ = false;
    }
    return area_;
}

void LiveView::SetPolygons(std::vector<Vertex> polygons) {
    polygons_ = std::move(polygons);
    areaStale_ = true;
}

void LiveView::AddPolygon(const std::vector<Vertex>& polygon, bool addToArea) {
    if (!addToArea) polygons_.clear();
    if (!polygons_.empty()) polygons_.push_back({PolygonSeparatorX, 0});
    polygons_.insert(polygons_.end(), polygon.begin(), polygon.end());
    areaStale_ = true;
}

void LiveView::WriteArea(std::ostream& out) const { WriteMonitoredArea(out, Area()); }

bool LiveView::ReadArea(std::istream& in) {
    const auto area = ReadMonitoredArea(in);
    if (!area) return false;
    SetPolygons(area->Vertices());
    return true;
}

}  // namespace kv
