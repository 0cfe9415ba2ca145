#include "picture/JpegDecoder.h"
#include "tools/eos-utility-standin/CameraPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kv::standin {
namespace {

namespace fs = std::filesystem;

// Reads a whole file in binary mode. If the file cannot be opened the iterators meet at once and
// the vector is empty, so a comparison fails instead of throwing.
std::vector<uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CameraPicturesTest : public testing::Test {
protected:
    void SetUp() override {
        // The running test's name keeps the roots of different tests apart, and remove_all first
        // clears leftovers from an interrupted earlier run.
        root_ = fs::temp_directory_path() /
                ("kv-camera-pictures-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

// The year is four digits and the month and day are zero-padded to two, joined by underscores.
TEST(DayFolderName, IsYearMonthDayWithUnderscores) {
    EXPECT_EQ(DayFolderName(2024, 5, 1), "2024_05_01");
    EXPECT_EQ(DayFolderName(1999, 12, 31), "1999_12_31");
}

TEST_F(CameraPicturesTest, NumbersGoOnAfterTheFilesInTheDaysFolder) {
    // A folder that does not exist starts the count at 1.
    EXPECT_EQ(NextPictureNumber((root_ / "none").string()), 1u);
    fs::create_directories(root_ / "2024_05_01");
    for (const char* name : {"IMG_0007.JPG", "IMG_0012.CR2", "IMG_0099.txt.bak", "IMG_12.JPG", "notes.txt"})
        std::ofstream(root_ / "2024_05_01" / name) << "x";
    // A directory whose name has the IMG_ number counts like a file: 500 is the highest, so the
    // next is 501.
    fs::create_directories(root_ / "2024_05_01" / "IMG_0500.d");
    EXPECT_EQ(NextPictureNumber((root_ / "2024_05_01").string()), 501u);
    fs::remove(root_ / "2024_05_01" / "IMG_0500.d");
    // Without the directory the highest is 99 from IMG_0099.txt.bak, so the extension after the
    // number does not stop it counting, and the result is 100.
    EXPECT_EQ(NextPictureNumber((root_ / "2024_05_01").string()), 100u);
}

// A picture is written after its delay: the raw file and half the JPEG first, the rest at
// least a pause later; a new day's folder counts from its own files.
TEST_F(CameraPicturesTest, APictureAppearsInTwoPartsAfterItsDelay) {
    fs::create_directories(root_ / "2024_05_01");
    std::ofstream(root_ / "2024_05_01" / "IMG_0041.JPG") << "x";
    Picture picture(32, 24);
    for (std::size_t i = 0; i < picture.SizeBytes(); ++i) picture.Data()[i] = static_cast<uint8_t>(i * 7);
    // Decoding confirms the JPEG is valid before it goes through the writer; the decoder's
    // callback ignores its two arguments.
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture);
    EXPECT_EQ(DecodeJpeg(jpeg, [](uint32_t, uint32_t) {}).Width(), 32);

    // A delay of 300 ms from Take to the first write.
    CameraPictureWriter writer(root_.string(), 300);
    // The folder already holds number 41, so this picture gets 42 and asks for a raw file. The
    // next gets 43 without raw, and a day folder with no files starts at 1.
    EXPECT_EQ(writer.Take(1000, "2024_05_01", jpeg, true), 42u);
    EXPECT_EQ(writer.Take(1050, "2024_05_01", jpeg, false), 43u);
    EXPECT_EQ(writer.Take(1060, "2024_05_02", jpeg, false), 1u);
    const fs::path first = root_ / "2024_05_01" / "IMG_0042.JPG";
    const fs::path raw = root_ / "2024_05_01" / "IMG_0042.CR2";

    // Taken at 1000 with a 300 ms delay, the first part is due at 1300, so at 1299 nothing is on
    // disk yet.
    EXPECT_TRUE(writer.Poll(1299).empty());
    EXPECT_FALSE(fs::exists(first));
    // At 1300 the first half of the JPEG and the raw file appear, but Poll reports nothing because
    // the picture is not complete.
    EXPECT_TRUE(writer.Poll(1300).empty());
    EXPECT_EQ(Bytes(first), std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2));
    // The test expects the raw file to begin with these four bytes.
    const std::vector<uint8_t> rawBytes = Bytes(raw);
    ASSERT_GE(rawBytes.size(), 4u);
    EXPECT_EQ(std::string(rawBytes.begin(), rawBytes.begin() + 4), std::string("II*\0", 4));
    EXPECT_TRUE(writer.Poll(1399).empty());

    // Here the second part lands 100 ms after the first, at 1400, and the picture is reported with
    // an empty error.
    const auto done = writer.Poll(1400);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].path, first.string());
    EXPECT_EQ(done[0].error, "");
    EXPECT_EQ(Bytes(first), jpeg);
    // Picture 43 was taken with raw false, so it gets no raw file.
    EXPECT_FALSE(fs::exists(root_ / "2024_05_01" / "IMG_0043.CR2"));

    EXPECT_TRUE(writer.Poll(1400).empty());  // the others' first parts
    // By 1500 the other two pictures are complete, each in its own day's folder.
    EXPECT_EQ(writer.Poll(1500).size(), 2u);
    EXPECT_EQ(Bytes(root_ / "2024_05_01" / "IMG_0043.JPG"), jpeg);
    EXPECT_EQ(Bytes(root_ / "2024_05_02" / "IMG_0001.JPG"), jpeg);
    EXPECT_TRUE(writer.Idle());
}

// A regular file with the day folder's name blocks the folder. With delay 0, Poll(0) tries at once
// and reports the failure as a finished entry with a non-empty error instead of throwing. The
// writer then drops it and is idle.
TEST_F(CameraPicturesTest, APictureThatCannotBeWrittenSaysWhy) {
    fs::create_directories(root_);
    std::ofstream(root_ / "2024_05_01") << "a file where the day's folder should be";
    CameraPictureWriter writer(root_.string(), 0);
    writer.Take(0, "2024_05_01", {1, 2, 3}, false);
    const auto done = writer.Poll(0);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NE(done[0].error, "");
    EXPECT_TRUE(writer.Idle());
}

}  // namespace
}  // namespace kv::standin
