/*
 * Tests FootageClip against tiny PPM clips written into scratch directories. The cases cover the
 * back-and-forth frame order, how offset, step and last pick the frame for each tick, and how
 * crop, mirror and scale shape the background. They also cover the errors for folders, frame
 * ranges, crops and frame sizes the clip cannot play. Each pixel's blue value encodes its frame
 * and column, so reading one pixel back tells which source frame and column ended up there.
 */
#include "tools/scene-maker/FootageClip.h"

#include "tests/tools/TestFiles.h"
#include "tools/kestrelview-motion/NetpbmWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kv::scenes {
namespace {

using ::testing::HasSubstr;

// A clip of `frames` frames of 4x2 pixels whose values tell the frame and the column:
// blue 40 * frame + 8 * x, green 100 + 50 * y, red 200.
void WriteClip(const test::ScratchDirectory& folder, int32_t frames) {
    for (int32_t k = 0; k < frames; ++k) {
        Picture frame(4, 2, PixelFormat::Rgb24);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 4; ++x) {
                uint8_t* p = frame.Row(y) + x * 3;
                // With at most four frames, blue peaks at 40 * 3 + 8 * 3 = 144, so the uint8_t
                // cast never wraps.
                p[0] = static_cast<uint8_t>(40 * k + 8 * x);
                p[1] = static_cast<uint8_t>(100 + 50 * y);
                p[2] = 200;
            }
        // Numbering from 1000 keeps name order equal to frame order, since every name has the same
        // number of digits.
        WritePpm(frame, folder.File("clip_" + std::to_string(1000 + k) + ".ppm"));
    }
    // A file with another extension, which listing the frames must skip.
    test::WriteBytes(folder.File("notes.txt"), "not a frame");
}

// Builds a Footage from the fields the error cases vary; every other field keeps Footage's
// default.
Footage Played(const std::string& folder, int32_t offset = 0, std::optional<Box> crop = std::nullopt,
               std::optional<int32_t> last = std::nullopt) {
    Footage footage;
    footage.folder = folder;
    footage.offset = offset;
    footage.crop = crop;
    footage.last = last;
    return footage;
}

Footage In(const test::ScratchDirectory& folder) { return Played(folder.Path()); }

TEST(FootageClip, PlaysForthAndBack) {
    struct Case {
        int32_t length;
        std::vector<int32_t> frames;  // at positions 0, 1, ...
    };
    // Positions bounce between 0 and length - 1, so four frames repeat every six positions
    // (0,1,2,3,2,1), and one frame is always frame 0.
    const Case cases[] = {
        {4, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
        {2, {0, 1, 0, 1}},
        {1, {0, 0, 0}},
    };
    for (const Case& c : cases)
        for (std::size_t position = 0; position < c.frames.size(); ++position)
            EXPECT_EQ(PingPongFrame(static_cast<int64_t>(position), c.length), c.frames[position])
                << c.length << " frames, position " << position;
    // 6000000001 exceeds 32 bits and leaves remainder 1 when divided by the period of 6, so the
    // expected frame is 1.
    EXPECT_EQ(PingPongFrame(6000000001, 4), 1) << "far into a long scene";
}

TEST(FootageClip, OffsetAndStepChooseTheFrameOfEachTick) {
    const test::ScratchDirectory folder;
    WriteClip(folder, 4);
    struct Case {
        int32_t offset, step;
        std::vector<int32_t> frames;  // at ticks 0, 1, ...
        std::optional<int32_t> last;
    };
    // The expected frames equal PingPongFrame(offset + step * tick, length). For offset 1 and step
    // 2, positions 1, 3, 5, 7, 9 give frames 1, 3, 1, 1, 3. With last 2 the length is 3, so the
    // period is 4.
    const Case cases[] = {
        {0, 1, {0, 1, 2, 3, 2, 1, 0}, std::nullopt},
        {2, 1, {2, 3, 2, 1, 0, 1}, std::nullopt},
        {1, 2, {1, 3, 1, 1, 3}, std::nullopt},
        {3, 3, {3, 0, 3}, std::nullopt},
        {1, 1, {1, 2, 1, 0, 1}, 2},  // played up to frame 2
    };
    for (const Case& c : cases) {
        Footage footage = In(folder);
        footage.offset = c.offset;
        footage.step = c.step;
        footage.last = c.last;
        const FootageClip clip(footage);
        // last caps the clip at last + 1 frames; without it all four frames play.
        EXPECT_EQ(clip.Length(), c.last ? *c.last + 1 : 4);
        for (std::size_t tick = 0; tick < c.frames.size(); ++tick) {
            EXPECT_EQ(clip.FrameAt(static_cast<int32_t>(tick)), c.frames[tick])
                << "offset " << c.offset << ", step " << c.step << ", tick " << tick;
            // The frames in the order of their names: the blue value tells which is shown.
            EXPECT_EQ(clip.Background(static_cast<int32_t>(tick)).Row(0)[0], 40 * c.frames[tick]);
        }
    }
}

// Blue along the first row of the background at tick 1 (clip frame 1: 40 + 8 * x).
TEST(FootageClip, CropMirrorAndScaleShapeTheBackground) {
    const test::ScratchDirectory folder;
    WriteClip(folder, 2);
    struct Case {
        const char* what;
        std::optional<Box> crop;
        bool mirror;
        int32_t scale;
        int32_t width, height;
        std::vector<int> blue;
    };
    // A Box gives left, top, right and bottom with the right and bottom edges excluded, so
    // {1,0,3,1} keeps columns 1 and 2 of row 0. Doubling maps output x to source x / 2 - 0.25: x =
    // 1 reads 0.25, giving 40 + 2 = 42, and x = 7 reads 3.25, which is held at 64.
    const Case cases[] = {
        {"as recorded", std::nullopt, false, 1, 4, 2, {40, 48, 56, 64}},
        {"cropped", Box{1, 0, 3, 1}, false, 1, 2, 1, {48, 56}},
        {"mirrored", std::nullopt, true, 1, 4, 2, {64, 56, 48, 40}},
        {"cropped and mirrored", Box{1, 0, 3, 2}, true, 1, 2, 2, {56, 48}},
        // Pixel centres stay in place: between them the values are interpolated, beyond the
        // outermost ones they are held.
        {"twice as large", std::nullopt, false, 2, 8, 4, {40, 42, 46, 50, 54, 58, 62, 64}},
        {"twice as large, mirrored", std::nullopt, true, 2, 8, 4, {64, 62, 58, 54, 50, 46, 42, 40}},
    };
    for (const Case& c : cases) {
        Footage footage = In(folder);
        footage.crop = c.crop;
        footage.mirror = c.mirror;
        footage.scale = c.scale;
        const FootageClip clip(footage);
        EXPECT_EQ(clip.Width(), c.width) << c.what;
        EXPECT_EQ(clip.Height(), c.height) << c.what;
        const Picture background = clip.Background(1);
        ASSERT_EQ(background.Width(), c.width) << c.what;
        ASSERT_EQ(background.Height(), c.height) << c.what;
        for (int32_t x = 0; x < c.width; ++x) EXPECT_EQ(background.Row(0)[x * 3], c.blue[x]) << c.what << ", x " << x;
        // Pixels are stored blue, green, red, so byte 2 is the first pixel's red, which is 200 in
        // every frame.
        EXPECT_EQ(background.Row(0)[2], 200) << c.what << ": red stays red";
    }
    // Rows too: the second row's green, enlarged, runs from the first row's up to its own.
    Footage enlarged = In(folder);
    enlarged.scale = 2;
    const Picture tall = FootageClip(enlarged).Background(0);
    const int greens[] = {tall.Row(0)[1], tall.Row(1)[1], tall.Row(2)[1], tall.Row(3)[1]};
    // Source rows 0.25 and 0.75 interpolate greens 112.5 and 137.5, which round to 113 and 138.
    EXPECT_THAT(greens, ::testing::ElementsAre(100, 113, 138, 150));
}

TEST(FootageClip, RefusesWhatItCannotPlayNamingTheFolderOrFile) {
    // One folder holds three frames; the other holds only a text file, so it has no frames.
    const test::ScratchDirectory clip, empty;
    WriteClip(clip, 3);
    test::WriteBytes(empty.File("readme.txt"), "no frames here");
    struct Case {
        const char* what;
        Footage footage;
        const char* message;
    };
    // With last 1 the clip has 2 frames, so offset 2 already lies beyond them.
    const Case cases[] = {
        {"missing folder", Played(clip.File("gone")), "gone: cannot list the folder"},
        {"no frames", In(empty), "no frames (.jpg, .jpeg, .ppm) in the folder"},
        {"offset past the end", Played(clip.Path(), 3), "offset 3 lies beyond its 3 frames"},
        {"offset past the last", Played(clip.Path(), 2, std::nullopt, 1), "offset 2 lies beyond its 2 frames"},
        {"last past the end", Played(clip.Path(), 0, std::nullopt, 3), "last frame 3 lies beyond its 3 frames"},
        {"crop past the edge", Played(clip.Path(), 0, Box{0, 0, 5, 2}), "the crop does not lie within its 4x2 frames"},
    };
    for (const Case& c : cases) {
        try {
            // Construction alone must throw, since every case is a problem detectable before any
            // frame is shown.
            FootageClip{c.footage};
            ADD_FAILURE() << "accepted: " << c.what;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.what;
        }
    }
    // A frame of another size is found when it is shown.
    WritePpm(Picture(5, 2, PixelFormat::Rgb24), clip.File("clip_1001.ppm"));
    const FootageClip played(In(clip));
    EXPECT_NO_THROW(played.Background(0));
    try {
        played.Background(1);
        ADD_FAILURE() << "played a frame of another size";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("clip_1001.ppm: 5x2, not the clip's 4x2"));
    }
}

}  // namespace
}  // namespace kv::scenes
