/*
 * Checks how FramesFiles turns frame jobs into files on disk, and that the motion analyser can
 * read those files back. Each job carries a shared FramesTarget, which holds a folder name and a
 * shot tick. The tests show that Write makes that folder for a target's first frame, or the next
 * free name if it is taken, then writes the frame's JPEG and appends its line to ticks.csv.
 * CurrentFolder reports the folder actually used. The last test feeds that folder to
 * ReadRecordedFolder and AnalyseFrames, so the writer and the reader are held to one format.
 */
#include "saving/FramesFiles.h"

#include "saving/NumberedFramesFormat.h"
#include "tests/saving/FrameFilesFixture.h"
#include "tools/kestrelview-motion/MotionAnalysis.h"
#include "tools/kestrelview-motion/RecordedFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing_support::DecodeJpeg;
using testing_support::MaxByteDifference;
using testing_support::ReadWholeFile;
using testing_support::SamplePicture;

// Every job gets the same date and second; only the milliseconds come from the tick, as tick %
// 1000. For example, tick 1750 gives .750 and tick 2000 gives .000, which is why the expected CSV
// times can be written out literally.
FrameJob JobFor(const std::shared_ptr<const FramesTarget>& target, int32_t number, uint32_t tick, uint32_t seed) {
    return testing_support::SampleFrameJob(target, number, tick, {2026, 5, 1, 7, 8, 9, static_cast<int>(tick % 1000)}, seed);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted, because directory_iterator gives no order and the tests compare against a fixed list.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(platform::Utf8FromPath(entry.path().filename()));
    std::ranges::sort(names);
    return names;
}

using FramesFilesTest = testing_support::FrameFilesTest<FramesFiles>;

// Each frame is a JPEG of its picture, listed in ticks.csv with its time since the first frame
// and its time from the shot; the day folder is made when missing.
TEST_F(FramesFilesTest, WritesNumberedJpegsAndTheirCsvIntoTheShotsFolder) {
    // Neither the day folder nor the frames folder exists yet, so the first Write has to create
    // both levels.
    const std::string folder = In("2026_05_01") + PicturePathSeparator + "img_0012_frames";
    const auto target = std::make_shared<const FramesTarget>(FramesTarget{folder, 2000});
    files.Write(JobFor(target, 1, 1750, 1));
    files.Write(JobFor(target, 2, 2000, 2));
    files.Write(JobFor(target, 3, 2250, 3));

    EXPECT_EQ(files.CurrentFolder(), folder);
    EXPECT_EQ(Names(platform::PathFromUtf8(folder)),
              (std::vector<std::string>{"frame_000001.jpg", "frame_000002.jpg", "frame_000003.jpg", "ticks.csv"}));
    // The shot tick is 2000 and the frames come at 1750, 2000 and 2250. That gives times since the
    // first frame of 0, 250 and 500, and times from the shot of -250, 0 and 250.
    EXPECT_EQ(ReadText(platform::PathFromUtf8(folder + PicturePathSeparator + "ticks.csv")),
              std::string(TicksCsvHeader) + "frame_000001.jpg,0,2026-05-01 07:08:09.750,-250\n"
                                            "frame_000002.jpg,250,2026-05-01 07:08:09.000,0\n"
                                            "frame_000003.jpg,500,2026-05-01 07:08:09.250,250\n");
    const Picture second = DecodeJpeg(ReadWholeFile(folder + PicturePathSeparator + "frame_000002.jpg"));
    // The tolerance allows for JPEG loss. Each frame has its own seed, so writing a neighbouring
    // frame's picture would push the difference past it.
    EXPECT_LE(MaxByteDifference(second, SamplePicture(40, 24, 2)), 8) << "the frame's own picture";
}

// A folder of that name from before (a shot in the same second, a user's own) is left as it is.
TEST_F(FramesFilesTest, AnExistingFolderIsNeverWrittenInto) {
    // The base name already exists and holds a user's file, and the _2 name exists too but is
    // empty.
    const std::string folder = In("shot_070809_frames");
    fs::create_directories(platform::PathFromUtf8(folder));
    std::ofstream(platform::PathFromUtf8(folder + PicturePathSeparator + "frame_000001.jpg")) << "mine";
    fs::create_directories(platform::PathFromUtf8(folder + "_2"));

    const auto first = std::make_shared<const FramesTarget>(FramesTarget{folder, 0});
    // Candidate 0 is the base name and candidate 1 is _2, both taken, so the first target lands in
    // _3.
    files.Write(JobFor(first, 1, 0, 1));
    EXPECT_EQ(files.CurrentFolder(), folder + "_3");
    // A separate target object with the same name is treated as a new shot: _3 is now taken, so it
    // gets _4 rather than sharing _3.
    const auto second = std::make_shared<const FramesTarget>(FramesTarget{folder, 0});
    files.Write(JobFor(second, 1, 0, 1));
    EXPECT_EQ(files.CurrentFolder(), folder + "_4");

    EXPECT_EQ(ReadText(platform::PathFromUtf8(folder + PicturePathSeparator + "frame_000001.jpg")), "mine");
    EXPECT_TRUE(fs::is_empty(platform::PathFromUtf8(folder + "_2")));
}

// A folder that cannot be made fails every frame of its shot with the reason; the next shot
// tries anew.
TEST_F(FramesFilesTest, AFolderThatCannotBeMadeFailsItsFramesWithTheReason) {
    // A plain file sits where a directory of the path has to go, so creating the directories below
    // it must fail.
    const std::string blocker = In("not-a-folder");
    std::ofstream(platform::PathFromUtf8(blocker)) << "x";
    const auto blocked = std::make_shared<const FramesTarget>(
        FramesTarget{blocker + PicturePathSeparator + "2026_05_01" + PicturePathSeparator + "img_0001_frames", 0});
    // Both frames of the blocked shot must throw. The first failure is not remembered as a folder
    // that later frames may write into.
    for (int32_t number : {1, 2}) {
        try {
            files.Write(JobFor(blocked, number, 0, 1));
            ADD_FAILURE() << "written into a file";
        } catch (const std::runtime_error& e) {
            // The message names the day folder under the blocking file, the directory that could
            // not be created, not the frames folder itself.
            EXPECT_EQ(std::string(e.what()), "Directories \"" + blocker + PicturePathSeparator + "2026_05_01\" could not be created");
        }
    }
    // A different target starts over and succeeds, so the failure stays with the blocked target
    // only.
    const auto next = std::make_shared<const FramesTarget>(FramesTarget{In("img_0002_frames"), 0});
    EXPECT_NO_THROW(files.Write(JobFor(next, 1, 0, 1)));
}

// kestrelview-motion replays a shot's frames folder as it stands: every frame at the time it was
// captured (a slow tick included, and across the tick counter's wrap), one line per frame.
TEST_F(FramesFilesTest, TheAnalyserReplaysAShotsFramesAtTheirRecordedTimes) {
    // The shot tick sits 128 below the 32-bit wrap, so the later frames' ticks wrap past zero.
    const uint32_t shotTick = 0xFFFFFF80u;
    const auto target = std::make_shared<const FramesTarget>(FramesTarget{In("img_0003_frames"), shotTick});
    // For example, 0x00000078 - 0xFFFFFF80 in unsigned 32-bit arithmetic is 0xF8, which is 248.
    // The last gap, 0x268 - 0x78, is 0x1F0, which is 496.
    const uint32_t ticks[] = {0xFFFFFE88u, 0xFFFFFF80u, 0x00000078u, 0x00000268u};  // 248 ms apart, then 496
    for (int32_t i = 0; i < 4; ++i) files.Write(JobFor(target, i + 1, ticks[i], static_cast<uint32_t>(i + 1)));

    // Read back from the folder Write actually chose, not from the name the target asked for.
    const std::vector<RecordedFrame> read = ReadRecordedFolder(files.CurrentFolder());
    ASSERT_EQ(read.size(), 4u);
    // These are the times since the first frame, 248 ms apart and then 496. The times from the
    // shot are the same values shifted by the shot frame's offset of 248 ms.
    const uint32_t sinceFirst[] = {0, 248, 496, 992};
    const int32_t fromShot[] = {-248, 0, 248, 744};
    for (std::size_t i = 0; i < read.size(); ++i) {
        // The reader builds paths with a forward slash whatever separator the writer used.
        EXPECT_EQ(read[i].file, files.CurrentFolder() + "/" + NumberedFrameFileName(static_cast<int32_t>(i + 1)));
        EXPECT_EQ(read[i].tickMs, sinceFirst[i]) << i;
        EXPECT_EQ(read[i].fromShotMs, fromShot[i]) << i;
    }

    AnalyserOptions options;
    options.frames = {files.CurrentFolder()};
    std::ostringstream out;
    // The analyser writes CSV text to the stream: a header, then one line per frame.
    AnalyseFrames(options, out);
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Four frames give the header plus four lines. On a mismatch the whole output is printed.
    ASSERT_EQ(lines.size(), 5u) << out.str();
    EXPECT_EQ(lines[0], "frame,file,level,motion,changed,verdict,time");
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind(std::to_string(i - 1) + ",", 0), 0u) << lines[i];
}

}  // namespace
}  // namespace kv
