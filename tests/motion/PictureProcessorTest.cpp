#include "motion/PictureProcessor.h"

#include "motion/PictureConditioning.h"

#include "tests/picture/PictureTestUtils.h"

#include <gtest/gtest.h>

#include <random>

namespace kv {
namespace {

using test::SetPixel;

struct FakeLiveView : LiveViewSource {
    Picture picture;
    MonitoredArea area;
    const Picture& LivePicture() const override { return picture; }
    const MonitoredArea& Area() const override { return area; }
};

// A scene: a textured background with an optional square object of another brightness.
Picture Scene(int objectX = -1, uint8_t objectGrey = 240) {
    Picture p(32, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            const auto v = static_cast<uint8_t>(60 + (x * 7 + y * 13) % 80);
            SetPixel(p, x, y, {v, v, v});
        }
    if (objectX >= 0)
        for (int y = 8; y < 16; ++y)
            for (int x = objectX; x < objectX + 8 && x < 32; ++x) SetPixel(p, x, y, {objectGrey, objectGrey, objectGrey});
    return p;
}

class PictureProcessorTest : public ::testing::Test {
protected:
    uint32_t now = 3600000;
    int32_t period = 5000;
    TPictureProcessor processor{[this] { return now; }, [this] { return period; }};
    FakeLiveView view;
    double level = -1;
    static constexpr double Threshold = 0.05;

    // One monitor tick, 1 s after the previous one.
    bool Tick(const Picture& live, double threshold = Threshold) {
        view.picture = live;
        const MotionResult result = processor.DetectMotion(view, threshold);
        level = result.level;
        now += 1000;
        return result.motion;
    }
    const Picture& Diff() const { return processor.DiffPicture(); }
};

TEST_F(PictureProcessorTest, FirstCallOnlySetsThePreviousAndBackgroundPictures) {
    EXPECT_FALSE(Tick(Scene(), 0.0));
    EXPECT_EQ(level, 0.0);
    EXPECT_EQ(Diff(), Picture(0, 0, PixelFormat::Grey8)) << "no difference picture yet";
    EXPECT_EQ(processor.PictureCount(), 1);
    EXPECT_EQ(processor.BackgroundPicture(), processor.CurrentPicture());
    EXPECT_EQ(processor.LastMotionTick(), 0u);
}

TEST_F(PictureProcessorTest, IdenticalPicturesGiveLevelZero) {
    Tick(Scene());
    EXPECT_FALSE(Tick(Scene(), 0.0));
    EXPECT_EQ(level, 0.0);
    EXPECT_EQ(Diff(), Picture(32, 24, PixelFormat::Grey8)) << "the background difference, all black, is shown";
}

// The timeline of an object that enters, stays, and is taken into the background.
TEST_F(PictureProcessorTest, ObjectThatEntersAndStaysJoinsTheBackgroundAfterThePeriod) {
    period = 2500;
    Tick(Scene());
    Tick(Scene());
    const uint32_t entered = now;
    EXPECT_TRUE(Tick(Scene(10))) << "enters";
    EXPECT_GT(level, Threshold);
    EXPECT_EQ(processor.LastMotionTick(), entered);
    const double standing = 0.0;
    EXPECT_FALSE(Tick(Scene(10))) << "stands still at +1 s";
    EXPECT_EQ(level, standing) << "the frame level is shown while the background differs";
    EXPECT_FALSE(Tick(Scene(10))) << "+2 s: still within the period";
    EXPECT_NE(processor.BackgroundPicture(), processor.CurrentPicture());
    EXPECT_FALSE(Tick(Scene(10))) << "+3 s: beyond the period, the background takes the object in";
    EXPECT_EQ(processor.BackgroundPicture(), processor.CurrentPicture());
    EXPECT_FALSE(Tick(Scene(10)));
    EXPECT_EQ(level, 0.0) << "the background level is low again";
}

TEST_F(PictureProcessorTest, OneTickDisturbanceIsMotionAndTheReturnIsNot) {
    Tick(Scene());
    Tick(Scene());
    EXPECT_TRUE(Tick(Scene(4)));
    const uint32_t returned = now;
    EXPECT_FALSE(Tick(Scene()));
    EXPECT_EQ(processor.LastMotionTick(), returned) << "frame motion restarts the stability period";
    EXPECT_EQ(level, 0.0) << "the background level is shown";
    EXPECT_EQ(Diff(), Picture(32, 24, PixelFormat::Grey8)) << "the background difference, all black, is shown";
}

TEST_F(PictureProcessorTest, LevelEqualToTheThresholdIsNeverMotion) {
    Tick(Scene());
    Tick(Scene(4));
    const double frameLevel = level;
    ASSERT_GT(frameLevel, 0.0);
    Tick(Scene());  // back to the background
    EXPECT_FALSE(Tick(Scene(4), frameLevel));
    EXPECT_TRUE(Tick(Scene(), 0.0)) << "threshold 0: any change against both is motion";
}

// Before any frame motion LastMotionTick is 0, so the background follows a still scene at once.
TEST_F(PictureProcessorTest, BackgroundIsReplacedAtOnceBeforeAnyFrameMotion) {
    Tick(Scene());
    Tick(Scene(4), 1.0);  // a change, but never above threshold 1
    ASSERT_EQ(processor.LastMotionTick(), 0u);
    EXPECT_EQ(processor.BackgroundPicture(), processor.CurrentPicture());
}

TEST_F(PictureProcessorTest, StabilityPeriodCountsAcrossTheTickCounterWrap) {
    now = 0xFFFFFFFFu - 1500;
    period = 2500;
    Tick(Scene());
    Tick(Scene());
    EXPECT_TRUE(Tick(Scene(10)));  // at 2^32 - 1 - 1500 + 2000: wrapped to 499
    EXPECT_EQ(processor.LastMotionTick(), 499u);
    Tick(Scene(10));  // +1 s
    Tick(Scene(10));  // +2 s
    EXPECT_NE(processor.BackgroundPicture(), processor.CurrentPicture());
    Tick(Scene(10));  // +3 s
    EXPECT_EQ(processor.BackgroundPicture(), processor.CurrentPicture());
}

TEST_F(PictureProcessorTest, PicturesOfDifferentSizesAreComparedOverTheCommonArea) {
    Tick(Scene());
    view.area = test::Rect(0, 0, 16, 12, 32, 24);
    Tick(Scene());
    EXPECT_EQ(processor.CurrentPicture().Width(), 16);
    EXPECT_EQ(Diff().Width(), 16);
    EXPECT_EQ(Diff().Height(), 12);
}

// Noisy frames inside a uniform frame whose width changes from tick to tick, so that ticks of
// equal and of changing size follow each other, in widths that leave vector tails. The level,
// the difference pictures and the background are those of conditioning and comparing step by
// step: with every tick counted as motion, the background is kept from the first tick; with
// every tick quiet, each picture becomes the background, and the difference picture shown is
// the one against the background it replaces. Every third tick nobody asks for the background
// difference.
TEST_F(PictureProcessorTest, EachTickMeasuresWhatConditioningAndComparingStepByStepGive) {
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "every tick quiet" : "every tick motion");
        std::mt19937 rng(5);
        const auto frame = [&rng](int margin) {
            Picture p = test::Noise(77, 23, rng);
            for (int y = 0; y < p.Height(); ++y)
                for (int x = 0; x < p.Width(); ++x)
                    if (x < margin || y < margin || x >= p.Width() - margin || y >= p.Height() - margin)
                        SetPixel(p, x, y, {5, 5, 5});
            return p;
        };
        TPictureProcessor fresh{[] { return 1u; }, [] { return 1000000000; }};
        fresh.SetNoiseFloor(40);
        Picture previous, background, expected(0, 0, PixelFormat::Grey8), expectedDiff(0, 0, PixelFormat::Grey8);
        Picture expectedBackgroundDiff(0, 0, PixelFormat::Grey8);
        for (int tick = 0; tick < 12; ++tick) {
            SCOPED_TRACE("tick " + std::to_string(tick));
            const Picture live = frame(tick % 4 < 2 ? 1 : 3);
            view.picture = live;
            const MotionResult result = fresh.DetectMotion(view, quiet ? 2.0 : -1.0);
            ConditionPictureToGrey(live, MonitoredArea{}, expected);
            ASSERT_EQ(fresh.CurrentPicture(), expected);
            if (tick > 0) {
                const double level = 1 - TPictureProcessor::ComparePictures(expected, previous, &expectedDiff);
                const double backgroundLevel =
                    1 - TPictureProcessor::ComparePictures(expected, background, &expectedBackgroundDiff);
                EXPECT_EQ(result.level, quiet ? backgroundLevel : level);
                EXPECT_EQ(fresh.DiffPicture(), quiet ? expectedBackgroundDiff : expectedDiff);
                if (tick % 3 != 2) {
                    EXPECT_EQ(fresh.BackgroundDiffPicture(), quiet ? expectedDiff : expectedBackgroundDiff);
                }
                const int32_t width = std::min(expectedDiff.Width(), expectedBackgroundDiff.Width());
                uint64_t changed = 0;
                for (int32_t y = 0; y < std::min(expectedDiff.Height(), expectedBackgroundDiff.Height()); ++y)
                    for (int32_t x = 0; x < width; ++x)
                        changed += expectedDiff.Row(y)[x] > 40 && expectedBackgroundDiff.Row(y)[x] > 40;
                EXPECT_GT(changed, 0u);
                EXPECT_EQ(result.changedShare,
                          static_cast<double>(changed) / (expected.Width() * expected.Height()));
            } else {
                EXPECT_EQ(result.changedShare, 0.0) << "nothing to compare with";
            }
            if (quiet || tick == 0) background = expected;
            EXPECT_EQ(fresh.BackgroundPicture(), background);
            previous = expected;
        }
    }
}

// Two squares filling half of their bounding rectangle: the black other half dilutes the level.
TEST_F(PictureProcessorTest, BlackOutsideTheAreaDilutesTheLevel) {
    const auto half = MonitoredArea::Rasterize({{0, 0}, {8, 0}, {8, 8}, {0, 8}, {PolygonSeparatorX, 0},
                                                {8, 8}, {16, 8}, {16, 16}, {8, 16}},
                                               16, 16);
    const auto whole = test::Rect(0, 0, 16, 16, 16, 16);
    auto frames = [] {
        Picture flat = test::Grey(16, 16, 128), split = flat;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if ((x + y) % 2) SetPixel(split, x, y, {64, 64, 64});
                else SetPixel(split, x, y, {192, 192, 192});
        return std::pair{flat, split};
    };
    const auto [flat, split] = frames();
    double levels[2];
    int i = 0;
    for (const auto& area : {half, whole}) {
        TPictureProcessor fresh{[] { return 1u; }, [] { return 1000; }};
        view.area = area;
        view.picture = flat;
        fresh.DetectMotion(view, 1.0);
        view.picture = split;
        levels[i++] = fresh.DetectMotion(view, 1.0).level;
    }
    EXPECT_NEAR(levels[0], 32.0 / 255.0, 1e-12);
    EXPECT_NEAR(levels[1], 64.0 / 255.0, 1e-12);
}

// A flat picture, then one whose pixels left of column `changedColumns` alternate 64 and 192
// (the mean stays 128, so the brightness factor stays 1): the changed share is the share of the
// monitored pixels among those, counted with the noise floor against both pictures.
TEST_F(PictureProcessorTest, ChangedShareIsTheShareOfTheMonitoredPixelsChangedMoreThanTheNoiseFloor) {
    const auto half = MonitoredArea::Rasterize({{0, 0}, {8, 0}, {8, 8}, {0, 8}, {PolygonSeparatorX, 0},
                                                {8, 8}, {16, 8}, {16, 16}, {8, 16}},
                                               16, 16);
    const auto split = [](int changedColumns) {
        Picture p = test::Grey(16, 16, 128);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < changedColumns; ++x)
                SetPixel(p, x, y, (x + y) % 2 ? test::Bgr{64, 64, 64} : test::Bgr{192, 192, 192});
        return p;
    };
    struct Case {
        const char* what;
        MonitoredArea area;
        int changedColumns;
        int32_t noiseFloor;
        double share;
    };
    const Case cases[] = {
        {"every monitored pixel, of half the rectangle", half, 16, 10, 1.0},
        {"every pixel, no area", MonitoredArea{}, 16, 10, 1.0},
        {"a quarter of the columns, in the top-left square", half, 4, 10, 32.0 / 128.0},
        {"a quarter of the columns, no area", MonitoredArea{}, 4, 10, 0.25},
        {"a difference just over the floor", half, 16, 63, 1.0},
        {"a difference equal to the floor", half, 16, 64, 0.0},
        {"the floor at 0", half, 16, 0, 1.0},
        {"nothing changed", half, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPictureProcessor fresh{[] { return 1u; }, [] { return 1000; }};
        fresh.SetNoiseFloor(c.noiseFloor);
        view.area = c.area;
        view.picture = test::Grey(16, 16, 128);
        EXPECT_EQ(fresh.DetectMotion(view, 1.0).changedShare, 0.0) << "the first picture";
        view.picture = split(c.changedColumns);
        EXPECT_EQ(fresh.DetectMotion(view, 1.0).changedShare, c.share);
    }
}

// After a change of light the background is taken at once when asked, and the scene under the
// new light no longer differs from it; without asking it waits for the stability period.
TEST_F(PictureProcessorTest, RetakingTheBackgroundMakesTheLastPictureTheBackground) {
    for (const bool retake : {false, true}) {
        SCOPED_TRACE(retake ? "retaken" : "kept");
        TPictureProcessor fresh{[this] { return now; }, [this] { return period; }};
        view.picture = Scene();
        fresh.DetectMotion(view, Threshold);
        view.picture = Scene(4);
        EXPECT_TRUE(fresh.DetectMotion(view, Threshold).motion);
        if (retake) fresh.RetakeBackground();
        EXPECT_EQ(fresh.BackgroundPicture() == fresh.CurrentPicture(), retake);
        view.picture = Scene(4);
        const MotionResult next = fresh.DetectMotion(view, Threshold);
        EXPECT_FALSE(next.motion);
        EXPECT_EQ(next.changedShare, 0.0);
        EXPECT_EQ(fresh.BackgroundPicture() == fresh.CurrentPicture(), retake);
    }
}

TEST_F(PictureProcessorTest, UniformBrightnessChangeIsNotMotion) {
    Tick(test::Grey(8, 8, 64));
    EXPECT_FALSE(Tick(test::Grey(8, 8, 128), 0.0));
    EXPECT_EQ(level, 0.0);
}

TEST_F(PictureProcessorTest, Grey8LivePictureFailsAfterCounting) {
    view.picture = Picture(4, 4, PixelFormat::Grey8);
    EXPECT_THROW(processor.DetectMotion(view, Threshold), std::runtime_error);
    EXPECT_EQ(processor.PictureCount(), 1);
}

TEST(ComparePictures, MeanAbsoluteGreyDifferenceOverTheCommonArea) {
    Picture a = test::Grey(4, 2, 100), b = test::Grey(3, 3, 100);
    SetPixel(b, 0, 0, {0, 0, 0});  // grey 100 -> difference 100 in one of 6 common pixels
    Picture d(0, 0, PixelFormat::Grey8);
    const double similarity = TPictureProcessor::ComparePictures(a, b, &d);
    EXPECT_NEAR(similarity, 1.0 - 100.0 / 255.0 / 6.0, 1e-15);
    EXPECT_EQ(d.Width(), 3);
    EXPECT_EQ(d.Height(), 2);
    EXPECT_EQ(d.Row(0)[0], 100);
    EXPECT_EQ(TPictureProcessor::ComparePictures(a, Picture(), nullptr), 1.0) << "empty common area";
}

}  // namespace
}  // namespace kv
