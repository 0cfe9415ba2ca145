/*
 * Checks ReadFrame on binary PPM and JPEG files written into a scratch directory or taken from the
 * sample frames. Each decoded frame checked for its format comes back as Rgb24 with blue first in
 * each pixel, and a greyscale JPEG is widened to three equal channels. File names may hold
 * non-ASCII characters. Bad files raise a runtime_error whose message starts with the path, a
 * colon and the problem, which the bad-frame table checks by prefix.
 */
#include "tools/kestrelview-motion/FrameReader.h"

#include "tests/tools/TestFiles.h"
#include "tools/kestrelview-motion/JpegWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace kv {
namespace {

using test::ReadBytes;
using test::SamplePath;
using test::ScratchDirectory;
using test::WriteBytes;

// Pixel bytes in file order, appended after each header; six bytes fill a 2 by 1 frame at three
// bytes per pixel.
const std::string TwoPixels("\x0A\x14\x1E\x28\x32\x3C", 6);  // red, green, blue of each pixel

TEST(FrameReader, ReadsPpmHeadersWithCommentsAndAnyWhitespace) {
    // Numbers separated by single spaces, by newlines with # comments running to the line end, and
    // by tabs, carriage returns and a comment right after a number must all parse the same.
    const std::string headers[] = {
        "P6 2 1 255\n",
        "P6\n# made by hand\n2 1 # width, height\n255\n",
        "P6\t2\r1#comment\n\n 255\r",
    };
    ScratchDirectory directory;
    for (const std::string& header : headers) {
        SCOPED_TRACE(header);
        WriteBytes(directory.File("two.ppm"), header + TwoPixels);
        const Picture picture = ReadFrame(directory.File("two.ppm"));
        ASSERT_EQ(picture.Width(), 2);
        ASSERT_EQ(picture.Height(), 1);
        ASSERT_EQ(picture.Format(), PixelFormat::Rgb24);
        // The first and third byte of each pixel trade places, since PPM stores red first and
        // Rgb24 keeps blue first.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(picture.Data()), 6),
                  std::string("\x1E\x14\x0A\x3C\x32\x28", 6));  // blue, green, red
    }
}

// The JPEG decoder is checked against the PPM of the same frame, independently of any writer.
TEST(FrameReader, DecodesJpegCloseToThePpmOfTheSameFrame) {
    const Picture fromJpeg = ReadFrame(SamplePath("frames/frame-04.jpg"));
    const Picture fromPpm = ReadFrame(SamplePath("frames-ppm/frame-04.ppm"));
    ASSERT_EQ(fromJpeg.Width(), fromPpm.Width());
    ASSERT_EQ(fromJpeg.Height(), fromPpm.Height());
    ASSERT_EQ(fromJpeg.Format(), PixelFormat::Rgb24);
    long long difference = 0;
    // Sums the absolute byte differences over the whole frame; the check below allows a mean under
    // 4 per byte for JPEG loss.
    for (std::size_t i = 0; i < fromPpm.SizeBytes(); ++i) difference += std::abs(fromJpeg.Data()[i] - fromPpm.Data()[i]);
    EXPECT_LT(static_cast<double>(difference) / static_cast<double>(fromPpm.SizeBytes()), 4.0);
    const uint8_t* sky = fromJpeg.Row(0);
    EXPECT_GT(sky[0], sky[2] + 30) << "the sky is blue: blue comes first in an Rgb24 pixel";
}

TEST(FrameReader, TurnsGreyscaleJpegIntoGreyRgb24) {
    ScratchDirectory directory;
    // A horizontal ramp of 100 + 4x, so x from 0 to 15 gives grey levels 100 to 160.
    Picture grey(16, 8, PixelFormat::Grey8);
    for (int32_t y = 0; y < grey.Height(); ++y)
        for (int32_t x = 0; x < grey.Width(); ++x) grey.Row(y)[x] = static_cast<uint8_t>(100 + 4 * x);
    WriteJpeg(grey, directory.File("grey.jpg"), 95);

    const Picture picture = ReadFrame(directory.File("grey.jpg"));
    ASSERT_EQ(picture.Format(), PixelFormat::Rgb24);
    ASSERT_EQ(picture.Width(), 16);
    for (int32_t x = 0; x < picture.Width(); ++x) {
        const uint8_t* pixel = picture.Row(4) + 3 * x;
        EXPECT_EQ(pixel[0], pixel[1]);
        EXPECT_EQ(pixel[1], pixel[2]);
        // Allows 3 levels of JPEG loss at quality 95.
        EXPECT_NEAR(pixel[0], 100 + 4 * x, 3);
    }
}

TEST(FrameReader, OpensFilesWithNonAsciiNames) {
    ScratchDirectory directory;
    const std::string name = directory.File("Meisenkasten \xC3\xBC\xE2\x82\xAC \xE6\x9C\xA8.ppm");  // ü € 木
    WriteBytes(name, "P6 2 1 255\n" + TwoPixels);
    EXPECT_EQ(ReadFrame(name).Width(), 2);
}

// A real JPEG whose frame header claims 20000 x 20000 pixels.
std::string JpegClaimingHugeSize(const ScratchDirectory& directory) {
    // Starts from a genuinely encoded image, so only the size fields are wrong and the reader must
    // refuse it by size, not as bad data.
    WriteJpeg(Picture(8, 8, PixelFormat::Grey8), directory.File("small.jpg"), 90);
    std::string bytes = ReadBytes(directory.File("small.jpg"));
    const std::size_t frameHeader = bytes.find("\xFF\xC0");
    if (frameHeader == std::string::npos) throw std::runtime_error("no SOF0 marker");
    // After the two marker bytes come two length bytes and one precision byte, so offset 5 is the
    // 16-bit big-endian height, followed by the width.
    bytes.replace(frameHeader + 5, 4, "\x4E\x20\x4E\x20");  // height, width: 20000 each
    return bytes;
}

struct BadFrame {
    std::string name;
    std::string bytes;
    std::string problem;  // what the message says after the file name
};

TEST(FrameReader, RefusesBadFramesNamingTheFile) {
    ScratchDirectory directory;
    const std::string jpeg = ReadBytes(SamplePath("frames/frame-03.jpg"));
    // many.ppm shows that 16384 x 16384 is refused by size although no pixels follow; short.ppm
    // reports 4 x 4 pixels x 3 bytes = 48 bytes needed against the 6 present; a zero width counts
    // as an invalid size, not a too-large one.
    const BadFrame cases[] = {
        {"empty.ppm", "", "empty file"},
        {"text.jpg", "hello", "not a JPEG or binary PPM"},
        {"ascii.ppm", "P3 1 1 255\n1 2 3\n", "Netpbm format P3 is not supported"},
        {"garbage.ppm", "P6\nabc 1 255\n", "malformed PPM header: width"},
        {"unterminated.ppm", "P6 2 1 255", "malformed PPM header: maxval"},
        {"digits.ppm", "P6 99999999999 1 255\n", "malformed PPM header: width has too many digits"},
        {"deep.ppm", "P6 2 1 65535\n" + TwoPixels + TwoPixels, "PPM maxval 65535 is not supported"},
        {"zero.ppm", "P6 0 5 255\n", "invalid frame size 0x5"},
        {"huge.ppm", "P6 100000 100000 255\n" + TwoPixels, "frame size 100000x100000 is too large"},
        {"many.ppm", "P6 16384 16384 255\n", "frame size 16384x16384 is too large"},
        {"short.ppm", "P6 4 4 255\n" + TwoPixels, "truncated PPM: 4x4 needs 48 bytes of pixels, the file has 6"},
        {"truncated.jpg", jpeg.substr(0, jpeg.size() / 2), "bad JPEG"},
        {"headless.jpg", "\xFF\xD8\xFF\xE0 nonsense", "bad JPEG"},
        {"huge.jpg", JpegClaimingHugeSize(directory), "frame size 20000x20000 is too large"},
    };
    for (const BadFrame& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = directory.File(c.name);
        WriteBytes(path, c.bytes);
        try {
            ReadFrame(path);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            // The message must start with the path, so a caller reading many frames learns which
            // one failed.
            EXPECT_EQ(std::string(error.what()).rfind(path + ": " + c.problem, 0), 0u) << error.what();
        }
    }
}

TEST(FrameReader, NamesAMissingFile) {
    ScratchDirectory directory;
    const std::string path = directory.File("missing.jpg");
    try {
        ReadFrame(path);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
        // A file that cannot be opened gets the same path-first message form.
        EXPECT_EQ(std::string(error.what()).rfind(path + ": cannot open", 0), 0u) << error.what();
    }
}

}  // namespace
}  // namespace kv
