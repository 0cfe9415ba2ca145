/*
 * Tests WriteRecording, which renders each frame of a scene to a numbered file and writes
 * ticks.csv and labels.csv alongside. The tests compare both CSV files and every frame exactly.
 * They check that writing one scene twice gives identical bytes and that JPEG frames stay near the
 * rendered pictures. They also check the file-name and clock helpers, and that an unwritable
 * folder is named in the error.
 */
#include "tools/scene-maker/RecordingWriter.h"

#include "saving/NumberedFramesFormat.h"
#include "tests/tools/TestFiles.h"
#include "tools/kestrelview-motion/FrameReader.h"

#include <gtest/gtest.h>

namespace kv::scenes {
namespace {

// Five frames 250 ms apart give ticks 0 to 1000. The visitor arrives at 500 and, from 750, leaves
// toward x 60, beyond the 48-pixel width.
constexpr const char* Scene =
    "picture size=48x32 seed=5 frames=5 interval=250 noise=2\n"
    "foliage area=0,0,48,20\n"
    "visitor at=500 from=10,10 to=20,10 size=12,8 over=250 until=750 away=60,10\n";

TEST(RecordingWriter, WritesNumberedFramesTheirTimesAndTheTruth) {
    const test::ScratchDirectory folder;
    const SceneRenderer renderer(ParseScene(Scene, "test"));
    WriteRecording(renderer, folder.Path(), FrameFormat::Ppm);
    EXPECT_EQ(test::ReadBytes(folder.File("ticks.csv")),
              "frame,tick_ms,local_time,from_shot_ms\n"
              "frame_000001.ppm,0,2026-05-01 10:00:00.000,\n"
              "frame_000002.ppm,250,2026-05-01 10:00:00.250,\n"
              "frame_000003.ppm,500,2026-05-01 10:00:00.500,\n"
              "frame_000004.ppm,750,2026-05-01 10:00:00.750,\n"
              "frame_000005.ppm,1000,2026-05-01 10:00:01.000,\n");
    // In at 500 and 750 (flying off, still in the picture), gone at 1000.
    EXPECT_EQ(test::ReadBytes(folder.File("labels.csv")),
              "frame,visitor\n"
              "frame_000001.ppm,0\n"
              "frame_000002.ppm,0\n"
              "frame_000003.ppm,1\n"
              "frame_000004.ppm,1\n"
              "frame_000005.ppm,0\n");
    // FrameFileName takes a 0-based index while the file names count from 1.
    for (int32_t index = 0; index < 5; ++index)
        EXPECT_EQ(ReadFrame(folder.File(FrameFileName(index, FrameFormat::Ppm))), renderer.Render(index)) << index;
}

TEST(RecordingWriter, TheSameSceneGivesTheSameFiles) {
    const test::ScratchDirectory first, second;
    WriteRecording(SceneRenderer(ParseScene(Scene, "test")), first.Path(), FrameFormat::Jpeg);
    WriteRecording(SceneRenderer(ParseScene(Scene, "test")), second.Path(), FrameFormat::Jpeg);
    // Byte equality needs both the rendering and the JPEG encoding to be deterministic for one
    // scene.
    for (const std::string name : {"frame_000001.jpg", "frame_000003.jpg", "frame_000005.jpg", "ticks.csv", "labels.csv"})
        EXPECT_EQ(test::ReadBytes(first.File(name)), test::ReadBytes(second.File(name))) << name;
    // The JPEG frames are the rendered pictures, give or take the compression.
    const Picture decoded = ReadFrame(first.File("frame_000003.jpg"));
    // Render takes the 0-based index, so index 2 is frame_000003.
    const Picture rendered = SceneRenderer(ParseScene(Scene, "test")).Render(2);
    ASSERT_EQ(decoded.Width(), rendered.Width());
    ASSERT_EQ(decoded.Height(), rendered.Height());
    double difference = 0;
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 48; ++x) difference += std::abs(decoded.GreyAt(x, y) - rendered.GreyAt(x, y));
    // Allows a mean absolute grey difference below 3 levels over the 48 x 32 pixels.
    EXPECT_LT(difference / (48 * 32), 3.0);
}

TEST(RecordingWriter, NamesAndTimes) {
    EXPECT_EQ(FrameFileName(0, FrameFormat::Jpeg), "frame_000001.jpg");
    EXPECT_EQ(FrameFileName(999998, FrameFormat::Ppm), "frame_999999.ppm");
    // Numbers are padded to at least six digits and grow wider past 999999 rather than wrapping.
    EXPECT_EQ(FrameFileName(999999, FrameFormat::Jpeg), "frame_1000000.jpg");
    EXPECT_EQ(CsvLocalTime(RecordingLocalTime(0)), "2026-05-01 10:00:00.000");
    // 3599999 ms is one hour less a millisecond after the recording's starting clock.
    EXPECT_EQ(CsvLocalTime(RecordingLocalTime(3599999)), "2026-05-01 10:59:59.999");
    // 14 hours and 1 ms past the start crosses midnight, so the date advances by a day.
    EXPECT_EQ(CsvLocalTime(RecordingLocalTime(14 * 3600000 + 1)), "2026-05-02 00:00:00.001");
}

TEST(RecordingWriter, AFolderThatCannotBeWrittenIsNamed) {
    const test::ScratchDirectory folder;
    // The path lies inside an existing directory but does not exist itself, so the writer must
    // fail rather than create it.
    const std::string missing = folder.File("no-such-folder");
    try {
        WriteRecording(SceneRenderer(ParseScene(Scene, "test")), missing, FrameFormat::Ppm);
        FAIL() << "wrote into a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no-such-folder"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace kv::scenes
