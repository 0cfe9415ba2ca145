#pragma once

// The live picture the stand-in shows: a textured background with sensor noise, leaves that
// sway in the wind, scripted objects and brightness changes. The same seed and time give the same picture.
#include "tools/eos-utility-standin/StandinOptions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::standin {

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Something the script makes happen, for the log.
struct SceneEvent {
    uint32_t at = 0;
    std::string name;  // object-enter, object-stop, object-leave, brightness, noise
    std::optional<Point> position;
    std::string detail;
};

class Scene {
public:
    Scene(Size picture, uint32_t seed, int32_t noise, SceneScript script);

    Size PictureSize() const { return size_; }

    // The picture at t ms after start as 24-bit blue-green-red pixels, rows top-down,
    // each row `stride` bytes after the one before (stride >= width * 3).
    void Render(uint32_t t, uint8_t* bgr, std::size_t stride) const;

    // Where object `index` of the script lies at t (clipped to nothing when absent).
    std::optional<Rect> ObjectAt(std::size_t index, uint32_t t) const;
    // The shift of the background that block (column, row) of leaves `index` shows at t,
    // counted in blocks from the leaves' corner.
    Point LeavesOffset(std::size_t index, int32_t column, int32_t row, uint32_t t) const;
    int32_t BrightnessAt(uint32_t t) const;
    int32_t NoiseAt(uint32_t t) const;

    // The events with after < at <= upTo, in time order; after = -1 includes time 0.
    std::vector<SceneEvent> EventsIn(int64_t after, uint32_t upTo) const;

private:
    void RenderLeaves(std::size_t index, uint32_t t, uint8_t* bgr, std::size_t stride) const;

    Size size_;
    uint32_t seed_;
    int32_t noise_;
    SceneScript script_;
    std::vector<uint8_t> background_;  // packed bgr rows
};

}  // namespace kv::standin
