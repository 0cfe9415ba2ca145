/*
 * Draws a reproducible synthetic BGR scene for a given time: a foliage texture built once from the
 * seed, leaf areas that sway block by block, scripted ellipses that move, repeat and leave, and
 * then brightness and grey noise changes. Render writes the frame for time t into a caller's
 * buffer with any row stride. EventsIn lists the scripted moments in a time window, so a log can
 * name what the frames show. All randomness comes from hashes of the seed, place and time, so the
 * same inputs draw the same pixels.
 */
#include "tools/eos-utility-standin/Scene.h"

#include "tools/eos-utility-standin/NoiseHash.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kv::standin {
namespace {

// Smoothly interpolated lattice noise in [0, 1) with cells `cell` pixels wide.
double ValueNoise(uint32_t seed, int32_t x, int32_t y, int32_t cell) {
    // Smoothstep blends between the hashes at the cell's four corners: with cell 48 and x 60, the
    // cell is 1 and the fraction 0.25 becomes 0.15625.
    const int32_t gx = x / cell, gy = y / cell;
    auto smooth = [](double f) { return f * f * (3 - 2 * f); };
    const double fx = smooth(static_cast<double>(x % cell) / cell), fy = smooth(static_cast<double>(y % cell) / cell);
    // Only the low 16 bits count, and dividing by 65536 keeps each corner value below 1.
    auto at = [&](int32_t i, int32_t j) { return (Hash(seed, gx + i, gy + j) & 0xffff) / 65536.0; };
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

uint8_t Clamp(int32_t v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

int32_t Lerp(int32_t a, int32_t b, uint32_t step, uint32_t steps) {
    return a + static_cast<int32_t>(std::lround(static_cast<double>(b - a) * step / steps));
}

}  // namespace

Scene::Scene(Size picture, uint32_t seed, int32_t noise, SceneScript script)
    : size_(picture), seed_(seed), noise_(noise), script_(std::move(script)) {
    // Foliage-like texture: coarse blotches, finer leaves and a light gradient from the top.
    background_.resize(static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height) * 3);
    // The background's rows are tightly packed at width times three bytes, unlike the caller's
    // strided output.
    uint8_t* p = background_.data();
    for (int32_t y = 0; y < size_.height; ++y) {
        // Light falls from 1 at the top row to 0.65 at the bottom; max(1, ...) keeps a one-row
        // picture from dividing by zero.
        const double light = 1.0 - 0.35 * y / std::max(1, size_.height - 1);
        for (int32_t x = 0; x < size_.width; ++x) {
            const double coarse = ValueNoise(seed_, x, y, 48);
            const double fine = ValueNoise(seed_ + 101, x, y, 7);
            const double v = (0.65 * coarse + 0.35 * fine) * light;
            *p++ = Clamp(static_cast<int32_t>(25 + 70 * v));   // blue
            *p++ = Clamp(static_cast<int32_t>(55 + 150 * v));  // green
            *p++ = Clamp(static_cast<int32_t>(40 + 110 * v));  // red
        }
    }
}

std::optional<Rect> Scene::ObjectAt(std::size_t index, uint32_t t) const {
    const SceneObject& o = script_.objects.at(index);
    // A repeating object is moved back into its first visit: with at 1000, every 500 and t 1700 it
    // is drawn as at 1200, so until is also measured within the first visit.
    if (o.every && t >= o.at) t = o.at + (t - o.at) % *o.every;  // the same time within the visit
    if (t < o.at || (o.until && t >= *o.until)) return std::nullopt;
    // Movement ends after over; from then on the object stays at to.
    const uint32_t step = std::min(t - o.at, o.over);
    const int32_t x = Lerp(o.from.x, o.to.x, step, o.over), y = Lerp(o.from.y, o.to.y, step, o.over);
    return Rect{x, y, x + o.size.width, y + o.size.height};
}

// Each block swings along a direction within 45 degrees of the horizontal, as the wind pushes
// leaves sideways; its phase, direction and period (0.8 to 1.2 times the leaves' own) come from
// the seed and the block's place, so the leaves do not move in step.
Point Scene::LeavesOffset(std::size_t index, int32_t column, int32_t row, uint32_t t) const {
    constexpr double Pi = 3.14159265358979323846;
    const SceneLeaves& leaves = script_.leaves.at(index);
    // Mixing the leaf area's index into the seed gives each area its own pattern.
    const uint32_t hash = Hash(seed_ + 0x1eaf5u * static_cast<uint32_t>(index + 1), column, row);
    auto fraction = [&](int shift) { return ((hash >> shift) & 0x3ff) / 1024.0; };
    // Three 10-bit slices of one hash give the phase, a direction from -45 to 45 degrees and the
    // period's factor.
    const double phase = fraction(0), direction = (fraction(10) - 0.5) * Pi / 2;
    const double period = leaves.period * (0.8 + 0.4 * fraction(20));
    const double swing = leaves.sway * std::sin(2 * Pi * (t / period + phase));
    return {static_cast<int32_t>(std::lround(swing * std::cos(direction))),
            static_cast<int32_t>(std::lround(swing * std::sin(direction)))};
}

int32_t Scene::BrightnessAt(uint32_t t) const {
    int32_t by = 0;
    for (const BrightnessChange& c : script_.brightness)
        if (c.at <= t) by = c.by;
    return by;
}

int32_t Scene::NoiseAt(uint32_t t) const {
    int32_t amount = noise_;
    for (const NoiseChange& c : script_.noise)
        if (c.at <= t) amount = c.amount;
    return amount;
}

void Scene::Render(uint32_t t, uint8_t* bgr, std::size_t stride) const {
    const std::size_t rowBytes = static_cast<std::size_t>(size_.width) * 3;
    for (int32_t y = 0; y < size_.height; ++y)
        std::memcpy(bgr + y * stride, background_.data() + y * rowBytes, rowBytes);
    // Leaves come first, objects are drawn over them, and brightness and noise are applied over
    // everything.
    for (std::size_t i = 0; i < script_.leaves.size(); ++i) RenderLeaves(i, t, bgr, stride);

    for (std::size_t i = 0; i < script_.objects.size(); ++i) {
        const auto r = ObjectAt(i, t);
        if (!r) continue;
        const uint32_t c = script_.objects[i].color;
        // Colours are packed as 0xRRGGBB and unpacked into the buffer's blue, green, red order.
        const uint8_t blue = c & 0xff, green = (c >> 8) & 0xff, red = (c >> 16) & 0xff;
        const std::optional<int32_t> shade = script_.objects[i].shade;
        // A filled ellipse inside the rectangle.
        const double cx = (r->left + r->right) / 2.0, cy = (r->top + r->bottom) / 2.0;
        const double rx = (r->right - r->left) / 2.0, ry = (r->bottom - r->top) / 2.0;
        for (int32_t y = std::max(r->top, 0); y < std::min(r->bottom, size_.height); ++y) {
            // Each row is tested at its centre; rows outside the ellipse are skipped, and half is
            // the row's span on either side of cx.
            const double dy = (y + 0.5 - cy) / ry;
            if (dy * dy > 1) continue;
            const double half = rx * std::sqrt(1 - dy * dy);
            const int32_t from = std::max(0, static_cast<int32_t>(std::lround(cx - half)));
            const int32_t to = std::min(size_.width, static_cast<int32_t>(std::lround(cx + half)));
            uint8_t* p = bgr + y * stride + static_cast<std::size_t>(from) * 3;
            for (int32_t x = from; x < to; ++x) {
                // A shaded object lightens or darkens what lies under it instead of covering it.
                if (shade) {
                    for (int k = 0; k < 3; ++k, ++p) *p = Clamp(*p + *shade);
                    continue;
                }
                *p++ = blue;
                *p++ = green;
                *p++ = red;
            }
        }
    }

    const int32_t by = BrightnessAt(t), amount = NoiseAt(t);
    if (by == 0 && amount == 0) return;
    // Grey sensor noise, the same for a given seed and time.
    uint32_t state = Mix(seed_ ^ Mix(t + 0x5bd1e995U)) | 1;
    // Amount 3 gives span 7, so each pixel's offset is by plus a value from -3 to 3; all three
    // channels get the same offset, so the noise is grey.
    const uint32_t span = 2 * static_cast<uint32_t>(amount) + 1;
    for (int32_t y = 0; y < size_.height; ++y) {
        uint8_t* p = bgr + y * stride;
        for (int32_t x = 0; x < size_.width; ++x) {
            int32_t offset = by;
            if (amount) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                offset += static_cast<int32_t>((state >> 8) % span) - amount;
            }
            for (int k = 0; k < 3; ++k, ++p) *p = Clamp(*p + offset);
        }
    }
}

// Each block of the leaves, clipped to the picture, takes the background from its shifted
// place (clamped to the picture's edges).
void Scene::RenderLeaves(std::size_t index, uint32_t t, uint8_t* bgr, std::size_t stride) const {
    const SceneLeaves& leaves = script_.leaves[index];
    const int32_t left = std::max(leaves.corner.x, 0),
                  right = std::min(leaves.corner.x + leaves.size.width, size_.width);
    const int32_t top = std::max(leaves.corner.y, 0),
                  bottom = std::min(leaves.corner.y + leaves.size.height, size_.height);
    const std::size_t rowBytes = static_cast<std::size_t>(size_.width) * 3;
    for (int32_t y = top; y < bottom; ++y) {
        const int32_t row = (y - leaves.corner.y) / LeavesBlock;
        for (int32_t x = left; x < right;) {
            const int32_t column = (x - leaves.corner.x) / LeavesBlock;
            // A block ends at its grid edge or at the clipped right side, whichever comes first,
            // and the whole block shares one shift.
            const int32_t blockEnd = std::min(right, leaves.corner.x + (column + 1) * LeavesBlock);
            const Point shift = LeavesOffset(index, column, row, t);
            // Shifted places outside the picture are clamped to its edge, so blocks near the
            // border repeat edge pixels.
            const uint8_t* source = background_.data() + std::clamp(y + shift.y, 0, size_.height - 1) * rowBytes;
            uint8_t* p = bgr + y * stride + static_cast<std::size_t>(x) * 3;
            for (; x < blockEnd; ++x, p += 3)
                std::memcpy(p, source + static_cast<std::size_t>(std::clamp(x + shift.x, 0, size_.width - 1)) * 3, 3);
        }
    }
}

std::vector<SceneEvent> Scene::EventsIn(int64_t after, uint32_t upTo) const {
    std::vector<SceneEvent> events;
    auto add = [&](uint32_t at, std::string name, std::optional<Point> position, std::string detail) {
        // Events count in the window (after, upTo]; after is signed, so -1 also takes in time 0.
        if (static_cast<int64_t>(at) > after && at <= upTo)
            events.push_back({at, std::move(name), position, std::move(detail)});
    };
    for (std::size_t i = 0; i < script_.objects.size(); ++i) {
        const SceneObject& o = script_.objects[i];
        const std::string id = "object " + std::to_string(i + 1) + " size " + std::to_string(o.size.width) + "x" +
                               std::to_string(o.size.height);
        // Only the visits that can have an event in the interval.
        int64_t first = 0, last = 0;
        if (o.every) {
            // A repeating object takes until as each visit's length. Visits that ended before
            // after or that start after upTo are skipped: with at 1000, until 1300, every 500,
            // after 2000 and upTo 2600, visits 1 to 3 are examined.
            const int64_t every = *o.every, length = *o.until - o.at;
            if (upTo < o.at) continue;
            first = std::max<int64_t>(0, (after - o.at - length) / every);
            last = (static_cast<int64_t>(upTo) - o.at) / every;
        }
        for (int64_t visit = first; visit <= last; ++visit) {
            const int64_t shift = o.every ? visit * *o.every : 0;
            // The list of visits ends once a start no longer fits in 32 bits.
            if (o.at + shift > 0xffffffffLL) break;
            const uint32_t start = static_cast<uint32_t>(o.at + shift);
            const std::string name = o.every ? id + " visit " + std::to_string(visit + 1) : id;
            add(start, "object-enter", o.from, name);
            const int64_t stop = int64_t{start} + o.over;
            // A stop is reported only for a moving object that reaches its end before it leaves.
            if (o.to != o.from && (!o.until || stop < *o.until + shift))
                add(static_cast<uint32_t>(stop), "object-stop", o.to, name);
            if (o.until) {
                // The leave event gives the top-left corner at the last visible moment, which is
                // the same in every visit.
                const auto r = ObjectAt(i, *o.until - 1);
                add(static_cast<uint32_t>(*o.until + shift), "object-leave", Point{r->left, r->top}, name);
            }
        }
    }
    for (const BrightnessChange& c : script_.brightness) add(c.at, "brightness", std::nullopt, std::to_string(c.by));
    for (const NoiseChange& c : script_.noise) add(c.at, "noise", std::nullopt, std::to_string(c.amount));
    // Stable sorting keeps events at the same time in the order object, brightness, noise.
    std::ranges::stable_sort(events, [](const SceneEvent& a, const SceneEvent& b) { return a.at < b.at; });
    return events;
}

}  // namespace kv::standin
