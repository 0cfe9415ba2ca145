#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kv::ui {

// A layout sum taken in 64 bits, brought back into the 32 bits of a coordinate: what does not
// fit becomes the nearest value that does, rather than wrapping round.
constexpr int32_t SaturatedInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

struct Point {
    int32_t x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int32_t width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Control bounds in logical pixels (96 per inch); backends scale them to the screen.
struct Rect {
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t Right() const { return SaturatedInt32(int64_t{left} + width); }
    int32_t Bottom() const { return SaturatedInt32(int64_t{top} + height); }
    bool Contains(Point p) const { return p.x >= left && p.y >= top && p.x < Right() && p.y < Bottom(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace kv::ui
