#include "motion/MonitoredArea.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kv {

namespace {

// Edge crossings allowed beyond one per pixel, so that small pictures still take any area a
// person could draw.
constexpr int64_t CrossingAllowance = int64_t{1} << 16;

struct Edge {
    int64_t xa, ya, xb, yb;  // (xa, ya) is the upper end: ya < yb
    std::size_t polygon;
};

struct Crossing {
    std::size_t polygon;
    int64_t x;
    friend bool operator<(const Crossing& a, const Crossing& b) {
        return a.polygon != b.polygon ? a.polygon < b.polygon : a.x < b.x;
    }
};

struct Span {
    int32_t from, to;  // pixels from..to-1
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

int64_t CrossingAt(const Edge& e, int64_t y) {
    return e.xa + RoundHalfTowardZero((y - e.ya) * (e.xb - e.xa), e.yb - e.ya);
}

// The edges that cross at least one row of the picture, ordered by their first such row.
std::vector<Edge> RowCrossingEdges(const std::vector<std::vector<Vertex>>& polygons, int32_t height) {
    std::vector<Edge> edges;
    for (std::size_t p = 0; p < polygons.size(); ++p) {
        const std::vector<Vertex>& polygon = polygons[p];
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vertex& a = polygon[i];
            const Vertex& b = polygon[(i + 1) % polygon.size()];
            if (a.y == b.y) continue;
            Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y, p} : Edge{b.x, b.y, a.x, a.y, p};
            if (e.yb > 0 && e.ya < height) edges.push_back(e);
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.ya < b.ya; });
    return edges;
}

int64_t FirstRow(const Edge& e) { return std::max<int64_t>(e.ya, 0); }

void CheckWork(const std::vector<Edge>& edges, int32_t width, int32_t height) {
    const int64_t budget = int64_t{width} * height + CrossingAllowance;
    int64_t crossings = 0;
    for (const Edge& e : edges) {
        crossings += std::min<int64_t>(e.yb, height) - FirstRow(e);
        if (crossings > budget) throw std::invalid_argument("Monitored area has too many edges for its picture");
    }
}

// Pairs each polygon's sorted crossings into spans clipped to the picture, then merges the
// spans of all polygons, so that overlapping polygons fill each pixel once.
void SpansOf(const std::vector<Crossing>& crossings, int32_t width, std::vector<Span>& spans) {
    spans.clear();
    for (std::size_t i = 0; i + 1 < crossings.size();) {
        if (crossings[i].polygon != crossings[i + 1].polygon) {
            ++i;
            continue;
        }
        const int64_t from = std::max<int64_t>(crossings[i].x, 0);
        const int64_t to = std::min<int64_t>(crossings[i + 1].x, width);
        if (from < to) spans.push_back({static_cast<int32_t>(from), static_cast<int32_t>(to)});
        i += 2;
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    std::size_t merged = 0;
    for (const Span& span : spans) {
        if (merged > 0 && span.from <= spans[merged - 1].to)
            spans[merged - 1].to = std::max(spans[merged - 1].to, span.to);
        else
            spans[merged++] = span;
    }
    spans.resize(merged);
}

void CheckRange(const std::vector<Vertex>& vertices) {
    for (const Vertex& v : vertices) {
        if (IsSeparator(v)) continue;
        if (v.x < -MaxAreaCoordinate || v.x > MaxAreaCoordinate || v.y < -MaxAreaCoordinate ||
            v.y > MaxAreaCoordinate)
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
    area.FillRows(SplitPolygons(area.vertices_));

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

// Even-odd scanline fill of all polygons at once, row by row, over the edges that cross the
// row. Crossings of one polygon are taken in pairs after sorting by x; edges that cross at
// the same x would be ordered by slope, which cannot change the pixels a pair spans.
void MonitoredArea::FillRows(const std::vector<std::vector<Vertex>>& polygons) {
    const std::vector<Edge> edges = RowCrossingEdges(polygons, height_);
    CheckWork(edges, width_, height_);
    std::vector<Edge> active;
    std::vector<Crossing> crossings;
    std::vector<Span> spans;
    std::size_t next = 0;
    for (int64_t y = 0; y < height_;) {
        if (active.empty()) {
            if (next == edges.size()) return;
            y = std::max(y, FirstRow(edges[next]));
        }
        for (; next < edges.size() && FirstRow(edges[next]) <= y; ++next) active.push_back(edges[next]);
        crossings.clear();
        for (const Edge& e : active) crossings.push_back({e.polygon, CrossingAt(e, y)});
        std::sort(crossings.begin(), crossings.end());
        SpansOf(crossings, width_, spans);
        for (const Span& span : spans) FillSpan(static_cast<int32_t>(y), span.from, span.to);
        ++y;
        std::erase_if(active, [y](const Edge& e) { return e.yb <= y; });
    }
}

// Sets the pixels from..to-1 of row y (0 <= from < to <= width): whole bytes at once.
void MonitoredArea::FillSpan(int32_t y, int32_t from, int32_t to) {
    uint8_t* row = mask_.data() + static_cast<std::size_t>(y) * MaskRowBytes();
    const int32_t firstByte = from >> 3, lastByte = (to - 1) >> 3;
    const auto bitsFrom = [](int32_t bit) { return static_cast<uint8_t>(0xFFu << bit); };
    const auto bitsBelow = [](int32_t bit) { return static_cast<uint8_t>(0xFFu >> (7 - bit)); };
    if (firstByte == lastByte) {
        row[firstByte] |= static_cast<uint8_t>(bitsFrom(from & 7) & bitsBelow((to - 1) & 7));
        return;
    }
    row[firstByte] |= bitsFrom(from & 7);
    std::fill(row + firstByte + 1, row + lastByte, uint8_t{0xFF});
    row[lastByte] |= bitsBelow((to - 1) & 7);
}

bool MonitoredArea::Contains(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return (MaskRow(y)[x >> 3] >> (x & 7)) & 1u;
}

void MonitoredArea::Clear() { *this = MonitoredArea(); }

}  // namespace kv
