#include "ui/PictureScaling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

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

// The plain computation, one target pixel at a time: the average of the source block it
// covers, divided through the rounded 2^-24 reciprocal of the block's size.
uint32_t PlainPixel(const Picture& picture, int32_t width, int32_t height, int32_t tx, int32_t ty) {
    const auto span = [](int32_t i, int32_t n, int32_t m) {
        const auto first = static_cast<int32_t>(static_cast<int64_t>(i) * m / n);
        return std::pair{first, std::max(static_cast<int32_t>(static_cast<int64_t>(i + 1) * m / n), first + 1)};
    };
    const auto [x0, x1] = span(tx, width, picture.Width());
    const auto [y0, y1] = span(ty, height, picture.Height());
    const int channels = picture.Format() == PixelFormat::Rgb24 ? 3 : 1;
    uint64_t sum[3] = {};
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            for (int c = 0; c < channels; ++c) sum[c] += picture.Row(y)[x * channels + c];
    const uint64_t count = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
    const uint64_t reciprocal = ((uint64_t{1} << 24) + count / 2) / count;
    uint32_t value[3];
    for (int c = 0; c < 3; ++c)
        value[c] = static_cast<uint32_t>(std::min<uint64_t>(255, (sum[c < channels ? c : 0] * reciprocal + (1u << 23)) >> 24));
    return value[0] | (value[1] << 8) | (value[2] << 16);
}

// One scaler, kept across pictures and sizes as a view keeps it, gives every pixel the plain
// computation's value, into a target wider than the picture, leaving the rest of each row alone;
// blocks of few and of many rows and columns take different paths.
TEST(PictureScaling, TheScalerMatchesThePlainAverageForEverySizeItMeetsInTurn) {
    std::mt19937 random(7);
    const auto noise = [&](int32_t width, int32_t height, PixelFormat format) {
        Picture picture(width, height, format);
        for (int32_t y = 0; y < height; ++y)
            for (std::size_t i = 0; i < picture.RowBytes(); ++i) picture.Row(y)[i] = static_cast<uint8_t>(random());
        return picture;
    };
    const Picture colour = noise(103, 67, PixelFormat::Rgb24), grey = noise(97, 300, PixelFormat::Grey8);
    const Picture wide = noise(600, 5, PixelFormat::Rgb24), wideGrey = noise(700, 3, PixelFormat::Grey8);
    struct Case {
        const Picture* picture;
        int32_t width, height;
    };
    const Case cases[] = {
        {&colour, 43, 28}, {&colour, 250, 170}, {&colour, 1, 1}, {&colour, 103, 67}, {&colour, 60, 67},
        {&grey, 30, 95},   {&grey, 97, 1},      {&grey, 200, 700}, {&colour, 7, 5},  {&grey, 41, 299},
        {&wide, 2, 1},     {&wideGrey, 2, 2},   {&wide, 599, 5},   {&colour, 2, 1},  // over 256 columns a pixel
    };
    PictureScaler scaler;
    constexpr uint32_t Untouched = 0xDEADBEEF;
    for (const Case& c : cases) {
        const std::size_t stride = static_cast<std::size_t>(c.width) + 3;
        std::vector<uint32_t> target(stride * static_cast<std::size_t>(c.height), Untouched);
        scaler.Scale(*c.picture, c.width, c.height, target.data(), stride);
        for (int32_t ty = 0; ty < c.height; ++ty) {
            const uint32_t* row = target.data() + stride * static_cast<std::size_t>(ty);
            for (int32_t tx = 0; tx < c.width; ++tx)
                ASSERT_EQ(row[tx], PlainPixel(*c.picture, c.width, c.height, tx, ty))
                    << c.width << "x" << c.height << " at " << tx << "," << ty;
            for (std::size_t gap = static_cast<std::size_t>(c.width); gap < stride; ++gap) ASSERT_EQ(row[gap], Untouched);
        }
    }
}

}  // namespace
}  // namespace kv::ui
