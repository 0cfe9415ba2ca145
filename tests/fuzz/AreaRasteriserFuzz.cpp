// The area rasteriser on any polygons: no fault, work within the time budget libFuzzer is
// given per input (scripts/fuzz.sh), and on small pictures the same pixels as the plain
// pixel-by-pixel fill.
//
// Input: u16 width, u16 height (each taken modulo 257), then vertices of two i32 each; an
// x of 0xFFFFF separates polygons. Coordinates are kept as they are, so refusals of
// far-out vertices and of too much work are reached too.
#include "motion/MonitoredArea.h"
#include "tests/motion/ReferenceRaster.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

template <typename T>
T Take(const uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const int32_t width = Take<uint16_t>(data, size) % 257;
    const int32_t height = Take<uint16_t>(data, size) % 257;
    std::vector<kv::Vertex> vertices;
    while (size >= 8) {
        kv::Vertex v;
        v.x = Take<int32_t>(data, size);
        v.y = Take<int32_t>(data, size);
        if (v.x == kv::PolygonSeparatorX) v.y = 0;
        vertices.push_back(v);
    }
    kv::MonitoredArea area;
    try {
        area = kv::MonitoredArea::Rasterize(vertices, width, height);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    if (int64_t{width} * height * static_cast<int64_t>(vertices.size() + 1) > 200000) return 0;
    const std::vector<bool> expected = kv::testing_support::ReferenceRaster(vertices, width, height);
    bool any = false;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const bool inside = expected[static_cast<std::size_t>(y) * width + x];
            any = any || inside;
            if (area.Contains(x, y) != inside) std::abort();
        }
    if (area.Present() != any) std::abort();
    return 0;
}
