/*
 * Tests the steps that prepare a live picture for motion comparison: grey conversion, brightness
 * normalization to a mean of 128, inclusive cropping, trimming a uniform border, and blackening
 * and cropping to a monitored area. It also tests the one-pass ConditionPicture,
 * ConditionPictureToGrey and ConditionPictureToUnscaledGrey, which must give what the separate
 * steps give. In the random test the order is: apply the area if it spans more than one column and
 * one row, otherwise trim the border, then convert to grey, then normalize. The unscaled variant
 * can take the last content rectangle as a hint and hands on the new one.
 */
#include "motion/PictureConditioning.h"

#include "tests/picture/PictureTestUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

using test::Bgr;
using test::PixelAt;
using test::SetPixel;

TEST(ConvertToGrey, UsesTruncatedWeightsOfRedGreenAndBlue) {
    struct Case {
        Bgr in;
        uint8_t grey;
    };
    // Bgr lists blue, green, red. Red alone gives 53, green 181 and blue 20, which add to only
    // 254, yet white gives 255. So the truncation happens once, on the weighted sum, not per
    // channel.
    const Case cases[] = {{{0, 0, 255}, 53},    {{0, 255, 0}, 181}, {{255, 0, 0}, 20},
                          {{255, 255, 255}, 255}, {{0, 0, 0}, 0},     {{1, 1, 2}, 1}};
    for (const Case& c : cases) {
        Picture p = test::Filled(1, 1, c.in);
        ConvertToGrey(p);
        const Bgr out = PixelAt(p, 0, 0);
        EXPECT_EQ(out.r, c.grey);
        EXPECT_EQ(out.g, c.grey);
        EXPECT_EQ(out.b, c.grey);
    }
}

TEST(ConvertToGrey, LeavesGrey8Unchanged) {
    Picture p(2, 1, PixelFormat::Grey8);
    p.Row(0)[0] = 7;
    const Picture before = p;
    ConvertToGrey(p);
    // A Grey8 picture is already grey and is left byte for byte as it was.
    EXPECT_EQ(p, before);
}

// Each row: the grey values of a picture and what they become.
TEST(NormalizeBrightness, ScalesTheNonBlackMeanTo128) {
    struct Case {
        std::vector<uint8_t> in, out;
    };
    // The factor is 128 · 256 / mean of the non-black pixels, rounded, and each value becomes
    // value · factor / 256. For mean 100, 32768 / 100 = 327.68 gives 328, and 44 · 328 / 256 =
    // 56.375 gives 56. Black pixels are left out of the mean and stay 0.
    const Case cases[] = {
        {{64, 64, 0}, {128, 128, 0}},        // factor 512
        {{200, 200}, {128, 128}},            // factor 164 (163.84)
        {{255, 1, 0, 44}, {255, 1, 0, 56}},  // mean 100: factor 328, 255 clamps
        {{0, 0, 0}, {0, 0, 0}},              // all black: unchanged
        {{1}, {128}},                        // factor 32768 at the darkest mean
    };
    for (const Case& c : cases) {
        Picture p(static_cast<int32_t>(c.in.size()), 1);
        // The 24-bit picture gets the same grey in all three channels, so checking red alone is
        // enough.
        for (std::size_t i = 0; i < c.in.size(); ++i) SetPixel(p, int32_t(i), 0, {c.in[i], c.in[i], c.in[i]});
        NormalizeBrightness(p);
        for (std::size_t i = 0; i < c.out.size(); ++i) EXPECT_EQ(PixelAt(p, int32_t(i), 0).r, c.out[i]) << i;
    }
}

TEST(NormalizeBrightness, RefusesGrey8WithItsMessage) {
    Picture p(2, 2, PixelFormat::Grey8);
    try {
        NormalizeBrightness(p);
        FAIL();
    } catch (const std::runtime_error& e) {
        // The exact message text is checked, so changing the message fails this test.
        EXPECT_STREQ(e.what(), "NormalizeBrightness(): input must be 24bitRGB");
    }
}

TEST(CropPicture, KeepsTheInclusiveRectangleAndFormat) {
    Picture p(4, 3, PixelFormat::Grey8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) p.Row(y)[x] = static_cast<uint8_t>(10 * y + x);
    // The arguments are x1, y1, x2, y2, all inclusive. Cropping 1..2 by 1..2 keeps the values 11
    // and 22 at the corners.
    CropPicture(p, 1, 1, 2, 2);
    ASSERT_EQ(p.Width(), 2);
    ASSERT_EQ(p.Height(), 2);
    EXPECT_EQ(p.Format(), PixelFormat::Grey8);
    EXPECT_EQ(p.Row(0)[0], 11);
    EXPECT_EQ(p.Row(1)[1], 22);
    // The picture is now 2 wide, so x2 2 lies outside it and is refused.
    EXPECT_THROW(CropPicture(p, 0, 0, 2, 0), std::out_of_range);
}

TEST(TrimUniformBorder, FindsEachMarginIndependently) {
    // Content 5 x 4 inside a frame of (10, 10, 10): 3 left, 7 right, 2 top, 1 bottom.
    Picture p = test::Filled(15, 7, {10, 10, 10});
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 8; ++x) SetPixel(p, x, y, {uint8_t(x), uint8_t(y), 200});
    TrimUniformBorder(p);
    ASSERT_EQ(p.Width(), 5);
    ASSERT_EQ(p.Height(), 4);
    // Blue was set to the original x and green to the original y. So blue 3 shows three columns
    // were cut on the left, and green 2 + 3 = 5 shows the rows were kept.
    EXPECT_EQ(PixelAt(p, 0, 0).b, 3);
    EXPECT_EQ(PixelAt(p, 4, 3).g, 5);
}

TEST(TrimUniformBorder, ContentTouchingOnlyOneRowStillSetsBothColumns) {
    Picture p = test::Filled(9, 5, {0, 0, 0});
    // The two content pixels lie in different rows and columns. They give width 6 − 2 + 1 = 5 and
    // height 3 − 1 + 1 = 3.
    SetPixel(p, 2, 1, {1, 0, 0});
    SetPixel(p, 6, 3, {0, 0, 1});
    TrimUniformBorder(p);
    EXPECT_EQ(p.Width(), 5);
    EXPECT_EQ(p.Height(), 3);
}

// Margins wider than the vector steps of the scan, with the outermost content pixels in
// different rows and differing from the frame in one byte only.
TEST(TrimUniformBorder, FindsWideMarginsAroundSingleDifferingPixels) {
    struct Case {
        int32_t leftX, leftY, rightX, rightY;
    };
    // The last case puts content in column 0 and column 199, so no column is trimmed. Each content
    // pixel differs from the frame by 1 in a single channel.
    for (const Case c : {Case{37, 20, 133, 3}, Case{32, 3, 167, 20}, Case{64, 11, 64, 12}, Case{0, 5, 199, 6}}) {
        Picture p = test::Filled(200, 30, {10, 10, 10});
        SetPixel(p, c.leftX, c.leftY, {10, 11, 10});
        SetPixel(p, c.rightX, c.rightY, {10, 10, 9});
        TrimUniformBorder(p);
        EXPECT_EQ(p.Width(), c.rightX - c.leftX + 1) << c.leftX << " " << c.rightX;
        EXPECT_EQ(p.Height(), std::abs(c.rightY - c.leftY) + 1) << c.leftX << " " << c.rightX;
    }
}

TEST(TrimUniformBorder, KeepsAPictureOfOneColourWhole) {
    Picture p = test::Filled(6, 4, {9, 8, 7});
    // A picture of one colour has no content. It is kept whole rather than trimmed to nothing.
    TrimUniformBorder(p);
    EXPECT_EQ(p.Width(), 6);
    EXPECT_EQ(p.Height(), 4);
}

TEST(ApplyMonitoredArea, BlackensOutsideAndCropsToTheRectangle) {
    const Picture live = test::Grey(8, 8, 90);
    const auto triangle = MonitoredArea::Rasterize({{2, 1}, {7, 1}, {2, 6}}, 8, 8);
    Picture p = live;
    ApplyMonitoredArea(p, triangle);
    // The triangle covers columns 2..6 and rows 1..5. So pixel (x, y) of the result is pixel (x +
    // 2, y + 1) of the live picture.
    ASSERT_EQ(p.Width(), 5);   // X1 2 .. X2 6
    ASSERT_EQ(p.Height(), 5);  // Y1 1 .. Y2 5
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelAt(p, x, y).g, triangle.Contains(x + 2, y + 1) ? 90 : 0) << x << "," << y;
}

TEST(ConditionPicture, AreaCoveringEverythingBlackensNothing) {
    std::mt19937 rng(1);
    const Picture live = test::Noise(6, 5, rng);
    Picture expected = live, target;
    ConvertToGrey(expected);
    NormalizeBrightness(expected);
    // The rectangle covers the whole 6 x 5 picture, so nothing is blackened or cropped. Only grey
    // conversion and normalization remain.
    ConditionPicture(live, test::Rect(0, 0, 6, 5, 6, 5), target);
    EXPECT_EQ(target, expected);
}

TEST(ConditionPicture, AreaOneColumnWideOrOneRowHighIsTrimmedInstead) {
    Picture live = test::Filled(10, 8, {10, 10, 10});
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 7; ++x) SetPixel(live, x, y, {50, 60, 70});
    // One area is a single column (5) and the other a single row (4). Both fall back to trimming,
    // and both give the 4 x 4 content at columns 3..6 and rows 2..5, not the area's column or row.
    for (const auto& area : {test::Rect(5, 0, 6, 8, 10, 8), test::Rect(0, 4, 10, 5, 10, 8)}) {
        ASSERT_TRUE(area.Present());
        Picture target;
        ConditionPicture(live, area, target);
        EXPECT_EQ(target.Width(), 4);
        EXPECT_EQ(target.Height(), 4);
    }
}

TEST(ConditionPicture, LeavesTheLivePictureUnchangedAndFailsOnGrey8) {
    Picture live(4, 4, PixelFormat::Grey8);
    live.Row(1)[1] = 5;
    const Picture before = live;
    Picture target;
    // The trim has already filled the target when normalization refuses the Grey8 format. The live
    // picture itself is never touched.
    EXPECT_THROW(ConditionPicture(live, MonitoredArea(), target), std::runtime_error);
    EXPECT_EQ(live, before);
    EXPECT_EQ(target.Width(), 1);  // trimmed to the one differing pixel, not normalised
    EXPECT_EQ(target.Row(0)[0], 5);
}

// The per-tick pipeline works in one pass; it must give exactly what the documented steps give.
TEST(ConditionPicture, EqualsTheDocumentedStepsOnRandomPicturesAndAreas) {
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> size(1, 40), coordinate(-10, 50), vertexCount(3, 7), choice(0, 3);
    for (int round = 0; round < 300; ++round) {
        const int w = size(rng), h = size(rng);
        Picture live = test::Noise(w, h, rng);
        // In a quarter of the rounds a uniform frame is drawn, so that the trim has margins to
        // find.
        if (choice(rng) == 0) {  // a uniform frame around the content
            const Bgr frame{uint8_t(rng()), uint8_t(rng()), uint8_t(rng())};
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (x < w / 4 || y < h / 3 || x > w - 3) SetPixel(live, x, y, frame);
        }
        // Sometimes the picture is all one grey. This covers both an all-black picture and a
        // picture with no content to trim.
        if (choice(rng) == 1) live = test::Grey(w, h, uint8_t(rng()));
        std::vector<Vertex> vertices;
        // In a quarter of the rounds the area stays empty, so the trim path is taken.
        if (choice(rng) != 0) {
            const int polygons = 1 + choice(rng) / 2;
            for (int p = 0; p < polygons; ++p) {
                if (p > 0) vertices.push_back({PolygonSeparatorX, 0});
                for (int i = vertexCount(rng); i > 0; --i) vertices.push_back({coordinate(rng), coordinate(rng)});
            }
        }
        const auto area = MonitoredArea::Rasterize(vertices, w, h);

        Picture expected = live;
        // The area is used only when it is present and spans more than one column and more than
        // one row. Otherwise the uniform border is trimmed.
        if (area.Present() && area.X1() < area.X2() && area.Y1() < area.Y2())
            ApplyMonitoredArea(expected, area);
        else
            TrimUniformBorder(expected);
        ConvertToGrey(expected);
        NormalizeBrightness(expected);

        // Target starts as 3 x 3, to show that its earlier size and contents are replaced.
        Picture target(3, 3), grey;
        ConditionPicture(live, area, target);
        ASSERT_EQ(target, expected) << "round " << round;
        // The grey variant must give a Grey8 picture whose bytes equal the red channel of the
        // 24-bit result.
        ConditionPictureToGrey(live, area, grey);
        ASSERT_EQ(grey.Format(), PixelFormat::Grey8);
        for (int y = 0; y < grey.Height(); ++y)
            for (int x = 0; x < grey.Width(); ++x) ASSERT_EQ(grey.Row(y)[x], PixelAt(expected, x, y).r);
    }
}

// Handed the content rectangle of the last picture, the conditioning checks it while converting
// the next one: wherever that rectangle lies, the grey values and the factor are those a fresh
// trim gives, and the rectangle handed on is the new picture's content (none for one colour).
TEST(ConditionPictureToUnscaledGrey, GivesTheFreshTrimsResultWhateverContentItExpects) {
    constexpr Bgr FrameColour{48, 48, 48};
    const PixelRectangle content{20, 3, 85, 35};  // 20 columns left, 14 right, 3 rows above, 4 below
    std::mt19937 rng(11);
    // Content blue values run from 49 to 248 and never equal the frame's 48. So every content
    // pixel differs from the frame, and the content is exactly 20..85 by 3..35.
    Picture framed = test::Filled(100, 40, FrameColour);
    for (int32_t y = content.y1; y <= content.y2; ++y)
        for (int32_t x = content.x1; x <= content.x2; ++x)
            SetPixel(framed, x, y, {uint8_t(49 + rng() % 200), uint8_t(rng()), uint8_t(rng())});
    struct Scene {
        const char* name;
        Picture live;
        std::optional<PixelRectangle> content;
    };
    std::vector<Scene> scenes{{"framed", framed, content}};
    // Each scene records its true content rectangle. One byte differing from the frame widens it
    // to that byte.
    scenes.push_back({"one byte left of it", framed, PixelRectangle{3, 3, 85, 35}});
    SetPixel(scenes.back().live, 3, 10, {48, 49, 48});
    scenes.push_back({"one byte right of it", framed, PixelRectangle{20, 3, 95, 35}});
    SetPixel(scenes.back().live, 95, 20, {48, 48, 47});
    scenes.push_back({"one pixel below it", framed, PixelRectangle{20, 3, 85, 38}});
    SetPixel(scenes.back().live, 50, 38, {0, 0, 0});
    scenes.push_back({"its right column gone", framed, PixelRectangle{20, 3, 84, 35}});
    // Painting the right column in the frame colour narrows the content by one column.
    for (int32_t y = content.y1; y <= content.y2; ++y) SetPixel(scenes.back().live, content.x2, y, FrameColour);
    scenes.push_back({"its top row gone", framed, PixelRectangle{20, 4, 85, 35}});
    for (int32_t x = content.x1; x <= content.x2; ++x) SetPixel(scenes.back().live, x, content.y1, FrameColour);
    scenes.push_back({"one colour", test::Filled(100, 40, FrameColour), std::nullopt});

    // Builds a hint moved by one pixel on one side.
    const auto moved = [&](int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2) {
        return std::optional<PixelRectangle>{{content.x1 + dx1, content.y1 + dy1, content.x2 + dx2, content.y2 + dy2}};
    };
    // The hints are exact, off by one on each side in both directions, absent, one beyond the
    // picture, the picture's full extent, and inverted. Every one must give the fresh result.
    const std::optional<PixelRectangle> expectations[] = {
        content,           moved(-1, 0, 0, 0), moved(1, 0, 0, 0), moved(0, -1, 0, 0), moved(0, 1, 0, 0),
        moved(0, 0, -1, 0), moved(0, 0, 1, 0), moved(0, 0, 0, -1), moved(0, 0, 0, 1), std::nullopt,
        PixelRectangle{0, 0, 100, 40},         PixelRectangle{0, 0, 99, 39},          PixelRectangle{30, 10, 20, 5}};
    for (const Scene& scene : scenes) {
        Picture fresh;
        // Without a hint, the call gives the reference factor and grey picture.
        const int32_t freshFactor = ConditionPictureToUnscaledGrey(scene.live, MonitoredArea{}, fresh);
        for (const auto& expected : expectations) {
            std::optional<PixelRectangle> lastContent = expected;
            // Grey starts as 5 x 5 so that a result that failed to replace it would show.
            Picture grey(5, 5, PixelFormat::Grey8);
            const int32_t factor = ConditionPictureToUnscaledGrey(scene.live, MonitoredArea{}, grey, &lastContent);
            const std::string where = std::string(scene.name) + ", expecting " +
                                      (expected ? std::to_string(expected->x1) + "," + std::to_string(expected->y1) +
                                                      ".." + std::to_string(expected->x2) + "," +
                                                      std::to_string(expected->y2)
                                                : "none");
            EXPECT_EQ(factor, freshFactor) << where;
            EXPECT_EQ(grey, fresh) << where;
            // The hint is updated in place to the new picture's content. It becomes nullopt for a
            // picture of one colour.
            EXPECT_EQ(lastContent, scene.content) << where;
        }
    }
}

}  // namespace
}  // namespace kv
