// A live view that stopped or a sleeping camera shows one colour; any scene shows more.
#include "motion/UniformPicture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace kv {
namespace {

// Builds a three-byte-per-pixel picture by asking value for every byte, where byte 3 * x + c of
// row y is channel c (0 to 2) of pixel x, so a case can vary by position and by channel.
Picture Filled(int32_t width, int32_t height, const std::function<uint8_t(int32_t x, int32_t y, int c)>& value) {
    Picture picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) picture.Row(y)[3 * x + c] = value(x, y, c);
    return picture;
}

// The frame case shows that a one-pixel border in another colour does not break uniformity. The
// two noise cases mark the limit: values from 0 to UniformSpread are flat, and one more level is
// not. The 3x2 picture with bytes 0, 100 and 200 is not uniform, and the empty picture counts as
// uniform.
TEST(UniformPicture, OneColourWithinTheSpreadIsNoPictureAndAnySceneIsOne) {
    struct Case {
        const char* name;
        Picture picture;
        bool uniform;
    };
    const Case cases[] = {
        {"black", Filled(480, 320, [](auto, auto, auto) { return uint8_t{0}; }), true},
        {"one grey with a frame of another colour",
         Filled(482, 322, [](int32_t x, int32_t y, int) { return uint8_t(x == 0 || y == 0 || x == 481 || y == 321 ? 200 : 40); }),
         true},
        {"black with the least noise that is still flat",
         Filled(480, 320, [](int32_t x, int32_t y, int) { return uint8_t((x + y) % (UniformSpread + 1)); }), true},
        {"dark with a little more noise",
         Filled(480, 320, [](int32_t x, int32_t y, int) { return uint8_t((x * 7 + y * 3) % (UniformSpread + 2)); }),
         false},
        {"flat in two channels, not in the third",
         Filled(480, 320, [](int32_t x, int32_t, int c) { return uint8_t(c == 2 ? x / 2 : 0); }), false},
        {"a gradient", Filled(640, 424, [](int32_t x, int32_t y, int) { return uint8_t((x + y) / 5); }), false},
        {"a bright spot in the middle of black",
         Filled(480, 320, [](int32_t x, int32_t y, int) { return uint8_t(x > 200 && x < 280 && y > 120 && y < 200 ? 255 : 0); }),
         false},
        {"a tiny picture", Filled(3, 2, [](int32_t x, int32_t, int) { return uint8_t(x * 100); }), false},
        {"empty", Picture(), true},
    };
    // The case name goes into the failure message, so a broken case can be told apart from the
    // others.
    for (const Case& c : cases) EXPECT_EQ(PictureIsUniform(c.picture), c.uniform) << c.name;
}

}  // namespace
}  // namespace kv
