#include "tools/scene-maker/SceneRenderer.h"

#include "tests/tools/TestFiles.h"
#include "tools/kestrelview-motion/NetpbmWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <cstdlib>

namespace kv::scenes {
namespace {

SceneRenderer Renderer(std::string_view text) { return SceneRenderer(ParseScene(text, "test")); }

double MeanGrey(const Picture& picture, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    double sum = 0;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x) sum += picture.GreyAt(x, y);
    return sum / ((right - left) * (bottom - top));
}

// Mean absolute grey difference of two pictures of one size.
double MeanDifference(const Picture& a, const Picture& b) {
    double sum = 0;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x) sum += std::abs(a.GreyAt(x, y) - b.GreyAt(x, y));
    return sum / (a.Width() * a.Height());
}

constexpr const char* Wind = "picture size=96x64 seed=3 frames=20 noise=2\nfoliage area=0,0,96,40 sway=2 period=1000\n";

TEST(SceneRenderer, TheSameSceneAndFrameGiveTheSamePicture) {
    const SceneRenderer a = Renderer(Wind), b = Renderer(Wind);
    const SceneRenderer otherSeed = Renderer("picture size=96x64 seed=4 frames=20 noise=2\nfoliage area=0,0,96,40 sway=2 period=1000\n");
    const Picture frame = a.Render(7);
    EXPECT_EQ(frame.Width(), 96);
    EXPECT_EQ(frame.Height(), 64);
    EXPECT_EQ(frame.Format(), PixelFormat::Rgb24);
    EXPECT_EQ(frame, b.Render(7));
    EXPECT_EQ(frame, a.Render(7)) << "rendering keeps no state between frames";
    EXPECT_NE(frame, a.Render(8));
    EXPECT_NE(frame, otherSeed.Render(7));
}

TEST(SceneRenderer, SensorNoiseHasTheGivenSpreadAndNothingElseMoves) {
    const SceneRenderer still = Renderer("picture size=96x64 seed=3 noise=0\n");
    const SceneRenderer noisy = Renderer("picture size=96x64 seed=3 noise=4\n");
    EXPECT_EQ(still.Render(0), still.Render(5));
    // Noise of deviation 4 per channel, partly shared by the channels, is about 3.4 in grey;
    // two frames then differ by about 3.8 on average.
    const double difference = MeanDifference(noisy.Render(0), noisy.Render(1));
    EXPECT_GT(difference, 2.5);
    EXPECT_LT(difference, 5.5);
}

TEST(SceneRenderer, FoliageMovesOnlyInItsAreaAndMoreInAGust) {
    const SceneRenderer calm = Renderer("picture size=96x64 noise=0\nfoliage area=0,0,96,40 sway=0.5 period=1000\n");
    const SceneRenderer gusty =
        Renderer("picture size=96x64 noise=0\nfoliage area=0,0,96,40 sway=0.5 period=1000\ngust at=0 until=2000 sway=4\n");
    const Picture a = calm.Render(3), b = calm.Render(4);
    for (int32_t y = 40; y < 64; ++y)
        for (int32_t x = 0; x < 96; ++x) ASSERT_EQ(a.GreyAt(x, y), b.GreyAt(x, y)) << x << "," << y;
    EXPECT_GT(MeanDifference(a, b), 0);
    EXPECT_GT(MeanDifference(gusty.Render(3), gusty.Render(4)), 3 * MeanDifference(a, b));
    EXPECT_DOUBLE_EQ(gusty.SwayAt(0, 1000), 4.5) << "the gust's crest in its middle";
    EXPECT_DOUBLE_EQ(gusty.SwayAt(0, 2000), 0.5);
}

TEST(SceneRenderer, SunAndExposureRampToEachChange) {
    const SceneRenderer scene =
        Renderer("sun at=1000 to=0.2 over=1000\nsun at=5000 to=1\nexposure at=0 ev=-1 over=500\nexposure at=3000 ev=0.5 over=0\n");
    struct Case {
        uint32_t t;
        double sun, exposure;
    };
    const Case cases[] = {{0, 1, 0}, {250, 1, -0.5}, {999, 1, -1}, {1500, 0.6, -1}, {2000, 0.2, -1},
                          {3000, 0.2, 0.5}, {4999, 0.2, 0.5}, {5000, 1, 0.5}};
    for (const Case& c : cases) {
        EXPECT_NEAR(scene.SunAt(c.t), c.sun, 1e-12) << c.t;
        EXPECT_NEAR(scene.ExposureAt(c.t), c.exposure, 1e-12) << c.t;
    }
}

TEST(SceneRenderer, ACloudShadowDarkensWhereItLies) {
    // The shadow covers the left half at t = 0 and has moved off by t = 1000.
    const SceneRenderer scene =
        Renderer("picture size=96x64 noise=0 interval=1000\nshadow at=0 until=2000 from=-200,-100 to=300,-100 size=248,264 depth=0.9 softness=4\n");
    const Picture shaded = scene.Render(0), sunny = scene.Render(2);
    EXPECT_LT(MeanGrey(shaded, 0, 0, 40, 64), 0.95 * MeanGrey(sunny, 0, 0, 40, 64));
    EXPECT_EQ(MeanGrey(shaded, 56, 0, 96, 64), MeanGrey(sunny, 56, 0, 96, 64));
}

TEST(SceneRenderer, AVisitorShowsInItsColourWhereItIs) {
    const SceneRenderer scene = Renderer("picture size=96x64 noise=0\nvisitor at=0 from=40,20 to=40,20 size=20,16 color=3060a0\n");
    const Picture frame = scene.Render(0);
    // Blue dominates at the centre (the plumage's pattern varies the brightness, not the hue).
    const uint8_t* centre = frame.Row(28) + 50 * 3;  // blue, green, red
    EXPECT_GT(centre[0], centre[1]);
    EXPECT_GT(centre[1], centre[2]);
}

// The label of each frame follows the visitor's path: in while any part of it is in the picture.
TEST(SceneRenderer, VisitorsPathAndLabels) {
    const SceneRenderer scene =
        Renderer("picture size=100x80\nvisitor at=1000 from=-40,10 to=60,30 size=20,10 over=1000 until=5000 away=110,30\n"
                 "visitor at=9000 from=90,70 to=90,70 size=20,10 over=1\n");
    struct Case {
        uint32_t t;
        bool first;
        double x, y;
        bool label;
    };
    const Case cases[] = {
        {999, false, 0, 0, false},   // not yet there
        {1000, true, -40, 10, false},  // just outside on the left
        {1200, true, -20, 14, false},  // its right edge on the picture's left edge: still outside
        {1250, true, -15, 15, true},   // partly in
        {1500, true, 10, 20, true},
        {2000, true, 60, 30, true},    // arrived
        {4999, true, 60, 30, true},    // still there
        {5000, true, 60, 30, true},    // leaving
        {5800, true, 100, 30, false},  // off on the right
        {6000, false, 0, 0, false},    // gone
        {9000, false, 0, 0, true},     // the second, in the bottom right corner, stays
        {60000, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        const auto place = scene.VisitorAt(0, c.t);
        ASSERT_EQ(place.has_value(), c.first) << c.t;
        if (place) {
            EXPECT_DOUBLE_EQ(place->at.x, c.x) << c.t;
            EXPECT_DOUBLE_EQ(place->at.y, c.y) << c.t;
        }
        EXPECT_EQ(scene.VisitorInPicture(c.t), c.label) << c.t;
    }
}

// Footage of `frames` frames, 40x30, each one grey level `first`, `first` + 10, ...
void WriteGreyClip(const test::ScratchDirectory& folder, int32_t frames, int first) {
    for (int32_t k = 0; k < frames; ++k) {
        Picture frame(40, 30, PixelFormat::Rgb24);
        std::fill(frame.Data(), frame.Data() + frame.SizeBytes(), static_cast<uint8_t>(first + 10 * k));
        WritePpm(frame, folder.File("frame_" + std::to_string(100 + k) + ".ppm"));
    }
}

SceneRenderer OverFootage(const test::ScratchDirectory& folder, const std::string& statements) {
    return Renderer("picture noise=0\nfootage folder=" + folder.Path() + " " + statements);
}

// Over footage the picture is the recorded frame, its light changed by the gain and the
// exposure as the camera's would be: by k^(1/2.2) in encoded values, clipped at white.
TEST(SceneRenderer, FootageIsThePictureInItsSizeAndLight) {
    const test::ScratchDirectory folder;
    WriteGreyClip(folder, 3, 100);
    struct Case {
        const char* statements;
        int32_t frame;
        int grey;
    };
    const Case cases[] = {
        {"", 0, 100},
        {"", 2, 120},
        {"", 3, 110},  // back again
        {"gain=0.25", 0, 53},
        {"gain=4", 2, 225},
        {"gain=8", 2, 255},  // clipped
        {"\nexposure at=500 ev=-2", 1, 110},
        {"\nexposure at=500 ev=-2", 2, 64},
        {"scale=2 gain=0.25", 1, 59},
    };
    for (const Case& c : cases) {
        const SceneRenderer scene = OverFootage(folder, c.statements);
        const Picture frame = scene.Render(c.frame);
        const int32_t scale = std::string(c.statements).find("scale=2") == std::string::npos ? 1 : 2;
        EXPECT_EQ(scene.Scene().width, 40 * scale) << c.statements;
        EXPECT_EQ(frame.Width(), 40 * scale) << c.statements;
        EXPECT_EQ(frame.Height(), 30 * scale) << c.statements;
        EXPECT_EQ(frame.Row(7)[3 * 9 + 1], c.grey) << c.statements << ", frame " << c.frame;
    }
    // Sensor noise over footage: spread about the recorded value, the same for the same frame.
    const SceneRenderer noisy = Renderer("picture noise=4\nfootage folder=" + folder.Path());
    EXPECT_EQ(noisy.Render(1), noisy.Render(1));
    EXPECT_NEAR(MeanGrey(noisy.Render(1), 0, 0, 40, 30), 110, 1);
    EXPECT_GT(MeanDifference(noisy.Render(1), OverFootage(folder, "").Render(1)), 2);
}

// A visitor over footage shows in its colour as recorded, and the labels follow the
// footage's picture size.
TEST(SceneRenderer, VisitorsOverFootageAndTheirLabels) {
    const test::ScratchDirectory folder;
    WriteGreyClip(folder, 2, 100);
    const SceneRenderer scene =
        OverFootage(folder, "scale=2\nvisitor at=0 from=30,20 to=30,20 size=16,12 until=1000 color=204080\n"
                            "visitor at=1000 from=81,20 to=81,20 size=16,12 over=1\n");
    const Picture frame = scene.Render(0);
    const uint8_t* centre = frame.Row(26) + 38 * 3;  // blue, green, red
    EXPECT_GT(centre[0], centre[1]);
    EXPECT_GT(centre[1], centre[2]);
    EXPECT_EQ(frame.Row(5)[5 * 3], 100) << "the footage around it";
    EXPECT_TRUE(scene.VisitorInPicture(0));
    EXPECT_FALSE(scene.VisitorInPicture(60000)) << "only the second is there then, right of the 80 pixels";
}

// While it stays, a perching visitor shifts within `perch` pixels once a second; arriving and
// leaving it follows its path. With a head it faces the way it flies.
TEST(SceneRenderer, PerchingAndTheHead) {
    const SceneRenderer scene = Renderer(
        "picture size=200x100 noise=0\n"
        "visitor at=0 from=-40,40 to=80,40 size=40,20 over=1000 until=9000 away=250,40 perch=3 head=yes\n");
    EXPECT_DOUBLE_EQ(scene.VisitorAt(0, 500)->at.x, 20) << "arriving";
    EXPECT_DOUBLE_EQ(scene.VisitorAt(0, 9500)->at.x, 165) << "leaving";
    std::set<std::pair<double, double>> spots;
    for (uint32_t t = 1000; t < 9000; t += 250) {
        const Placement p = *scene.VisitorAt(0, t);
        EXPECT_LE(std::abs(p.at.x - 80), 3) << t;
        EXPECT_LE(std::abs(p.at.y - 40), 3) << t;
        const Placement sameSecond = *scene.VisitorAt(0, 1000 + (t - 1000) / 1000 * 1000);
        EXPECT_DOUBLE_EQ(p.at.x, sameSecond.at.x) << t;
        spots.insert({p.at.x, p.at.y});
    }
    EXPECT_GE(spots.size(), 6u) << "a new spot most seconds";
    // Head at the front top, none at the back top: facing right while it arrives, left of the
    // box while it leaves to the left.
    const SceneRenderer arriving =
        Renderer("picture size=200x100 noise=0\nvisitor at=0 from=60,40 to=60,40 size=40,20 color=1030f0 head=yes\n");
    const SceneRenderer plain = Renderer("picture size=200x100 noise=0\n");
    const Picture bird = arriving.Render(0), none = plain.Render(0);
    auto differs = [&](const Picture& picture, int32_t x, int32_t y) { return picture.GreyAt(x, y) != none.GreyAt(x, y); };
    EXPECT_TRUE(differs(bird, 92, 43)) << "head, front top";
    EXPECT_FALSE(differs(bird, 64, 43)) << "back top";
    EXPECT_TRUE(differs(bird, 80, 52)) << "body";
    const SceneRenderer leftward = Renderer(
        "picture size=200x100 noise=0\nvisitor at=0 from=60,40 to=60,40 size=40,20 over=1 until=1000 away=-100,40 "
        "color=1030f0 head=yes\n");
    const Picture leaving = leftward.Render(4);  // 1000 ms: just turned to leave
    EXPECT_TRUE(differs(leaving, 64, 43)) << "head, now at the left";
    EXPECT_FALSE(differs(leaving, 92, 43));
}

}  // namespace
}  // namespace kv::scenes
