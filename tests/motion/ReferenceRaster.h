#pragma once

// The even-odd fill written the plain way, pixel by pixel and polygon by polygon, to check
// the span rasteriser against (in tests and in its fuzz target).
#include "motion/MonitoredArea.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kv::testing_support {

// Inside pixels as one bool per pixel, row by row. Only for small pictures.
inline std::vector<bool> ReferenceRaster(const std::vector<Vertex>& vertices, int32_t width, int32_t height) {
    std::vector<bool> inside(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto crossingAt = [](int64_t xa, int64_t ya, int64_t xb, int64_t yb, int64_t y) {
        // Nearest integer to the exact crossing, exact halves toward zero.
        const int64_t num = (y - ya) * (xb - xa), den = yb - ya;
        int64_t q = num / den, r = num % den;
        if (r < 0) q -= 1, r += den;
        if (2 * r > den || (2 * r == den && num < 0)) ++q;
        return xa + q;
    };
    for (const std::vector<Vertex>& polygon : SplitPolygons(vertices)) {
        for (int64_t y = 0; y < height; ++y) {
            std::vector<int64_t> xs;
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                Vertex a = polygon[i], b = polygon[(i + 1) % polygon.size()];
                if (a.y == b.y) continue;
                if (a.y > b.y) std::swap(a, b);
                if (y >= a.y && y < b.y) xs.push_back(crossingAt(a.x, a.y, b.x, b.y, y));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                for (int64_t x = std::max<int64_t>(xs[i], 0); x < std::min<int64_t>(xs[i + 1], width); ++x)
                    inside[static_cast<std::size_t>(y * width + x)] = true;
        }
    }
    return inside;
}

}  // namespace kv::testing_support
