#include "motion/MonitoredAreaCodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {

// File layout, version 1. All integers little-endian; i32 signed, u32 unsigned.
//
//   offset  size  field
//   0       8     magic "KVAREA\r\n"
//   8       4     u32 version = 1
//   12      4     i32 picture width  (0 .. MaxSide)
//   16      4     i32 picture height (0 .. MaxSide)
//   20      4     u32 vertex count n (0 .. MaxVertices)
//   24      8n    n vertices, i32 x then i32 y; x = 0xFFFFF with y = 0 separates polygons
//   ..      16    i32 min x, min y, max x, max y of the polygon vertices (0 when none)
//   ..      1     u8 presence flag (0 or 1)
//   ..      16    i32 X1, Y1, X2, Y2 of the mask's inclusive rectangle
//   ..      h*r   the mask, r = (width + 7) / 8 bytes per row, least significant bit first
//
// Reading re-rasterises the polygons and accepts the file only when flag, rectangle and
// mask are exactly what the polygons give, so a damaged file is never applied halfway.

namespace {

constexpr char Magic[8] = {'K', 'V', 'A', 'R', 'E', 'A', '\r', '\n'};
constexpr uint32_t Version = 1;
constexpr int32_t MaxSide = 16384;
constexpr uint32_t MaxVertices = 1u << 20;
constexpr std::size_t MaxFileBytes = 64u << 20;

void PutU32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutI32(std::string& s, int32_t v) { PutU32(s, static_cast<uint32_t>(v)); }

struct Bounds {
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

Bounds PolygonBounds(const std::vector<Vertex>& vertices) {
    Bounds b;
    bool first = true;
    for (const Vertex& v : vertices) {
        if (v.x == PolygonSeparatorX) continue;
        if (first) {
            b = {v.x, v.y, v.x, v.y};
            first = false;
        }
        b.minX = std::min(b.minX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.maxX = std::max(b.maxX, v.x);
        b.maxY = std::max(b.maxY, v.y);
    }
    return b;
}

// Reads fields off a byte buffer, failing instead of reading past its end.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool Read(void* to, std::size_t n) {
        if (n > bytes_.size() - pos_) return false;
        if (n == 0) return true;  // `to` may be the null data() of an empty vector
        std::memcpy(to, bytes_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    bool U32(uint32_t& v) {
        uint8_t b[4];
        if (!Read(b, 4)) return false;
        v = b[0] | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
        return true;
    }
    bool I32(int32_t& v) {
        uint32_t u;
        if (!U32(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

private:
    const std::string& bytes_;
    std::size_t pos_ = 0;
};

std::optional<std::string> ReadAll(std::istream& in) {
    std::string bytes;
    std::array<char, 65536> chunk;
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > MaxFileBytes) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

void WriteMonitoredArea(std::ostream& out, const MonitoredArea& area) {
    std::string s(Magic, sizeof Magic);
    PutU32(s, Version);
    PutI32(s, area.MaskWidth());
    PutI32(s, area.MaskHeight());
    PutU32(s, static_cast<uint32_t>(area.Vertices().size()));
    for (const Vertex& v : area.Vertices()) {
        PutI32(s, v.x);
        PutI32(s, v.y);
    }
    const Bounds b = PolygonBounds(area.Vertices());
    for (int32_t v : {b.minX, b.minY, b.maxX, b.maxY}) PutI32(s, v);
    s.push_back(area.Present() ? 1 : 0);
    for (int32_t v : {area.X1(), area.Y1(), area.X2(), area.Y2()}) PutI32(s, v);
    for (int32_t y = 0; y < area.MaskHeight(); ++y)
        s.append(reinterpret_cast<const char*>(area.MaskRow(y)), area.MaskRowBytes());
    out.write(s.data(), static_cast<std::streamsize>(s.size()));
    if (!out) throw std::runtime_error("Could not write the monitored area");
}

std::optional<MonitoredArea> ReadMonitoredArea(std::istream& in) {
    const auto bytes = ReadAll(in);
    if (!bytes) return std::nullopt;
    Reader r(*bytes);
    char magic[sizeof Magic];
    uint32_t version = 0, count = 0;
    int32_t width = 0, height = 0;
    if (!r.Read(magic, sizeof magic) || std::memcmp(magic, Magic, sizeof Magic) != 0) return std::nullopt;
    if (!r.U32(version) || version != Version) return std::nullopt;
    if (!r.I32(width) || !r.I32(height) || width < 0 || height < 0 || width > MaxSide || height > MaxSide)
        return std::nullopt;
    if (!r.U32(count) || count > MaxVertices || count > r.Remaining() / 8) return std::nullopt;

    std::vector<Vertex> vertices(count);
    for (Vertex& v : vertices)
        if (!r.I32(v.x) || !r.I32(v.y) || (v.x == PolygonSeparatorX && v.y != 0)) return std::nullopt;
    Bounds stored;
    uint8_t present = 0;
    int32_t rect[4];
    if (!r.I32(stored.minX) || !r.I32(stored.minY) || !r.I32(stored.maxX) || !r.I32(stored.maxY)) return std::nullopt;
    if (!r.Read(&present, 1) || present > 1) return std::nullopt;
    for (int32_t& v : rect)
        if (!r.I32(v)) return std::nullopt;

    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    if (r.Remaining() != rowBytes * static_cast<std::size_t>(height)) return std::nullopt;
    std::vector<uint8_t> mask(r.Remaining());
    if (!r.Read(mask.data(), mask.size())) return std::nullopt;

    const Bounds b = PolygonBounds(vertices);
    if (b.minX != stored.minX || b.minY != stored.minY || b.maxX != stored.maxX || b.maxY != stored.maxY)
        return std::nullopt;
    MonitoredArea area;
    try {
        area = MonitoredArea::Rasterize(std::move(vertices), width, height);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (area.Present() != (present == 1) || area.X1() != rect[0] || area.Y1() != rect[1] || area.X2() != rect[2] ||
        area.Y2() != rect[3])
        return std::nullopt;
    if (rowBytes == 0) return area;  // rows without bytes: nothing to compare, no storage to point at
    for (int32_t y = 0; y < height; ++y)
        if (std::memcmp(area.MaskRow(y), mask.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes) != 0)
            return std::nullopt;
    return area;
}

}  // namespace kv
