#include "ui/LiveImageView.h"
#include "ui/Event.h"

#include "motion/MonitoredAreaCodec.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace kv::ui {

namespace {

constexpr int32_t CloseDistance = 6;  // view pixels around the first vertex that close a polygon

// Moves polygons that reach beyond the right or bottom edge back inside the picture, as far
// as that is possible without crossing the left or top edge.
std::vector<Vertex> FitInside(std::vector<Vertex> vertices, Size picture) {
    int32_t minX = std::numeric_limits<int32_t>::max(), minY = minX;
    int32_t maxX = std::numeric_limits<int32_t>::min(), maxY = maxX;
    for (const Vertex& v : vertices) {
        if (v.x == PolygonSeparatorX) continue;
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    const int64_t dx = maxX > picture.width ? std::max<int64_t>(int64_t{picture.width} - maxX, -int64_t{std::max(minX, 0)}) : 0;
    const int64_t dy = maxY > picture.height ? std::max<int64_t>(int64_t{picture.height} - maxY, -int64_t{std::max(minY, 0)}) : 0;
    if (dx == 0 && dy == 0) return vertices;
    for (Vertex& v : vertices) {
        if (v.x == PolygonSeparatorX) continue;
        v.x = static_cast<int32_t>(v.x + dx);
        v.y = static_cast<int32_t>(v.y + dy);
    }
    return vertices;
}

}  // namespace

const MonitoredArea& LiveImageView::Area() const {
    const Picture& p = Displayed();
    const Size size{p.Width(), p.Height()};
    if (areaStale_ || !(size == areaSize_)) {
        try {
            area_ = MonitoredArea::Rasterize(FitInside(polygons_, size), size.width, size.height);
        } catch (const std::invalid_argument&) {
            area_ = MonitoredArea();
        }
        areaSize_ = size;
        areaStale_ = false;
    }
    return area_;
}

void LiveImageView::SetPolygons(std::vector<Vertex> polygons) {
    polygons_ = std::move(polygons);
    drawing_.clear();
    rubberBand_.reset();
    areaStale_ = true;
    Repaint();
}

void LiveImageView::ClearSelection() { SetPolygons({}); }

void LiveImageView::MouseDown(Point at, bool shift) {
    if (!drawing_.empty() && drawing_.size() >= 3 && NearFirstVertex(at)) {
        ClosePolygon();
        return;
    }
    const Point p = ViewToPicture(at);
    const Picture& picture = Displayed();
    AddVertex({std::clamp(p.x, 0, picture.Width()), std::clamp(p.y, 0, picture.Height())}, shift);
}

void LiveImageView::MouseMove(Point at) {
    if (drawing_.empty()) return;
    rubberBand_ = at;
    Repaint();
    Fire(OnSelectionChanging);
}

void LiveImageView::DoubleClick(Point) {
    if (!drawing_.empty()) ClosePolygon();
}

void LiveImageView::KeyPress(char32_t key) {
    Fire(OnKeyPress, key);
}

void LiveImageView::DrawPolygon(const std::vector<Vertex>& vertices, bool addToArea) {
    for (std::size_t i = 0; i < vertices.size(); ++i) AddVertex(vertices[i], i == 0 && addToArea);
    ClosePolygon();
}

void LiveImageView::AddVertex(Vertex v, bool shift) {
    if (drawing_.empty()) addingToArea_ = shift;
    drawing_.push_back(v);
    Repaint();
    Fire(OnSelectionChanging);
}

// A polygon needs three vertices; fewer are dropped without an event.
void LiveImageView::ClosePolygon() {
    std::vector<Vertex> polygon;
    polygon.swap(drawing_);
    rubberBand_.reset();
    if (polygon.size() < 3) {
        Repaint();
        return;
    }
    if (!addingToArea_) polygons_.clear();
    if (!polygons_.empty()) polygons_.push_back({PolygonSeparatorX, 0});
    polygons_.insert(polygons_.end(), polygon.begin(), polygon.end());
    areaStale_ = true;
    Repaint();
    Fire(OnSelectionChange);
}

bool LiveImageView::NearFirstVertex(Point view) const {
    const Point first = PictureToView({drawing_.front().x, drawing_.front().y});
    return std::abs(view.x - first.x) <= CloseDistance && std::abs(view.y - first.y) <= CloseDistance;
}

void LiveImageView::WriteArea(std::ostream& out) const { WriteMonitoredArea(out, Area()); }

bool LiveImageView::ReadArea(std::istream& in) {
    const auto area = ReadMonitoredArea(in);
    if (!area) return false;
    SetPolygons(area->Vertices());
    return true;
}

}  // namespace kv::ui
