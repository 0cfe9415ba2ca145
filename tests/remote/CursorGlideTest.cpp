/*
 * Pins down the arithmetic of the cursor glide: rounding a quotient half to even, turning a
 * duration into a step count, and PlanGlide, which splits the line from a start point to an offset
 * in a window into steps. Each step records whether its point lies inside the window and, if so,
 * its offset from the window's top left. The plan also keeps a point one pixel short of the target
 * and the target itself.
 */
#include "remote/CursorGlide.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using platform::ScreenPoint;
using platform::ScreenRect;

TEST(CursorGlideTest, RoundsHalvesToEven) {
    const struct {
        int64_t num, den, rounded;
    } cases[] = {{1, 2, 0}, {3, 2, 2}, {5, 2, 2}, {-1, 2, 0}, {-3, 2, -2}, {-5, 2, -2},
                 {7, 3, 2}, {-7, 3, -2}, {8, 3, 3}, {-8, 3, -3}, {0, 7, 0}, {10, 1, 10}};
    // Exact halves go to the even neighbour for either sign: 5/2 gives 2, 3/2 gives 2, -3/2 gives
    // -2; other quotients go to the nearest, so 8/3 gives 3.
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.num, c.den), c.rounded) << c.num << '/' << c.den;
}

TEST(CursorGlideTest, StepsAreDurationOver50RoundedHalfToEvenAtLeastOne) {
    const struct {
        uint32_t duration;
        int32_t steps;
    } cases[] = {{0, 1}, {24, 1}, {25, 1}, {26, 1}, {75, 2}, {125, 2}, {175, 4}, {500, 10}};
    // The count is duration/50 rounded half to even, then raised to at least 1: 25 gives 0.5,
    // which rounds to 0 and becomes 1; 125 gives 2.5, which rounds to 2; 175 gives 3.5, which
    // rounds to 4.
    for (const auto& c : cases) EXPECT_EQ(GlideStepCount(c.duration), c.steps) << c.duration;
}

TEST(CursorGlideTest, PathOnTheLineThenOnePixelShortThenTarget) {
    const ScreenRect window{100, 100, 300, 200};
    const GlidePlan plan = PlanGlide({0, 0}, window, 10, 10, 100);  // target (110, 110), 2 steps
    ASSERT_EQ(plan.steps.size(), 2u);
    EXPECT_FALSE(plan.steps[0].inside);  // (55, 55) lies outside: only the wait
    EXPECT_TRUE(plan.steps[1].inside);
    EXPECT_EQ(plan.steps[1].offset, (ScreenPoint{10, 10}));
    EXPECT_EQ(plan.shortOfTarget, (ScreenPoint{9, 9}));  // came from above left
    EXPECT_EQ(plan.target, (ScreenPoint{10, 10}));
}

TEST(CursorGlideTest, StepsOutsideTheWindowAreSkippedWhereverThePathCrossesIt) {
    // From the right, below the window, up into it.
    const ScreenRect window{0, 0, 200, 200};
    // Step k lies k/4 of the way, rounded half to even: x = 400 - 97.5k gives 302.5, which rounds
    // to 302, then 205, then 107.5, which rounds to 108.
    const GlidePlan plan = PlanGlide({400, 210}, window, 10, 10, 200);  // 4 steps towards (10, 10)
    ASSERT_EQ(plan.steps.size(), 4u);
    // Points (302, 160), (205, 110), (108, 60), (10, 10): the first two lie right of the window.
    EXPECT_FALSE(plan.steps[0].inside);
    EXPECT_FALSE(plan.steps[1].inside);
    EXPECT_TRUE(plan.steps[2].inside);
    EXPECT_EQ(plan.steps[2].offset, (ScreenPoint{108, 60}));
    EXPECT_EQ(plan.steps[3].offset, (ScreenPoint{10, 10}));
    EXPECT_EQ(plan.shortOfTarget, (ScreenPoint{11, 11}));  // came from below right
}

TEST(CursorGlideTest, CursorAlreadyOnTheTargetStaysThere) {
    // With no distance and 0 ms there is one step, and the short point has no direction to back
    // off from, so it equals the target.
    const GlidePlan plan = PlanGlide({110, 110}, {100, 100, 300, 200}, 10, 10, 0);
    ASSERT_EQ(plan.steps.size(), 1u);
    EXPECT_EQ(plan.steps[0].offset, (ScreenPoint{10, 10}));
    EXPECT_EQ(plan.shortOfTarget, (ScreenPoint{10, 10}));
}

}  // namespace
}  // namespace kv
