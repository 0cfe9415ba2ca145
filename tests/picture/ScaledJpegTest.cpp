// Decoding small for a box: libjpeg's scale for it, the sizes with the aspect kept, the
// colours through the reduction, and clear errors for damaged or missing files.
#include "picture/JpegDecoder.h"
#include "tests/picture/TestJpegs.h"
#include "tests/saving/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kv {
namespace {

const JpegSizeCheck AnySize = [](uint32_t, uint32_t) {};

TEST(ScaledJpeg, TheScaleIsTheSmallestEighthThatCoversTheFittedSize) {
    struct Case {
        uint32_t width, height;
        PixelSize box;
        int eighths;
    };
    const Case cases[] = {
        {6000, 4000, {160, 107}, 1},                               // 750x500
        {640, 480, {320, 240}, 4},                                 // exactly half
        {640, 480, {320, 260}, 4},                                 // the width limits: 320x240 still
        {640, 480, {321, 260}, 5},                                 // 321x241 needs more than half
        {640, 480, {330, 248}, 5},                                 // 330x248 needs more than half
        {800, 600, {300, 300}, 3},                                 // fits as 300x225: 3/8 gives 300x225
        {100, 100, {200, 200}, 8},                                 // never enlarged: full size
        {1000, 10, {50, 50}, 1},     {4000, 6000, {160, 107}, 1},  // portrait: 71x107
    };
    for (const Case& c : cases)
        EXPECT_EQ(JpegScaleEighths(c.width, c.height, c.box), c.eighths)
            << c.width << "x" << c.height << " into " << c.box.width << "x" << c.box.height;
}

TEST(ScaledJpeg, FitsTheBoxWithTheAspectKept) {
    struct Case {
        int width, height;
        PixelSize box, expected;
    };
    const Case cases[] = {
        {640, 480, {160, 120}, {160, 120}}, {600, 400, {160, 107}, {160, 107}},
        {400, 600, {160, 107}, {71, 107}},  {1000, 999, {100, 100}, {100, 100}},
        {333, 77, {64, 64}, {64, 15}},      {100, 50, {160, 107}, {100, 50}},  // small pictures keep their size
        {2000, 8, {160, 107}, {160, 1}},                                       // at least a pixel a side
    };
    for (const Case& c : cases) {
        const Picture picture = DecodeJpegScaled(test::EncodeJpeg(c.width, c.height, {90, 90, 90}), c.box, AnySize);
        EXPECT_EQ((PixelSize{picture.Width(), picture.Height()}), c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(FitInBox({c.width, c.height}, c.box), c.expected);
    }
}

// Red, green and blue keep their places, and the gradient its direction, through the DCT
// scaling and the box reduction, progressive files alike.
TEST(ScaledJpeg, ColoursAndGradientsSurviveTheReduction) {
    for (const bool progressive : {false, true}) {
        const Picture flat =
            DecodeJpegScaled(test::EncodeJpeg(480, 320, {200, 40, 90}, false, progressive), {60, 60}, AnySize);
        ASSERT_EQ(flat.Width(), 60);
        ASSERT_EQ(flat.Height(), 40);
        const uint8_t* pixel = flat.Row(20) + 30 * 3;
        EXPECT_NEAR(pixel[0], 90, 4) << "blue";
        EXPECT_NEAR(pixel[1], 40, 4) << "green";
        EXPECT_NEAR(pixel[2], 200, 4) << "red";

        const Picture ramp =
            DecodeJpegScaled(test::EncodeJpeg(480, 320, {0, 0, 0}, true, progressive), {60, 40}, AnySize);
        EXPECT_LT(ramp.Row(20)[3 * 2 + 2], 20) << "red is low on the left";
        EXPECT_GT(ramp.Row(20)[3 * 57 + 2], 235) << "and high on the right";
        EXPECT_LT(ramp.Row(1)[3 * 30 + 1], 20) << "green is low at the top";
        EXPECT_GT(ramp.Row(38)[3 * 30 + 1], 235) << "and high at the bottom";
    }
}

TEST(ScaledJpeg, ReadsFilesByTheirUtf8Names) {
    const testing_support::TempFolder folder;
    const std::string path = folder.Utf8() +
                             "/Vogel \xC3\xBC"
                             "ber dem Futterhaus.jpg";
    test::WriteFile(path, test::EncodeJpeg(640, 427, {10, 120, 10}));
    const Picture picture = DecodeJpegScaled(path, {160, 107}, AnySize);
    EXPECT_EQ(picture.Width(), 160);
    EXPECT_EQ(picture.Height(), 107);
}

// Each failure is a std::runtime_error whose message names the file and the reason.
TEST(ScaledJpeg, DamagedOrMissingFilesGiveAClearError) {
    const testing_support::TempFolder folder;
    const std::vector<uint8_t> jpeg = test::EncodeJpeg(320, 240, {50, 60, 70}, true);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"cut.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)), "bad JPEG"},
        {"header-only.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20), "bad JPEG"},
        {"text.jpg", {'h', 'e', 'l', 'l', 'o'}, "bad JPEG"},
        {"empty.jpg", {}, "bad JPEG"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Utf8() + "/" + c.name;
        test::WriteFile(path, c.bytes);
        try {
            DecodeJpegScaled(path, {160, 107}, AnySize);
            ADD_FAILURE() << c.name << " decoded";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.name), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        if (!c.bytes.empty()) {
            EXPECT_THROW(DecodeJpegScaled(c.bytes, {160, 107}, AnySize), std::runtime_error) << c.name;
        }
    }
    try {
        DecodeJpegScaled(folder.Utf8() + "/missing.jpg", {160, 107}, AnySize);
        ADD_FAILURE() << "a missing file decoded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot open"), std::string::npos) << error.what();
    }
    EXPECT_THROW(DecodeJpegScaled(jpeg, {0, 107}, AnySize), std::invalid_argument);
}

}  // namespace
}  // namespace kv
