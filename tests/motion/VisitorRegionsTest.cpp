/*
 * Checks how a changed-pixel mask becomes regions and measures. RegionFinder groups set pixels
 * into regions with a size, a box and coordinate sums, and OpenMask clears small specks from a
 * mask. Scene makes repeatable grey pictures with flickering leaves and an optional visitor, along
 * with each tick's difference from the previous picture and a background fixed at the first
 * picture. Scene passes these three to VisitorRegions::Measure or MeasureOnce. The tests check
 * what stays in the measure depending on how RegionSettings learns the scene.
 */
#include "motion/MaskCleaning.h"
#include "motion/RegionFinder.h"
#include "motion/VisitorRegions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

// A mask from rows of '#' (set) and '.' (clear).
Picture Mask(const std::vector<std::string>& rows) {
    // The width comes from the first row, so rows must not be empty and must all be as long as the
    // first. Set pixels become 255 in a one-byte grey mask.
    Picture mask(static_cast<int32_t>(rows.front().size()), static_cast<int32_t>(rows.size()), PixelFormat::Grey8);
    for (int32_t y = 0; y < mask.Height(); ++y)
        for (int32_t x = 0; x < mask.Width(); ++x) mask.Row(y)[x] = rows[y][x] == '#' ? 255 : 0;
    return mask;
}

// Turns a mask back into rows, reading any nonzero byte as '#', so a result can be compared as
// text.
std::vector<std::string> Rows(const Picture& mask) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < mask.Height(); ++y) {
        std::string row;
        for (int32_t x = 0; x < mask.Width(); ++x) row += mask.Row(y)[x] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Diagonal neighbours join a region, as in the corner case, which gives 4 rather than 1 and 3. In
// the U and spiral cases, parts that first look separate in a scan meet only lower down, and they
// must still be counted as one region.
TEST(RegionFinder, GroupsPixelsThatTouchAtSidesOrCorners) {
    struct Case {
        const char* what;
        std::vector<std::string> mask;
        std::vector<uint32_t> sizes;  // largest first
    };
    const Case cases[] = {
        {"nothing", {"....", "...."}, {}},
        {"two apart", {"##..#", "##..#"}, {4, 2}},
        {"joined at a corner", {"#...", ".#..", "..##"}, {4}},
        {"a U joined below", {"#.#", "#.#", "###"}, {7}},
        {"a U joined late, with a run above both arms", {"###.###", "#.#.#.#", "#.###.#"}, {15}},
        {"a spiral", {"#####", "....#", "###.#", "#...#", "#####"}, {17}},
    };
    for (const Case& c : cases) {
        RegionFinder finder;
        std::vector<uint32_t> sizes;
        for (const MaskRegion& region : finder.Find(Mask(c.mask))) sizes.push_back(region.pixels);
        // The sizes are sorted largest first through reverse iterators, so the check does not
        // depend on the order in which regions are found.
        std::sort(sizes.rbegin(), sizes.rend());
        EXPECT_EQ(sizes, c.sizes) << c.what;
    }
}

// Pixel (4,3) touches (3,2) only at a corner, yet it joins the block, which makes 7 pixels. The
// box holds inclusive corners from (1,1) to (4,3).
TEST(RegionFinder, KnowsEachRegionsBoxAndCentre) {
    RegionFinder finder;
    const auto& regions = finder.Find(Mask({".....", ".###.", ".###.", "....#"}));
    ASSERT_EQ(regions.size(), 1u);
    const MaskRegion& region = regions.front();
    EXPECT_EQ(region.pixels, 7u);
    EXPECT_EQ(region.box, (PixelRectangle{1, 1, 4, 3}));
    // sumX is 1+2+3 for each of the two rows (12), plus 4, which gives 16.
    EXPECT_EQ(region.sumX, 2u * 3 * 2 + 4);  // columns 1..3 twice, then 4
    EXPECT_EQ(region.sumY, 3u + 6 + 3);
}

// The single pixel, the 2x2 block, the one-pixel-wide vertical line and the parts of the bottom
// line outside the solid block all go. The 4-wide block keeps every row down to the bottom, where
// it merges into the line.
TEST(MaskCleaning, TheOpeningRemovesSpecksAndThinLinesAndKeepsSolidShapes) {
    const Picture mask = Mask({
        "#.......##......",
        "........##......",
        "..####..........",
        "..####....#.....",
        "..####....#.....",
        "..####....#.....",
        "##########......",
    });
    Picture eroded, opened;
    // The caller supplies both output pictures, so the eroded intermediate can be reused or
    // inspected.
    OpenMask(mask, eroded, opened);
    EXPECT_EQ(Rows(opened), (std::vector<std::string>{
                                "................",
                                "................",
                                "..####..........",
                                "..####..........",
                                "..####..........",
                                "..####..........",
                                "..####..........",
                            }));
}

// A small scene: a grey picture whose left half is "leaves", blocks of 4x4 pixels that take
// one of two values at random on every tick, and a calm right half with a little noise. The
// background is the first picture.
class Scene {
public:
    // The picture has 4800 pixels, so the 100-pixel visitor is about 2.08 % of it.
    static constexpr int32_t Width = 80, Height = 60;

    // current_ is copied to previous_ before it is overwritten. On the first call previous_ is
    // empty, so the difference is taken against the picture itself and is zero everywhere.
    const Picture& Next(bool visitor) {
        previous_ = current_;
        current_.Reshape(Width, Height, PixelFormat::Grey8);
        // These are 4x4 blocks over the left half (x below 40): 10 blocks across and 15 down,
        // which is 150 flags, redrawn on every call.
        bool leaves[15 * 10];
        for (bool& leaf : leaves) leaf = rng_() % 2;
        for (int32_t y = 0; y < Height; ++y)
            for (int32_t x = 0; x < Width; ++x) {
                const bool leaf = x < Width / 2;
                // Leaves are 60 or 170, and the calm half is 118 to 122.
                int32_t value = leaf ? (leaves[(y / 4) * 10 + x / 4] ? 60 : 170) : 120 + static_cast<int32_t>(rng_() % 5) - 2;
                // The visitor is a 10x10 square at x 50 to 59 and y 20 to 29, inside the calm
                // half.
                if (visitor && x >= 50 && x < 60 && y >= 20 && y < 30) value = 40;  // 100 pixels
                current_.Row(y)[x] = static_cast<uint8_t>(value);
            }
        diff_.Reshape(Width, Height, PixelFormat::Grey8);
        // The bytes are promoted to int before subtracting, so std::abs sees the true signed
        // difference, and the result is at most 255.
        for (std::size_t i = 0; i < current_.SizeBytes(); ++i)
            diff_.Data()[i] = static_cast<uint8_t>(std::abs(current_.Data()[i] - (previous_.Empty() ? current_.Data()[i] : previous_.Data()[i])));
        return current_;
    }
    RegionMeasure MeasureOnce(VisitorRegions& regions, bool visitor) {
        Next(visitor);
        // The background is set once, from the first picture measured, and is never updated
        // afterwards.
        if (background_.Empty()) background_ = current_;
        return regions.MeasureOnce({current_, diff_, background_}, 10, static_cast<uint64_t>(Width) * Height);
    }
    RegionMeasure Measure(VisitorRegions& regions, bool visitor) {
        Next(visitor);
        if (background_.Empty()) background_ = current_;
        return regions.Measure({current_, diff_, background_}, 10, static_cast<uint64_t>(Width) * Height);
    }

private:
    // The fixed seed makes every run draw the same leaves and noise.
    std::mt19937 rng_{5};
    Picture current_{0, 0, PixelFormat::Grey8}, previous_{0, 0, PixelFormat::Grey8}, diff_{0, 0, PixelFormat::Grey8};
    Picture background_{0, 0, PixelFormat::Grey8};
};

// minShare is 1 %, which is below the visitor's share of about 2 % and is the limit the learning
// test compares quiet.share against.
RegionSettings Settings(bool perPixel, bool busy) {
    RegionSettings settings;
    settings.on = true;
    settings.perPixelBackground = perPixel;
    settings.busyAreas = busy;
    settings.minShare = 0.01;
    return settings;
}

// What a visitor of 100 pixels (about 2 % of the picture) beside flickering leaves leaves in
// the measure after the scene has been learnt for a while, by the way changes are found.
TEST(VisitorRegions, LeavesThatAlwaysMoveAreLearntOrLeftOutAndTheVisitorStays) {
    // Each case measures 40 quiet ticks to learn the scene, then shows the visitor for 3 ticks,
    // then measures one quiet tick.
    struct Case {
        const char* what;
        bool perPixel, busy;
        bool leavesQuietAfterLearning;
    };
    const Case cases[] = {
        {"against the background the leaves keep changing", false, false, false},
        {"each pixel's range takes the leaves in", true, false, true},
        {"busy areas leave the leaves out", false, true, true},
        {"both", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        VisitorRegions regions;
        regions.Configure(Settings(c.perPixel, c.busy));
        RegionMeasure quiet;
        for (int tick = 0; tick < 40; ++tick) quiet = scene.Measure(regions, false);
        // Without per-pixel learning or busy areas, the leaves still differ from the first picture
        // wherever a block has changed value, so the quiet share stays above 1 %.
        EXPECT_EQ(quiet.share > 0.01, !c.leavesQuietAfterLearning) << "share " << quiet.share;
        if (!c.leavesQuietAfterLearning) continue;
        EXPECT_EQ(quiet.ticks, 0);
        for (int tick = 1; tick <= 3; ++tick) {
            const RegionMeasure visit = scene.Measure(regions, true);
            // The share is exactly 100 / 4800, so no leaf or calm noise pixel is counted alongside
            // the visitor.
            EXPECT_NEAR(visit.share, 100.0 / (Scene::Width * Scene::Height), 1e-9);
            EXPECT_EQ(visit.box, (PixelRectangle{50, 20, 59, 29}));
            EXPECT_DOUBLE_EQ(visit.centreX, 54.5);
            // ticks counts the consecutive ticks on which the visitor has been measured, going 1,
            // 2, 3.
            EXPECT_EQ(visit.ticks, tick);
        }
        EXPECT_EQ(regions.ChangedPixels().Row(25)[55], 255);
        // A single tick without the visitor brings ticks back to 0.
        EXPECT_EQ(scene.Measure(regions, false).ticks, 0) << "the visitor has left without a trace";
    }
}

TEST(VisitorRegions, BusyAreasShowWhereLeavesAreLeftOut) {
    Scene scene;
    VisitorRegions regions;
    regions.Configure(Settings(false, true));
    // Ten ticks are enough for the leaf half to be marked busy at x 10, while the calm half at x
    // 70 stays clear.
    for (int tick = 0; tick < 10; ++tick) scene.Measure(regions, false);
    const Picture& busy = regions.BusyAreas();
    ASSERT_EQ(busy.Width(), Scene::Width);
    EXPECT_EQ(busy.Row(30)[10], 255) << "leaves";
    EXPECT_EQ(busy.Row(30)[70], 0) << "calm";
}

TEST(VisitorRegions, FindsNothingWhileOffOrOnItsFirstPicture) {
    Scene scene;
    VisitorRegions regions;
    // Before Configure turns the rules on, Measure returns an empty measure even when the visitor
    // is present.
    EXPECT_TRUE(scene.Measure(regions, true).Empty()) << "off";
    regions.Configure(Settings(true, false));
    // This is the first picture measured with the rules on, so there is nothing yet to compare it
    // with.
    EXPECT_TRUE(scene.Measure(regions, true).Empty()) << "first picture";
}

// With the rules off, a tick's regions against the background, for telling what its changes
// looked like: the leaves and the visitor apart, the leaves' the larger, nothing followed.
TEST(VisitorRegions, MeasuresOnceAgainstTheBackgroundWhileTheRulesAreOff) {
    // Without Configure, MeasureOnce compares the tick against the background. The leaves make at
    // least one region beside the visitor, raise the share above the visitor's own, and change
    // more than 20 % of the pixels. ticks stays 0 because nothing is followed between calls.
    Scene scene;
    VisitorRegions regions;
    scene.MeasureOnce(regions, false);
    const RegionMeasure visit = scene.MeasureOnce(regions, true);
    EXPECT_GE(visit.regions, 2);
    EXPECT_GT(visit.share, 100.0 / (Scene::Width * Scene::Height));
    EXPECT_GT(visit.changedShare, 0.2);
    EXPECT_EQ(visit.ticks, 0);
    regions.Configure(Settings(true, false));
    EXPECT_TRUE(scene.MeasureOnce(regions, true).Empty()) << "the rules on: Measure is the one to ask";
}

}  // namespace
}  // namespace kv
