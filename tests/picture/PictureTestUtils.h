/*
 * Provides test helpers that fill, read and randomise Rgb24 pictures pixel by pixel, with the
 * bytes stored blue, green, red, and that rasterise a rectangle into a MonitoredArea of a given
 * picture size.
 */
#pragma once

#include "motion/MonitoredArea.h"
#include "picture/Picture.h"

#include <cstdint>
#include <random>

namespace kv::test {

// The fields are in the same order as the bytes of one pixel, blue first.
struct Bgr {
    uint8_t b, g, r;
};

// There is no bounds check, and the picture must have three bytes per pixel.
inline void SetPixel(Picture& p, int32_t x, int32_t y, Bgr c) {
    uint8_t* px = p.Row(y) + x * 3;
    px[0] = c.b;
    px[1] = c.g;
    px[2] = c.r;
}

inline Bgr PixelAt(const Picture& p, int32_t x, int32_t y) {
    const uint8_t* px = p.Row(y) + x * 3;
    return {px[0], px[1], px[2]};
}

inline Picture Filled(int32_t w, int32_t h, Bgr c) {
    Picture p(w, h, PixelFormat::Rgb24);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) SetPixel(p, x, y, c);
    return p;
}

inline Picture Grey(int32_t w, int32_t h, uint8_t v) { return Filled(w, h, {v, v, v}); }

// Every byte of every row is drawn from rng, so the same seed and size give the same picture.
inline Picture Noise(int32_t w, int32_t h, std::mt19937& rng) {
    Picture p(w, h, PixelFormat::Rgb24);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int32_t y = 0; y < h; ++y)
        for (std::size_t i = 0; i < p.RowBytes(); ++i) p.Row(y)[i] = static_cast<uint8_t>(byte(rng));
    return p;
}

// The four corners are passed to Rasterize in the order (x1,y1), (x2,y1), (x2,y2), (x1,y2), on a w
// by h picture.
inline MonitoredArea Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h) {
    return MonitoredArea::Rasterize({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, w, h);
}

}  // namespace kv::test
