/*
 * Pins down the pure naming functions for frame output. A frames folder is named after the picture
 * beside it, shots and recordings have named folders, free-name candidates are numbered, and frame
 * files and ticks.csv lines have a fixed shape. Every case is an exact string, so any change to a
 * format shows up here.
 */
#include "saving/FramesNaming.h"
#include "saving/NumberedFramesFormat.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Only the last extension of the file name is dropped: a dot in a parent folder does not count,
// and a name that starts with a dot keeps it. So "img.x.jpg" becomes "img.x_frames" and
// "C:\a.b\img_7" only gains the suffix.
TEST(FramesNamingTest, TheFramesFolderLiesBesideThePictureUnderItsName) {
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
    EXPECT_EQ(ShotFramesFolderName({2026, 5, 1, 7, 8, 9}), "shot_070809_frames");
    EXPECT_EQ(RecordingFolderName({2026, 5, 1, 7, 8, 9}), "live-view_2026-05-01_07-08-09");
    // Index 0 is the bare name. Index n from 1 on appends _(n+1), so index 1 gives _2 and index 9
    // gives _10; no candidate ever ends in _1.
    EXPECT_EQ(FramesFolderCandidate("img_0012_frames", 0), "img_0012_frames");
    EXPECT_EQ(FramesFolderCandidate("img_0012_frames", 1), "img_0012_frames_2");
    EXPECT_EQ(FramesFolderCandidate("img_0012_frames", 9), "img_0012_frames_10");
}

// One format for the frames around a shot, recordings and test scenes: the analyser's.
TEST(NumberedFramesFormatTest, FilesAreNumberedWithSixDigitsAndListedWithTheirTimes) {
    // The number is padded to six digits but never cut, so a seven-digit number keeps all seven.
    EXPECT_EQ(NumberedFrameFileName(1), "frame_000001.jpg");
    EXPECT_EQ(NumberedFrameFileName(1234567), "frame_1234567.jpg");
    EXPECT_EQ(NumberedFrameFileName(12, "ppm"), "frame_000012.ppm");
    EXPECT_EQ(std::string(TicksCsvHeader), "frame,tick_ms,local_time,from_shot_ms\n");
    // With no shot, the from_shot field is empty but its comma stays, so every line has four
    // fields.
    EXPECT_EQ(TicksCsvLine("frame_000012.jpg", 3045, {2026, 5, 1, 7, 8, 9, 45}, std::nullopt),
              "frame_000012.jpg,3045,2026-05-01 07:08:09.045,\n")
        << "a recording: no shot";
    EXPECT_EQ(TicksCsvLine("frame_000003.jpg", 0, {2026, 12, 31, 23, 59, 59, 999}, -500),
              "frame_000003.jpg,0,2026-12-31 23:59:59.999,-500\n")
        << "a frame from before its shot";
}

}  // namespace
}  // namespace kv
