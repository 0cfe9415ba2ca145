#include "motion/MonitoredArea.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kv {

namespace {

// Vertices further out than this are refused, which keeps every crossing computation
// inside 64-bit integers. Real areas lie on or near the picture.
constexpr int64_t MaxCoordinate = int64_t{1} << 30;

struct Edge {
    int64_t xa, ya, xb, yb;  // (xa, ya) is the upper end: ya < yb
};

bool IsSeparator(const Vertex& v) { return v.x == PolygonSeparatorX; }

// num / den (den > 0) rounded to the nearest integer, exact halves toward zero.
int64_t RoundHalfTowardZero(int64_t num, int64_t den) {
    int64_t quotient = num / den;
    int64_t remainder = num % den;
    if (remainder < 0) {
        quotient -= 1;
        remainder += den;
    }
    const int64_t twice = 2 * remainder;
    if (twice > den || (twice == den && num < 0)) ++quotient;
    return quotient;
}

std::vector<Edge> EdgesOf(const std::vector<Vertex>& polygon) {
    std::vector<Edge> edges;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        if (a.y == b.y) continue;
        if (a.y < b.y)
            edges.push_back({a.x, a.y, b.x, b.y});
        else
            edges.push_back({b.x, b.y, a.x, a.y});
    }
    return edges;
}

void CheckRange(const std::vector<Vertex>& vertices) {
    for (const Vertex& v : vertices) {
        if (IsSeparator(v)) continue;
        if (v.x < -MaxCoordinate || v.x > MaxCoordinate || v.y < -MaxCoordinate || v.y > MaxCoordinate)
            throw std::invalid_argument("Monitored area vertex out of range");
    }
}

}  // namespace

std::vector<std::vector<Vertex>> SplitPolygons(const std::vector<Vertex>& vertices) {
    std::vector<std::vector<Vertex>> polygons(1);
    for (const Vertex& v : vertices) {
        if (IsSeparator(v))
            polygons.emplace_back();
        else
            polygons.back().push_back(v);
    }
    std::erase_if(polygons, [](const auto& p) { return p.empty(); });
    return polygons;
}

std::vector<Vertex> JoinPolygons(const std::vector<std::vector<Vertex>>& polygons) {
    std::vector<Vertex> vertices;
    for (const auto& polygon : polygons) {
        if (polygon.empty()) continue;
        if (!vertices.empty()) vertices.push_back({PolygonSeparatorX, 0});
        vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    }
    return vertices;
}

MonitoredArea MonitoredArea::Rasterize(std::vector<Vertex> vertices, int32_t width, int32_t height) {
    if (width < 0 || height < 0) throw std::invalid_argument("Monitored area size must not be negative");
    CheckRange(vertices);
    MonitoredArea area;
    area.width_ = width;
    area.height_ = height;
    area.mask_.assign(area.MaskRowBytes() * static_cast<std::size_t>(height), 0);
    area.vertices_ = std::move(vertices);
    for (const auto& polygon : SplitPolygons(area.vertices_)) area.FillPolygon(polygon);

    area.present_ = std::any_of(area.mask_.begin(), area.mask_.end(), [](uint8_t b) { return b != 0; });
    if (!area.present_) return area;

    int64_t minX = std::numeric_limits<int64_t>::max(), maxX = std::numeric_limits<int64_t>::min();
    int64_t minY = minX, maxY = maxX;
    for (const Vertex& v : area.vertices_) {
        if (IsSeparator(v)) continue;
        minX = std::min<int64_t>(minX, v.x);
        maxX = std::max<int64_t>(maxX, v.x);
        minY = std::min<int64_t>(minY, v.y);
        maxY = std::max<int64_t>(maxY, v.y);
    }
    auto clamp = [](int64_t value, int32_t size) { return static_cast<int32_t>(std::clamp<int64_t>(value, 0, size - 1)); };
    area.x1_ = clamp(minX, width);
    area.x2_ = clamp(maxX - 1, width);
    area.y1_ = clamp(minY, height);
    area.y2_ = clamp(maxY - 1, height);
    return area;
}

// Even-odd scanline fill. Crossings are taken in pairs after sorting by x; edges that cross
// at the same x would be ordered by slope, which cannot change the pixels a pair spans.
void MonitoredArea::FillPolygon(const std::vector<Vertex>& polygon) {
    const std::vector<Edge> edges = EdgesOf(polygon);
    if (edges.empty() || height_ == 0) return;
    int64_t top = edges.front().ya, bottom = edges.front().yb;
    for (const Edge& e : edges) {
        top = std::min(top, e.ya);
        bottom = std::max(bottom, e.yb);
    }
    const int64_t first = std::max<int64_t>(top, 0);
    const int64_t last = std::min<int64_t>(bottom - 1, height_ - 1);

    std::vector<int64_t> crossings;
    for (int64_t y = first; y <= last; ++y) {
        crossings.clear();
        for (const Edge& e : edges) {
            if (y < e.ya || y >= e.yb) continue;
            crossings.push_back(e.xa + RoundHalfTowardZero((y - e.ya) * (e.xb - e.xa), e.yb - e.ya));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            SetSpan(static_cast<int32_t>(y), crossings[i], crossings[i + 1]);
    }
}

// Sets the pixels from..to-1 of row y that lie inside the picture.
void MonitoredArea::SetSpan(int32_t y, int64_t from, int64_t to) {
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, width_);
    uint8_t* row = mask_.data() + static_cast<std::size_t>(y) * MaskRowBytes();
    for (int64_t x = from; x < to; ++x) row[x >> 3] |= static_cast<uint8_t>(1u << (x & 7));
}

bool MonitoredArea::Contains(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return (MaskRow(y)[x >> 3] >> (x & 7)) & 1u;
}

void MonitoredArea::Clear() { *this = MonitoredArea(); }

}  // namespace kv
