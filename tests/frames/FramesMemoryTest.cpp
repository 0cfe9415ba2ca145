/*
 * Checks PlanFrames, which turns the seconds before and after a shot, the frame interval and one
 * picture's byte size into a ring length, a queue length and the bytes they take.
 */
#include "frames/FramesMemory.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(FramesMemoryTest, ThePlanFollowsTheSecondsAndTheIntervalWithinTheBudget) {
    constexpr std::size_t Frame1024 = 1024 * 680 * 3;
    constexpr std::size_t Huge = 300u << 20;
    struct Case {
        int32_t before, after;
        uint32_t interval;
        std::size_t bytes;
        std::size_t ring, queue;
        bool capped;
    };
    // The queue holds the ring's frames plus the following ones. At 1000 ms, 2 s before and 3
    // after give a ring of 2 and a queue of 2 + 3 = 5. At 300 ms, each second needs 4 frames.
    const Case cases[] = {
        {0, 0, 250, Frame1024, 0, 0, false},
        {2, 0, 250, Frame1024, 8, 8, false},
        {0, 3, 250, Frame1024, 0, 12, false},
        {2, 3, 1000, Frame1024, 2, 5, false},
        {1, 1, 300, Frame1024, 4, 8, false},      // 1000 / 300 rounds up
        {10, 10, 50, Frame1024, 128, 128, true},  // 256 MB of 2 MB pictures each
        {10, 10, 50, 0, 200, 400, false},         // no live picture yet: nothing to cap
        {1, 1, 1000, Huge, 1, 1, true},           // one frame even when it alone exceeds the budget
    };
    for (const Case& c : cases) {
        const FramesPlan plan = PlanFrames(c.before, c.after, c.interval, c.bytes);
        SCOPED_TRACE(testing::Message() << c.before << "/" << c.after << " s at " << c.interval << " ms");
        EXPECT_EQ(plan.ringFrames, c.ring);
        EXPECT_EQ(plan.queueFrames, c.queue);
        EXPECT_EQ(plan.capped, c.capped);
        EXPECT_EQ(plan.bytes, (c.ring + c.queue) * c.bytes);
        // Only a picture smaller than one part's budget is held to the whole budget. The Huge case
        // keeps one frame each regardless.
        if (c.bytes < FramesPartBudget) EXPECT_LE(plan.bytes, FramesMemoryBudget);
    }
}

}  // namespace
}  // namespace kv
