#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

struct Vertex {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Vertex&, const Vertex&) = default;
};

// In a flat vertex list, consecutive polygons are separated by a vertex with this x.
inline constexpr int32_t PolygonSeparatorX = 0xFFFFF;

// Vertices further out than this, in either direction, are refused: it keeps every crossing
// computation inside 64-bit integers. Real areas lie on or near the picture.
inline constexpr int32_t MaxAreaCoordinate = int32_t{1} << 30;

// Splits a flat vertex list at its separator vertices; empty polygons are dropped.
std::vector<std::vector<Vertex>> SplitPolygons(const std::vector<Vertex>& vertices);
std::vector<Vertex> JoinPolygons(const std::vector<std::vector<Vertex>>& polygons);

// The monitored part of the live picture: the user's polygons (picture coordinates),
// rasterised into a one-bit mask of the picture's size, with the inclusive bounding rectangle.
class MonitoredArea {
public:
    MonitoredArea() = default;

    // Even-odd scanline fill of each polygon into one mask (their union). The area is
    // present only when at least one pixel is set; otherwise the rectangle is cleared.
    // The work is bounded by the picture: rows are filled by whole spans, and polygons whose
    // edges would cross more rows in all than the picture has pixels (plus a small allowance)
    // are refused with std::invalid_argument, as are vertices beyond MaxAreaCoordinate.
    static MonitoredArea Rasterize(std::vector<Vertex> vertices, int32_t width, int32_t height);

    bool Present() const { return present_; }
    int32_t X1() const { return x1_; }
    int32_t Y1() const { return y1_; }
    int32_t X2() const { return x2_; }
    int32_t Y2() const { return y2_; }
    int32_t MaskWidth() const { return width_; }
    int32_t MaskHeight() const { return height_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }

    bool Contains(int32_t x, int32_t y) const;
    // One bit per pixel, least significant bit first, rows of MaskRowBytes() bytes.
    const uint8_t* MaskRow(int32_t y) const { return mask_.data() + static_cast<std::size_t>(y) * MaskRowBytes(); }
    std::size_t MaskRowBytes() const { return (static_cast<std::size_t>(width_) + 7) / 8; }

    void Clear();

    friend bool operator==(const MonitoredArea&, const MonitoredArea&) = default;

private:
    void FillRows(const std::vector<std::vector<Vertex>>& polygons);
    void FillSpan(int32_t y, int32_t from, int32_t to);

    std::vector<Vertex> vertices_;
    bool present_ = false;
    int32_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int32_t width_ = 0, height_ = 0;
    std::vector<uint8_t> mask_;
};

}  // namespace kv
