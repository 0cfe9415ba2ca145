#pragma once

#include "platform/Desktop.h"

#include <cstdint>
#include <vector>

namespace kv {

// num / den rounded to the nearest integer, halves to the even one; den > 0.
int64_t RoundHalfEven(int64_t num, int64_t den);

// Steps of a cursor glide: duration / 50 ms, rounded halves to even, at least 1.
int32_t GlideStepCount(uint32_t durationMs);

// The points of a glide from the cursor towards the target (x, y) inside a window, as offsets
// from the window's top-left corner, in the order they are pointed at. Each intermediate
// step lies on the straight line; steps outside the window are left out (only their wait
// remains). The last two points are one pixel short of the target on the side the cursor came
// from, and the target itself.
struct GlidePlan {
    struct Step {
        bool inside = false;  // false: only the wait happens
        platform::ScreenPoint offset;
    };
    std::vector<Step> steps;
    platform::ScreenPoint shortOfTarget;
    platform::ScreenPoint target;
};

GlidePlan PlanGlide(platform::ScreenPoint cursor, const platform::ScreenRect& window, int32_t x, int32_t y,
                    uint32_t durationMs);

}  // namespace kv
