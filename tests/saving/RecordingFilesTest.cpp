/*
 * Checks RecordingFiles by letting it open a folder and write frame jobs into it, then reading the
 * result back with ReadRecordedFolder. The tests cover capture order, timing across the wrap of
 * the 32-bit tick counter, picture content, refusal to reuse an existing folder, and the error
 * when no folder can be made.
 */
#include "saving/RecordingFiles.h"

#include "tests/saving/FrameFilesFixture.h"
#include "tools/kestrelview-motion/RecordedFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing_support::DecodeJpeg;
using testing_support::MaxByteDifference;
using testing_support::ReadWholeFile;
using testing_support::SamplePicture;

// The frame number doubles as the last argument; the read-back check expects frame n to match
// SamplePicture seeded with n.
FrameJob JobFor(const std::shared_ptr<const FramesTarget>& target, int32_t number, uint32_t tick,
                platform::LocalDateTime time) {
    return testing_support::SampleFrameJob(target, number, tick, time, static_cast<uint32_t>(number));
}

using RecordingFilesTest = testing_support::FrameFilesTest<RecordingFiles>;

// The analyser reads the recording back in capture order with the times since the first frame,
// also across the tick counter's wrap.
TEST_F(RecordingFilesTest, TheAnalyserReadsTheRecordingBackInOrderWithItsTimes) {
    const std::string folder = files.Open(In("live-view_2026-05-01_07-08-09"));
    EXPECT_EQ(folder, In("live-view_2026-05-01_07-08-09"));
    // The target's tick is the first frame's, and times are counted from it modulo 2^32. So 0x40 -
    // 0xFFFFFF00 wraps to 0x140 = 320 ms, and 0x500 - 0xFFFFFF00 to 0x600 = 1536 ms.
    const auto target = std::make_shared<const FramesTarget>(FramesTarget{folder, 0xFFFFFF00u});
    struct Written {
        uint32_t tick;
        platform::LocalDateTime time;
        uint32_t tickMs;
        std::string localTime;
    };
    const Written frames[] = {
        {0xFFFFFF00u, {2026, 5, 1, 7, 8, 9, 990}, 0, "2026-05-01 07:08:09.990"},
        {0x00000040u, {2026, 5, 1, 7, 8, 10, 310}, 320, "2026-05-01 07:08:10.310"},
        {0x00000500u, {2026, 5, 1, 7, 8, 11, 526}, 1536, "2026-05-01 07:08:11.526"},
    };
    for (int32_t i = 0; i < 3; ++i) files.Write(JobFor(target, i + 1, frames[i].tick, frames[i].time));
    EXPECT_EQ(files.Written(), 3u);

    const std::vector<RecordedFrame> read = ReadRecordedFolder(folder);
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t i = 0; i < read.size(); ++i) {
        // Names are frame_ plus the frame number padded to six digits.
        const std::string name = "frame_00000" + std::to_string(i + 1) + ".jpg";
        EXPECT_EQ(platform::Utf8FromPath(platform::PathFromUtf8(read[i].file).filename()), name);
        EXPECT_EQ(read[i].tickMs, frames[i].tickMs) << name;
        EXPECT_EQ(read[i].localTime, frames[i].localTime) << name;
        const Picture picture = DecodeJpeg(ReadWholeFile(read[i].file));
        // JPEG is lossy, so each byte may differ from the source by up to 8.
        EXPECT_LE(MaxByteDifference(picture, SamplePicture(40, 24, static_cast<uint32_t>(i + 1))), 8) << name;
    }
}

// A folder of that name from before, the user's own, is left as it is.
TEST_F(RecordingFilesTest, AnExistingFolderIsNeverWrittenInto) {
    const std::string wanted = In("live-view_2026-05-01_07-08-09");
    fs::create_directories(platform::PathFromUtf8(wanted));
    std::ofstream(platform::PathFromUtf8(wanted + PicturePathSeparator + "ticks.csv")) << "mine";

    // The occupied name gets the suffix _2, and the user's ticks.csv keeps its contents.
    EXPECT_EQ(files.Open(wanted), wanted + "_2");
    const auto target = std::make_shared<const FramesTarget>(FramesTarget{files.Folder(), 100});
    files.Write(JobFor(target, 1, 100, {2026, 5, 1, 7, 8, 9, 0}));
    EXPECT_EQ(ReadWholeFile(wanted + PicturePathSeparator + "ticks.csv"), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(ReadRecordedFolder(wanted + "_2").size(), 1u);
}

TEST_F(RecordingFilesTest, AMissingParentFolderIsReportedWithTheFolder) {
    const std::string wanted = In("gone") + PicturePathSeparator + "live-view_2026-05-01_07-08-09";
    try {
        files.Open(wanted);
        FAIL() << "no folder can be made there";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(wanted), std::string::npos) << error.what();
    }
    // After the failed Open, Write also throws for a job with a default-constructed target.
    EXPECT_THROW(files.Write(JobFor(std::make_shared<const FramesTarget>(), 1, 0, {})), std::runtime_error);
}

}  // namespace
}  // namespace kv
