/*
 * Builds synthetic live-view frames for the motion benchmarks. One still scene is computed, then
 * each frame of the cycle copies it, paints a disc that moves from left to right along a slight
 * wave, adds its own noise and finally a uniform grey border. FramePool repeats the whole cycle
 * until the pool holds at least the requested bytes. All randomness comes from SplitMix64 on fixed
 * inputs, so a given size always yields the same frames.
 */
#include "FrameCycle.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kv::bench {
namespace {

constexpr int SensorNoise = 6;  // each channel of each frame varies by up to this much

// A deterministic 64-bit mixer, used both as a per-pixel hash and as the noise source.
uint64_t SplitMix64(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

uint8_t ClampToByte(double value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0l, 255l));
}

// The still scene: lighting gradients over the whole picture, a fine woven texture and a
// fixed per-pixel grain.
Picture MakeScene(FrameSize size) {
    Picture scene(size.width, size.height, PixelFormat::Rgb24);
    for (int32_t y = 0; y < size.height; ++y) {
        uint8_t* row = scene.Row(y);
        const double v = static_cast<double>(y) / size.height;
        for (int32_t x = 0; x < size.width; ++x) {
            const double u = static_cast<double>(x) / size.width;
            const double texture = 18.0 * std::sin(x * 0.21) * std::sin(y * 0.17) +
                                   10.0 * std::sin((x + 2.0 * y) * 0.05);
            // Packing y and x into one 64-bit input gives every pixel its own fixed grain. Through
            // % 17 - 8 the grain lies between -8 and 8; for example, a hash remainder of 0 gives
            // -8.
            const uint64_t hash = SplitMix64((static_cast<uint64_t>(y) << 32) | static_cast<uint32_t>(x));
            const double grain = static_cast<double>(hash % 17) - 8.0;
            row[3 * x + 0] = ClampToByte(60.0 + 70.0 * u + 0.8 * texture + grain);               // blue
            row[3 * x + 1] = ClampToByte(80.0 + 60.0 * v + texture + grain);                     // green
            row[3 * x + 2] = ClampToByte(100.0 + 50.0 * (u - v) + 1.2 * texture + grain);        // red
        }
    }
    return scene;
}

// Paints a reddish disc, a little darker towards its rim, centred at (cx, cy).
void PaintBlob(Picture& frame, double cx, double cy, double radius) {
    // The disc's bounding box is clipped to the picture, so a disc near an edge never writes
    // outside the rows or columns.
    const int32_t yFrom = std::max(0, static_cast<int32_t>(cy - radius));
    const int32_t yTo = std::min(frame.Height() - 1, static_cast<int32_t>(cy + radius));
    const int32_t xFrom = std::max(0, static_cast<int32_t>(cx - radius));
    const int32_t xTo = std::min(frame.Width() - 1, static_cast<int32_t>(cx + radius));
    for (int32_t y = yFrom; y <= yTo; ++y) {
        uint8_t* row = frame.Row(y);
        for (int32_t x = xFrom; x <= xTo; ++x) {
            const double distance = std::hypot(x - cx, y - cy) / radius;
            if (distance > 1.0) continue;
            // The shade is 1.0 at the centre and 0.65 at the rim, so red runs from 200 at the
            // centre down to 130.
            const double shade = 1.0 - 0.35 * distance * distance;
            row[3 * x + 0] = ClampToByte(40.0 * shade);
            row[3 * x + 1] = ClampToByte(70.0 * shade);
            row[3 * x + 2] = ClampToByte(200.0 * shade);
        }
    }
}

void AddSensorNoise(Picture& frame, uint64_t seed) {
    uint8_t* byte = frame.Data();
    const std::size_t count = frame.SizeBytes();
    uint64_t random = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Each SplitMix64 result supplies eight noise values, one from each of its bytes, and a
        // new one is drawn every eighth byte of the picture.
        if (i % 8 == 0) random = SplitMix64(seed + i);
        // A byte reduced modulo 13 gives 0 to 12, and subtracting 6 gives -6 to 6. For example, a
        // byte of 200 gives 200 % 13 = 5, which becomes -1.
        const int noise = static_cast<int>((random >> (8 * (i % 8))) & 0xFF) % (2 * SensorNoise + 1) - SensorNoise;
        byte[i] = static_cast<uint8_t>(std::clamp(byte[i] + noise, 0, 255));
    }
}

// The live-view window's frame around the picture: a uniform colour, a fortieth of the width
// on the left and right and of the height at the top and bottom, which the trim removes.
void PaintMargin(Picture& frame) {
    static constexpr uint8_t FrameGrey = 48;
    // For a 160 by 120 frame, marginX is 4 and marginY is 3. Rows 0 to 2 and 117 to 119 become
    // fully grey, and every other row is grey in columns 0 to 3 and 156 to 159.
    const int32_t width = frame.Width(), marginX = width / 40, marginY = frame.Height() / 40;
    const auto paint = [](uint8_t* row, int32_t from, int32_t to) {
        // Columns from 'from' up to, but not including, 'to' are painted on all three channels.
        std::fill(row + 3 * from, row + 3 * to, FrameGrey);
    };
    for (int32_t y = 0; y < frame.Height(); ++y) {
        if (y < marginY || y >= frame.Height() - marginY) {
            paint(frame.Row(y), 0, width);
        } else {
            paint(frame.Row(y), 0, marginX);
            paint(frame.Row(y), width - marginX, width);
        }
    }
}

std::vector<Picture> MakeFrameCycle(FrameSize size) {
    const Picture scene = MakeScene(size);
    const double radius = size.height / 7.0;
    std::vector<Picture> frames;
    for (std::size_t index = 0; index < FrameCycleLength; ++index) {
        // Progress runs from 0 on the first frame to 1 on the last, which moves the disc from 0.15
        // to 0.85 of the width. The vertical offset of up to a tenth of the height goes through
        // about one sine period.
        const double progress = static_cast<double>(index) / (FrameCycleLength - 1);
        Picture frame = scene;
        PaintBlob(frame, size.width * (0.15 + 0.7 * progress),
                  size.height * (0.5 + 0.1 * std::sin(progress * 6.283)), radius);
        // The seed mixes the frame index with the pixel count, so every frame and every frame size
        // gets different noise. The margin is painted afterwards, so it stays uniform.
        AddSensorNoise(frame, SplitMix64(index * 0x100000001ull + size.Pixels()));
        PaintMargin(frame);
        frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace

std::vector<Picture> FramePool(FrameSize size, std::size_t minimumBytes) {
    const std::vector<Picture> cycle = MakeFrameCycle(size);
    const std::size_t cycleBytes = FrameCycleLength * cycle.front().SizeBytes();
    // This is a rounded-up division. For example, with 10 MB per cycle and a 64 MB minimum it
    // gives 7 cycles, and a minimum of 0 still gives 1 cycle.
    const std::size_t cycles = std::max<std::size_t>(1, (minimumBytes + cycleBytes - 1) / cycleBytes);
    std::vector<Picture> pool;
    pool.reserve(cycles * FrameCycleLength);
    for (std::size_t copy = 0; copy < cycles; ++copy) pool.insert(pool.end(), cycle.begin(), cycle.end());
    return pool;
}

}  // namespace kv::bench
