#include "ui/PictureScaling.h"

#include <gtest/gtest.h>

namespace kv::ui {
namespace {

TEST(PictureScaling, FitRectKeepsTheAspectRatioAndCentres) {
    struct Case {
        Size picture, box;
        Rect fit;
    };
    const Case cases[] = {
        {{1920, 1280}, {700, 500}, {0, 17, 700, 466}},  // reduced, bars above and below
        {{100, 200}, {300, 300}, {75, 0, 150, 300}},    // enlarged, bars left and right
        {{10, 10}, {0, 50}, {0, 0, 0, 0}},
        {{0, 0}, {50, 50}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitRect(c.picture, c.box), c.fit);
}

TEST(PictureScaling, ReducingAveragesAndEnlargingRepeats) {
    Picture grey(4, 2, PixelFormat::Grey8);
    const uint8_t values[] = {0, 100, 200, 200, 100, 200, 0, 0};
    std::copy(std::begin(values), std::end(values), grey.Data());
    std::vector<uint32_t> out;
    ScaleToBgra(grey, 2, 1, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], 0x646464u) << "(0 + 100 + 100 + 200) / 4 = 100";
    EXPECT_EQ(out[1], 0x646464u);

    Picture colour(1, 1);
    colour.Data()[0] = 1;   // blue
    colour.Data()[1] = 2;   // green
    colour.Data()[2] = 3;   // red
    ScaleToBgra(colour, 3, 2, out);
    for (uint32_t px : out) EXPECT_EQ(px, 0x030201u);
}

}  // namespace
}  // namespace kv::ui
