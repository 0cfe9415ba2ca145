/*
 * Checks PictureSaver::Save, which encodes a picture as JPEG into a folder named after the clock's
 * date under a root and names it with the next number for a prefix. The first test parses the
 * written file's segments to check which markers appear and what the frame header and quantisation
 * tables hold, then decodes it against the source. The others check numbering per prefix, that a
 * taken name is skipped, and that a picture that cannot be saved throws.
 */
#include "saving/PictureSaver.h"

#include "tests/support/fakes/FakeServices.h"
#include "saving/LiveViewJpeg.h"
#include "saving/PictureFolder.h"
#include "tests/saving/JpegInspection.h"
#include "tests/saving/TempFolder.h"
#include "motion/LiveView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing_support::JpegSegments;
using testing_support::ReadWholeFile;

class SaveLiveViewPictureTest : public testing::Test {
protected:
    SaveLiveViewPictureTest() { fakes.clock.SetNow({2010, 5, 14, 12, 0, 0}); }

    std::string DayFile(const std::string& name) const {
        return tmp.Utf8() + PicturePathSeparator + "2010_05_14" + PicturePathSeparator + name;
    }

    platform::FakeServices fakes;
    // Declared after fakes, so the services handed to saver are already constructed.
    PictureSaver saver{fakes.Get()};
    testing_support::TempFolder tmp;
};

TEST_F(SaveLiveViewPictureTest, WritesABaselineRgbJpegWithOnlyTheAdobeMarker) {
    const Picture picture = testing_support::SamplePicture(333, 201);  // sizes that are no multiple of 8
    const std::string path = saver.Save(picture, tmp.Utf8(), "img_");
    EXPECT_EQ(path, DayFile("img_0000.jpg"));

    const auto file = ReadWholeFile(path);
    std::vector<uint8_t> markers;
    for (const auto& segment : JpegSegments(file)) markers.push_back(segment.marker);
    // SOI, APP14 (Adobe), quantisation tables, SOF0 (baseline), Huffman tables, SOS: no APP0
    // (JFIF), no EXIF or IPTC, no comment, no progressive or extended frame.
    markers.erase(std::unique(markers.begin(), markers.end()), markers.end());
    // std::unique has folded repeated runs such as several DQT or DHT segments, so only the order
    // of segment kinds is compared.
    EXPECT_EQ(markers, (std::vector<uint8_t>{0xD8, 0xEE, 0xDB, 0xC0, 0xC4, 0xDA}));

    for (const auto& segment : JpegSegments(file)) {
        if (segment.marker == 0xEE) {
            ASSERT_GE(segment.payload.size(), 12u);
            EXPECT_EQ(std::string(segment.payload.begin(), segment.payload.begin() + 5), "Adobe");
            EXPECT_EQ(segment.payload[11], 0) << "colour transform: none (RGB stored as is)";
        }
        if (segment.marker == 0xC0) {  // precision, height, width, components, then id/sampling/table
            // Height 201 is 0x00C9 (bytes 0, 201) and width 333 is 0x014D (bytes 1, 77). Each of
            // the three components R, G and B has sampling 0x11, one by one, so nothing is
            // subsampled, and uses table 0.
            const std::vector<uint8_t> expected = {8, 0, 201, 1, 77, 3, 'R', 0x11, 0, 'G', 0x11, 0, 'B', 0x11, 0};
            EXPECT_EQ(segment.payload, expected);
        }
        if (segment.marker == 0xDB) {  // quality 100: every quantisation step is 1
            // Each table takes 65 bytes: one byte whose high nibble gives the precision (0 for 8
            // bits), then 64 entries.
            for (std::size_t i = 0; i < segment.payload.size(); i += 65) {
                EXPECT_EQ(segment.payload[i] >> 4, 0) << "8-bit table";
                EXPECT_TRUE(std::all_of(segment.payload.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                        segment.payload.begin() + static_cast<std::ptrdiff_t>(i + 65),
                                        [](uint8_t q) { return q == 1; }));
            }
        }
    }

    const Picture decoded = testing_support::DecodeJpeg(file);
    // At quality 100 with no colour transform, the decoded bytes stay within 3 of the source.
    EXPECT_LE(testing_support::MaxByteDifference(decoded, picture), 3);
}

TEST_F(SaveLiveViewPictureTest, SavesTheLiveViewsPictureUnderTheNextNumber) {
    LiveView live;
    live.PictureToFill() = testing_support::SamplePicture(64, 48);
    const Picture& view = live.LivePicture();
    EXPECT_EQ(saver.Save(view, tmp.Utf8(), "img_"), DayFile("img_0000.jpg"));
    EXPECT_EQ(saver.Save(view, tmp.Utf8(), "img_"), DayFile("img_0001.jpg"));
    EXPECT_EQ(testing_support::DecodeJpeg(ReadWholeFile(DayFile("img_0001.jpg"))).Width(), 64);

    EXPECT_EQ(saver.Save(view, tmp.Utf8(), "bird "), DayFile("bird 0000.jpg")) << "the numbers count per prefix";
}

TEST_F(SaveLiveViewPictureTest, NeverReplacesAFileWhoseNameIsTaken) {
    // img_0002.jpg is taken by something the listing leaves out (here a folder; on Windows
    // also a hidden file): the save takes the next free number instead of replacing it.
    fs::create_directories(tmp.Path() / "2010_05_14" / "img_0002.jpg");
    std::ofstream(tmp.Path() / "2010_05_14" / "img_0001.jpg") << "user's picture";
    const std::string path = saver.Save(testing_support::SamplePicture(16, 16), tmp.Utf8(), "img_");
    // img_0001.jpg is the highest listed file, so 0002 comes first. That name is taken by the
    // folder, so the save moves on to 0003 and the user's file is left alone.
    EXPECT_EQ(path, DayFile("img_0003.jpg"));
    std::string kept;
    std::getline(std::ifstream(tmp.Path() / "2010_05_14" / "img_0001.jpg"), kept);
    EXPECT_EQ(kept, "user's picture");
}

TEST_F(SaveLiveViewPictureTest, NoPictureIsAnErrorAndWritesNothing) {
    // An empty picture and an 8-bit grey one both throw, and no file is created.
    EXPECT_THROW(saver.Save(Picture(), tmp.Utf8(), "img_"), std::runtime_error);
    EXPECT_THROW(saver.Save(Picture(4, 4, PixelFormat::Grey8), tmp.Utf8(), "img_"),
                 std::runtime_error);
    EXPECT_FALSE(fs::exists(tmp.Path() / "2010_05_14" / "img_0000.jpg"));
}

}  // namespace
}  // namespace kv
