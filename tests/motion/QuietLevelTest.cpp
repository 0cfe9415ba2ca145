#include "motion/QuietLevel.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kv {
namespace {

// The 99th percentile by nearest rank: of n levels the ceil(0.99 n)-th smallest, whatever the
// order they came in.
TEST(QuietLevel, IsTheNinetyNinthPercentileOfTheWindow) {
    struct Case {
        uint32_t count;
        double expected;  // the levels are 1 .. count, in a shuffled order
    };
    for (const Case& c : {Case{20, 20}, Case{100, 99}, Case{101, 100}, Case{200, 198}, Case{1000, 990}}) {
        QuietLevel quiet(1000000);
        for (uint32_t i = 0; i < c.count; ++i) quiet.Add(i, static_cast<double>((i * 37) % c.count + 1));
        EXPECT_EQ(quiet.Level(c.count), c.expected) << c.count << " levels";
    }
}

TEST(QuietLevel, NeedsEnoughLevelsInTheWindow) {
    QuietLevel quiet;
    EXPECT_EQ(quiet.Level(0), std::nullopt);
    for (uint32_t i = 0; i + 1 < QuietLevel::MinimumLevels; ++i) quiet.Add(i * 1000, 0.01);
    EXPECT_EQ(quiet.Level(20000), std::nullopt) << "one too few";
    quiet.Add(19000, 0.02);
    EXPECT_EQ(quiet.Level(20000), 0.02);
    EXPECT_EQ(quiet.Level(60000), 0.02) << "the first level exactly a minute old still counts";
    EXPECT_EQ(quiet.Level(60001), std::nullopt) << "a minute and a millisecond is too old";
    quiet.Clear();
    EXPECT_EQ(quiet.Level(20000), std::nullopt);
}

// The window is a minute back from now by the tick counter, also where it wraps; a loud
// minute passes out of the window.
TEST(QuietLevel, WindowFollowsTheTickCounterAcrossItsWrap) {
    for (const uint32_t start : {0u, 0xFFFFFFFFu - 30000u}) {
        SCOPED_TRACE(start);
        QuietLevel quiet;
        uint32_t tick = start;
        for (int i = 0; i < 60; ++i, tick += 1000) quiet.Add(tick, 0.5);  // a loud minute
        for (int i = 0; i < 30; ++i, tick += 1000) quiet.Add(tick, 0.01);
        EXPECT_EQ(quiet.Level(tick - 1), 0.5) << "half the window still loud";
        for (int i = 0; i < 30; ++i, tick += 1000) quiet.Add(tick, 0.01);
        EXPECT_EQ(quiet.Level(tick - 1), 0.01) << "the loud minute has passed";
        EXPECT_EQ(quiet.Level(tick - 1 + 60000), std::nullopt) << "and after another minute, so has the quiet one";
    }
}

// At most Capacity levels are kept: the oldest give way, so even a window that would hold
// more only sees the newest.
TEST(QuietLevel, KeepsTheNewestCapacityLevels) {
    QuietLevel quiet(1000000);
    for (uint32_t i = 0; i < 100; ++i) quiet.Add(i, 0.9);
    for (uint32_t i = 100; i < 100 + QuietLevel::Capacity; ++i) quiet.Add(i, 0.01);
    EXPECT_EQ(quiet.Level(100 + QuietLevel::Capacity), 0.01);
    quiet.Add(5000, 0.9);
    quiet.Add(5001, 0.9);
    EXPECT_EQ(quiet.Level(5001), 0.01) << "two loud levels are under the 99th percentile of 2048";
}

TEST(QuietLevel, SuggestsAFifthAboveRoundedUpToATenthOfAPercent) {
    struct Case {
        double quiet, suggested;
    };
    for (const Case& c : {Case{0, 0.001}, Case{0.01, 0.013}, Case{0.005, 0.007}, Case{0.0101, 0.014},
                          Case{0.02, 0.025}, Case{0.1, 0.121}, Case{0.00001, 0.002}}) {
        EXPECT_DOUBLE_EQ(SuggestedThreshold(c.quiet), c.suggested) << c.quiet;
    }
}

TEST(QuietLevel, AdvisesOnThresholdsFarFromTheQuietLevel) {
    struct Case {
        double threshold, quiet;
        ThresholdAdvice advice;
    };
    const Case cases[] = {
        {0.01, 0.01, ThresholdAdvice::BelowQuietLevel},  {0.005, 0.01, ThresholdAdvice::BelowQuietLevel},
        {0.0101, 0.01, ThresholdAdvice::Fine},           {0.013, 0.01, ThresholdAdvice::Fine},
        {0.039, 0.01, ThresholdAdvice::Fine},            {0.0391, 0.01, ThresholdAdvice::FarAboveQuietLevel},
        {0.05, 0.005, ThresholdAdvice::FarAboveQuietLevel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdviseThreshold(c.threshold, c.quiet), c.advice) << c.threshold << " at " << c.quiet;
}

}  // namespace
}  // namespace kv
