/*
 * Checks the names and CSV lines written for saved frames: the folder beside a picture, numbered
 * fallbacks for a folder name already taken, the frame file names, and the per-frame rows for a
 * shot and for a recording.
 */
#include "frames/FramesMemory.h"
#include "frames/FramesNaming.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(FramesNamingTest, TheFramesFolderLiesBesideThePictureUnderItsName) {
    // Only the last extension of the final path part is dropped. The dot in the folder "a.b"
    // stays, "img.x.jpg" loses only ".jpg", and a name that starts with a dot keeps it whole.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Pictures\\Kestrelview\\2026_05_01\\img_0012.jpg", "C:\\Pictures\\Kestrelview\\2026_05_01\\img_0012_frames"},
        {"/tmp/p/2026_05_01/img_0012.jpg", "/tmp/p/2026_05_01/img_0012_frames"},
        {"C:\\a.b\\img_7", "C:\\a.b\\img_7_frames"},
        {"C:\\x\\.hidden", "C:\\x\\.hidden_frames"},
        {"img.x.jpg", "img.x_frames"},
    };
    for (const auto& [picture, folder] : cases) EXPECT_EQ(FramesFolderBeside(picture), folder) << picture;
}

TEST(FramesNamingTest, NamesAreNumberedAndNeverTheSame) {
    // Only the time of day goes into a shot's folder name, each part two digits.
    EXPECT_EQ(ShotFramesFolderName({2026, 5, 1, 7, 8, 9}), "shot_070809_frames");
    EXPECT_EQ(FramesFolderCandidate("img_0012_frames", 0), "img_0012_frames");
    // Any index above 0 appends index + 1, so the first alternative is _2 and index 9 gives _10.
    EXPECT_EQ(FramesFolderCandidate("img_0012_frames", 1), "img_0012_frames_2");
    EXPECT_EQ(FramesFolderCandidate("img_0012_frames", 9), "img_0012_frames_10");
    EXPECT_EQ(FrameFileName(1), "frame_0001.jpg");
    // Numbers are padded to four digits but never cut when wider.
    EXPECT_EQ(FrameFileName(12345), "frame_12345.jpg");
}

TEST(FramesNamingTest, TheCsvLineGivesTickTimeFromTheShotAndLocalTime) {
    // The time from the shot is tick minus shot tick, read as signed: 1500 - 2000 gives -500.
    // Milliseconds are padded to three digits, so 45 becomes 045.
    EXPECT_EQ(FramesCsvLine(3, 1500, 2000, {2026, 5, 1, 7, 8, 9, 45}),
              "3,frame_0003.jpg,1500,-500,2026-05-01 07:08:09.045\n");
    // The subtraction wraps: 5 - 0xFFFFFFF0 is 5 + 16 = 21 modulo 2^32, so a shot taken just
    // before the counter wraps still gives a small positive offset.
    EXPECT_EQ(FramesCsvLine(7, 5, 0xFFFFFFF0u, {2026, 12, 31, 23, 59, 59, 999}),
              "7,frame_0007.jpg,5,21,2026-12-31 23:59:59.999\n")
        << "across the tick counter's wrap";
    EXPECT_EQ(std::string(FramesCsvHeader), "frame,file,tick_ms,from_shot_ms,local_time\n");
}

TEST(FramesNamingTest, ARecordingsNamesFollowTheRecordedFolderFormat) {
    EXPECT_EQ(RecordingFolderName({2026, 5, 1, 7, 8, 9}), "live-view_2026-05-01_07-08-09");
    // Recording frame numbers are padded to six digits, wider than a shot's four.
    EXPECT_EQ(RecordingFrameFileName(1), "frame_000001.jpg");
    EXPECT_EQ(RecordingFrameFileName(1234567), "frame_1234567.jpg");
    EXPECT_EQ(std::string(TicksCsvHeader), "frame,tick_ms,local_time\n");
    EXPECT_EQ(TicksCsvLine(12, 3045, {2026, 5, 1, 7, 8, 9, 45}), "frame_000012.jpg,3045,2026-05-01 07:08:09.045\n");
}

TEST(FramesMemoryTest, ThePlanFollowsTheSecondsAndTheIntervalWithinTheBudget) {
    constexpr std::size_t Frame1024 = 1024 * 680 * 3;
    constexpr std::size_t Huge = 300u << 20;
    struct Case {
        int32_t before, after;
        uint32_t interval;
        std::size_t bytes;
        std::size_t ring, queue;
        bool capped;
    };
    const Case cases[] = {
        {0, 0, 250, Frame1024, 0, 0, false},
        {2, 0, 250, Frame1024, 8, 8, false},
        {0, 3, 250, Frame1024, 0, 12, false},
        {2, 3, 1000, Frame1024, 2, 5, false},
        {1, 1, 300, Frame1024, 4, 8, false},      // 1000 / 300 rounds up
        {10, 10, 50, Frame1024, 128, 128, true},  // 256 MB of 2 MB pictures each
        {10, 10, 50, 0, 200, 400, false},         // no live picture yet: nothing to cap
        {1, 1, 1000, Huge, 1, 1, true},           // one frame even when it alone exceeds the budget
    };
    for (const Case& c : cases) {
        const FramesPlan plan = PlanFrames(c.before, c.after, c.interval, c.bytes);
        SCOPED_TRACE(testing::Message() << c.before << "/" << c.after << " s at " << c.interval << " ms");
        EXPECT_EQ(plan.ringFrames, c.ring);
        EXPECT_EQ(plan.queueFrames, c.queue);
        EXPECT_EQ(plan.capped, c.capped);
        EXPECT_EQ(plan.bytes, (c.ring + c.queue) * c.bytes);
        if (c.bytes < FramesPartBudget) EXPECT_LE(plan.bytes, FramesMemoryBudget);
    }
}

}  // namespace
}  // namespace kv
