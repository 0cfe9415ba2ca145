#pragma once

#include <cstdint>

namespace kv::ui {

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
    int32_t Right() const { return left + width; }
    int32_t Bottom() const { return top + height; }
    bool Contains(Point p) const { return p.x >= left && p.y >= top && p.x < Right() && p.y < Bottom(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace kv::ui
