/*
 * Renders a 120 by 80 test frame from fixed formulas only, so the same index always gives the same
 * picture. Each pixel is the bird when the frame shows it and the pixel falls in its body or head
 * ellipse; otherwise it is the garden's sky, fence post or grass. Hash-based value noise textures
 * both, and per-frame sensor noise is added to each channel before it is rounded to a byte.
 */
#include "tools/kestrelview-motion/sample-frames/SampleScene.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

struct Colour {
    double red, green, blue;
};

// A deterministic pseudo-random value in [0, 1) for a grid point and a seed.
double Hash(int32_t x, int32_t y, uint32_t seed) {
    uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) ^ static_cast<uint32_t>(y);
    h ^= static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    h ^= h >> 31;
    return static_cast<double>(h >> 11) / 9007199254740992.0;
}

// Smoothly interpolated grid noise in [0, 1) with cells of the given size.
double ValueNoise(double x, double y, double cell, uint32_t seed) {
    const double gx = x / cell, gy = y / cell;
    const auto x0 = static_cast<int32_t>(std::floor(gx)), y0 = static_cast<int32_t>(std::floor(gy));
    const double fx = gx - x0, fy = gy - y0;
    // Weights of 3f² − 2f³ blend the four corner values with a smooth ease at cell edges; f = 0.5
    // gives a weight of 0.5.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = Hash(x0, y0, seed) + sx * (Hash(x0 + 1, y0, seed) - Hash(x0, y0, seed));
    const double bottom = Hash(x0, y0 + 1, seed) + sx * (Hash(x0 + 1, y0 + 1, seed) - Hash(x0, y0 + 1, seed));
    return top + sy * (bottom - top);
}

Colour Garden(int32_t x, int32_t y) {
    // The horizon waves between rows 26 and 34. The sky is tested first, so the fence post shows
    // only below it.
    const double horizon = 30 + 4 * std::sin(x / 17.0);
    if (y < horizon) {  // sky with soft clouds
        const double cloud = ValueNoise(x, y, 14, 1);
        const double light = 0.85 + 0.25 * cloud;
        return {150 * light, 175 * light, 205 * light};
    }
    if (x >= 92 && x <= 98 && y >= 18) {  // a fence post
        const double grain = ValueNoise(x, y, 3, 2);
        return {95 + 30 * grain, 75 + 25 * grain, 55 + 20 * grain};
    }
    const double coarse = ValueNoise(x, y, 9, 3), fine = ValueNoise(x, y, 2, 4);
    const double light = 0.7 + 0.35 * coarse + 0.25 * fine;
    return {95 * light, 140 * light, 60 * light};
}

// The bird flies in at frame 3, crosses and has left by frame 7.
bool BirdVisible(int index) { return index >= 3 && index <= 6; }
// In frames 3 to 6 the body's centre is at x = 16, 47, 78 and 109.
double BirdCentreX(int index) { return 16.0 + (index - 3) * 31.0; }
constexpr double BirdCentreY = 40, BirdRadiusX = 28, BirdRadiusY = 17;

bool InBird(double x, double y, double centreX) {
    const double dx = (x - centreX) / BirdRadiusX, dy = (y - BirdCentreY) / BirdRadiusY;
    // The head is a circle of radius 9, centred 26 right of and 12 above the body's centre.
    const double hx = (x - centreX - 26) / 9, hy = (y - BirdCentreY + 12) / 9;  // the head
    return dx * dx + dy * dy <= 1 || hx * hx + hy * hy <= 1;
}

Colour Bird(int32_t x, int32_t y) {
    const double feathers = ValueNoise(x, y, 2.5, 5);
    return {45 + 35 * feathers, 32 + 24 * feathers, 24 + 14 * feathers};
}

// Sensor noise: triangular, a few grey levels, different in every frame and channel.
double Noise(int32_t x, int32_t y, int index, uint32_t channel) {
    // Seeds differ for each frame and channel: 100 to 102 for frame 0, 103 for frame 1's first
    // channel.
    const uint32_t seed = 100 + static_cast<uint32_t>(index) * 3 + channel;
    return 4.0 * (Hash(x, y, seed) + Hash(x, y, seed + 1000) - 1.0);
}

uint8_t ToByte(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

Picture RenderSampleFrame(int index) {
    Picture picture(SampleFrameWidth, SampleFrameHeight, PixelFormat::Rgb24);
    for (int32_t y = 0; y < picture.Height(); ++y) {
        uint8_t* pixel = picture.Row(y);
        for (int32_t x = 0; x < picture.Width(); ++x, pixel += 3) {
            const bool bird = BirdVisible(index) && InBird(x, y, BirdCentreX(index));
            const Colour colour = bird ? Bird(x, y) : Garden(x, y);
            // The first byte of each pixel gets blue, and the third gets red.
            pixel[0] = ToByte(colour.blue + Noise(x, y, index, 0));
            pixel[1] = ToByte(colour.green + Noise(x, y, index, 1));
            pixel[2] = ToByte(colour.red + Noise(x, y, index, 2));
        }
    }
    return picture;
}

}  // namespace kv
