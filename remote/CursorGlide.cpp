/*
 * Plans a cursor glide as evenly spaced, rounded points from the cursor to a target in a window,
 * one step per 50 ms of duration, then a point one pixel short of the target and the target
 * itself.
 */
#include "remote/CursorGlide.h"

namespace kv {

int64_t RoundHalfEven(int64_t num, int64_t den) {
    int64_t quotient = num / den;
    int64_t remainder = num % den;
    // C++ division truncates towards zero, and this turns it into floor division with the
    // remainder in [0, den). For example, -7/2 gives quotient -4 and remainder 1, and that tie
    // then stays at the even -4.
    if (remainder < 0) {  // floor division
        remainder += den;
        --quotient;
    }
    const int64_t twice = 2 * remainder;
    if (twice > den || (twice == den && (quotient & 1) != 0)) ++quotient;
    return quotient;
}

int32_t GlideStepCount(uint32_t durationMs) {
    const int64_t steps = RoundHalfEven(durationMs, 50);
    return steps < 1 ? 1 : static_cast<int32_t>(steps);
}

GlidePlan PlanGlide(platform::ScreenPoint cursor, const platform::ScreenRect& window, int32_t x, int32_t y,
                    uint32_t durationMs) {
    GlidePlan plan;
    const int64_t targetX = int64_t{window.left} + x;
    const int64_t targetY = int64_t{window.top} + y;
    const int64_t dx = targetX - cursor.x;
    const int64_t dy = targetY - cursor.y;
    const int32_t steps = GlideStepCount(durationMs);
    for (int32_t i = 1; i <= steps; ++i) {
        // Step i lies i/steps of the way, so the last step lands exactly on the target. With
        // cursor x 100, target x 130 and 2 steps, the steps are 115 and 130.
        const platform::ScreenPoint p{static_cast<int32_t>(cursor.x + RoundHalfEven(dx * i, steps)),
                                      static_cast<int32_t>(cursor.y + RoundHalfEven(dy * i, steps))};
        GlidePlan::Step step;
        step.inside = window.Contains(p);
        if (step.inside) step.offset = {p.x - window.left, p.y - window.top};
        plan.steps.push_back(step);
    }
    const auto sign = [](int64_t v) { return static_cast<int32_t>((v > 0) - (v < 0)); };
    plan.shortOfTarget = {x - sign(dx), y - sign(dy)};
    plan.target = {x, y};
    return plan;
}

}  // namespace kv
