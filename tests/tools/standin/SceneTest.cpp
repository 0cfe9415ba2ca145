/*
 * Tests Scene, which renders a synthetic BGR picture for a time in milliseconds from a size, a
 * seed, a noise amplitude and a parsed script. It also answers queries: where an object is, each
 * leaves block's offset, the brightness and noise in force, and the events in a time window. Most
 * checks compare whole buffers, or single pixels, with a background rendered without noise or
 * script. Any difference must then come from the feature under test. Frame holds a tightly packed
 * buffer, and the helpers render into it and parse scripts.
 */
#include "tools/eos-utility-standin/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace kv::standin {
namespace {

constexpr Size kSize{64, 48};

// Rows are exactly width times three bytes with no padding, and the buffer starts zeroed: 64 × 3 ×
// 48 = 9216 bytes.
struct Frame {
    std::size_t stride = kSize.width * 3;
    std::vector<uint8_t> bgr = std::vector<uint8_t>(stride * kSize.height);
    // 0xRRGGBB
    uint32_t At(int x, int y) const {
        const uint8_t* p = &bgr[y * stride + x * 3];
        return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    }
    // Averages every byte of all three channels, so adding 30 to every channel of every pixel
    // raises it by 30, less any bytes clipped at 255.
    double Mean() const {
        double sum = 0;
        for (uint8_t v : bgr) sum += v;
        return sum / static_cast<double>(bgr.size());
    }
};

Frame Render(const Scene& scene, uint32_t t) {
    Frame frame;
    scene.Render(t, frame.bgr.data(), frame.stride);
    return frame;
}

SceneScript Script(std::string_view text) {
    // "test" is the source name that parse errors would quote.
    return ParseSceneScript(text, "test");
}

TEST(Scene, TheSameSeedAndTimeGiveTheSamePicture) {
    const Scene a(kSize, 5, 3, {}), b(kSize, 5, 3, {}), other(kSize, 6, 3, {});
    EXPECT_EQ(Render(a, 1234).bgr, Render(b, 1234).bgr);
    // The same scene at two times differs only by noise, because it has no script.
    EXPECT_NE(Render(a, 1234).bgr, Render(a, 1300).bgr) << "sensor noise changes from frame to frame";
    EXPECT_NE(Render(a, 1234).bgr, Render(other, 1234).bgr) << "the seed changes the texture";
    // Without noise and events the picture is perfectly still, and textured.
    const Scene still(kSize, 5, 0, {});
    const Frame first = Render(still, 0);
    // Noise 0 and an empty script make times far apart render identically.
    EXPECT_EQ(first.bgr, Render(still, 987654).bgr);
    // Two distant pixels differ, so the background is not flat.
    EXPECT_NE(first.At(0, 0), first.At(40, 30));
}

TEST(Scene, SensorNoiseStaysWithinItsAmplitude) {
    const Scene still(kSize, 9, 0, {}), noisy(kSize, 9, 4, {});
    const Frame clean = Render(still, 0), frame = Render(noisy, 500);
    int largest = 0;
    for (std::size_t i = 0; i < clean.bgr.size(); ++i)
        largest = std::max(largest, std::abs(int{frame.bgr[i]} - int{clean.bgr[i]}));
    // Over 9216 bytes the largest deviation from the clean picture reaches at least 3 but never
    // exceeds the amplitude of 4.
    EXPECT_GE(largest, 3);
    EXPECT_LE(largest, 4);
}

TEST(Scene, ObjectEntersGlidesStaysAndLeavesAtItsTimes) {
    const Scene scene(kSize, 1, 0,
                      Script("object at=1000 pos=0,10 size=10,8 to=40,20 over=400 until=3000 color=ff0000"));
    const Frame background = Render(scene, 0);
    EXPECT_EQ(scene.ObjectAt(0, 999), std::nullopt);
    EXPECT_EQ(Render(scene, 999).bgr, background.bgr);
    // Rects are left, top, right, bottom with right = left + width. At its start time the object
    // sits at pos: {0, 10, 10, 18}.
    EXPECT_EQ(scene.ObjectAt(0, 1000), (Rect{0, 10, 10, 18}));
    // Halfway through the 400 ms glide the position is interpolated: 0 + 40 × 200/400 = 20 and 10
    // + 10 × 200/400 = 15.
    EXPECT_EQ(scene.ObjectAt(0, 1200), (Rect{20, 15, 30, 23}));
    EXPECT_EQ(scene.ObjectAt(0, 1400), (Rect{40, 20, 50, 28}));
    EXPECT_EQ(scene.ObjectAt(0, 2999), (Rect{40, 20, 50, 28}));
    // until is exclusive: present at 2999, gone at 3000.
    EXPECT_EQ(scene.ObjectAt(0, 3000), std::nullopt);

    const Frame entered = Render(scene, 1000);
    // The object is an ellipse inside its rectangle, so the rectangle's centre is coloured and its
    // corner still shows the background.
    EXPECT_EQ(entered.At(5, 14), 0xff0000u) << "centre of the ellipse";
    EXPECT_EQ(entered.At(0, 10), background.At(0, 10)) << "corner of its rectangle, outside the ellipse";
    EXPECT_EQ(entered.At(45, 24), background.At(45, 24));
    const Frame arrived = Render(scene, 2000);
    EXPECT_EQ(arrived.At(45, 24), 0xff0000u);
    EXPECT_EQ(arrived.At(5, 14), background.At(5, 14));
    EXPECT_EQ(Render(scene, 3000).bgr, background.bgr);
}

TEST(Scene, RepeatedVisitsComeBackEveryPeriod) {
    // every=10000 repeats the visit, so the visits start at 1000, 11000, 21000 and so on, and each
    // ends 500 ms after it starts. For example, 41100 is 100 ms into the fifth visit, so x = 20 ×
    // 100/200 = 10.
    const Scene scene(kSize, 1, 0, Script("object at=1000 pos=0,0 size=4,4 to=20,0 over=200 until=1500 every=10000"));
    const struct {
        uint32_t t;
        std::optional<Rect> where;
    } cases[] = {
        {999, std::nullopt},        {1000, Rect{0, 0, 4, 4}},    {1100, Rect{10, 0, 14, 4}},
        {1499, Rect{20, 0, 24, 4}}, {1500, std::nullopt},        {10999, std::nullopt},
        {11000, Rect{0, 0, 4, 4}},  {41100, Rect{10, 0, 14, 4}}, {41500, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(scene.ObjectAt(0, c.t), c.where) << c.t;

    std::vector<std::string> seen;
    // The window leaves out its start and keeps its end: visit 1's enter at 1000 and stop at 1200
    // fall before 1300, and the stop at 21200 is kept. The detail counts visits from 1.
    for (const SceneEvent& e : scene.EventsIn(1300, 21200))
        seen.push_back(std::to_string(e.at) + " " + e.name + " " + e.detail);
    const std::vector<std::string> expected{
        "1500 object-leave object 1 size 4x4 visit 1",  "11000 object-enter object 1 size 4x4 visit 2",
        "11200 object-stop object 1 size 4x4 visit 2",  "11500 object-leave object 1 size 4x4 visit 2",
        "21000 object-enter object 1 size 4x4 visit 3", "21200 object-stop object 1 size 4x4 visit 3",
    };
    EXPECT_EQ(seen, expected);
}

TEST(Scene, ObjectsPartlyOutsideThePictureAreClipped) {
    // Pixels that fall outside the picture are dropped. The first ellipse still covers the
    // top-left corner, and the second covers the bottom-right corner.
    const Scene scene(kSize, 1, 0,
                      Script("object at=0 pos=-30,-30 size=60,60 color=00ff00; "
                             "object at=0 pos=50,40 size=40,40 color=0000ff"));
    const Frame frame = Render(scene, 0);
    EXPECT_EQ(frame.At(0, 0), 0x00ff00u);
    EXPECT_EQ(frame.At(63, 47), 0x0000ffu);
}

// A shadow keeps the texture under it, darker by its shade, and leaves the rest as it was.
TEST(Scene, AShadowDarkensOnlyWhatLiesUnderIt) {
    const Scene plain(kSize, 4, 0, Script(""));
    // shade without color; the rectangle is centred on pixel 0,0 with radii 64 and 48, so the far
    // corner lies outside the ellipse.
    const Scene shaded(kSize, 4, 0, Script("object at=100 pos=-64,-48 size=128,96 until=900 shade=-30"));
    const Frame before = Render(plain, 500), after = Render(shaded, 500);
    EXPECT_EQ(after.At(kSize.width - 1, kSize.height - 1), before.At(kSize.width - 1, kSize.height - 1));
    const uint32_t was = before.At(0, 0), is = after.At(0, 0);
    for (int shift : {0, 8, 16})
        EXPECT_EQ(static_cast<int>((is >> shift) & 0xff), std::max(0, static_cast<int>((was >> shift) & 0xff) - 30));
    EXPECT_EQ(Render(shaded, 99).bgr, before.bgr) << "not yet there";
    EXPECT_EQ(Render(shaded, 900).bgr, before.bgr) << "gone";
}

// Inside their area the leaves show the background, each block shifted by its offset of at most
// the sway; outside it nothing changes, and an object passes in front of them.
TEST(Scene, LeavesShowTheBackgroundShiftedInBlocksWithinTheirArea) {
    const struct {
        const char* script;
        uint32_t t;
    } cases[] = {
        {"leaves area=8,4,40,30 sway=3 period=1200", 0},
        {"leaves area=8,4,40,30 sway=3 period=1200", 777},
        {"leaves area=0,0,64,48 sway=12 period=300", 450},      // shifted beyond the edges: clamped
        {"leaves area=-20,30,50,40 sway=5 period=2000", 1300},  // partly outside the picture
        {"leaves area=10,10,30,20 sway=6 period=900; object at=0 pos=20,15 size=10,6 color=ff0000", 200},
    };
    // The same seed 3 without a script, rendered at time 0, is the picture the leaves shift.
    const Frame background = Render(Scene(kSize, 3, 0, {}), 0);
    for (const auto& c : cases) {
        const SceneScript script = Script(c.script);
        const SceneLeaves leaves = script.leaves.at(0);
        const Scene scene(kSize, 3, 0, script);
        const Frame frame = Render(scene, c.t);
        // Rendering the same time twice must match, and 150 ms later the offsets must have
        // changed.
        EXPECT_EQ(Render(scene, c.t).bgr, frame.bgr) << c.script;
        EXPECT_NE(Render(scene, c.t + 150).bgr, frame.bgr) << c.script << ": the leaves move";
        const auto object = script.objects.empty() ? std::nullopt : scene.ObjectAt(0, c.t);
        for (int y = 0; y < kSize.height; ++y)
            for (int x = 0; x < kSize.width; ++x) {
                // The rectangle shrunk by 3 px at the sides and 2 px at the top and bottom lies
                // inside the ellipse and must be solid red. The ring between that and the full
                // rectangle is skipped because pixels on the ellipse's edge could go either way.
                if (object && x >= object->left + 3 && x < object->right - 3 && y >= object->top + 2 &&
                    y < object->bottom - 2) {
                    EXPECT_EQ(frame.At(x, y), 0xff0000u) << c.script << " at " << x << "," << y;
                    continue;
                }
                if (object && x >= object->left && x < object->right && y >= object->top && y < object->bottom)
                    continue;  // the ellipse's edge
                // Coordinates relative to the area's corner; anything outside the area must equal
                // the background.
                const int dx = x - leaves.corner.x, dy = y - leaves.corner.y;
                if (dx < 0 || dy < 0 || dx >= leaves.size.width || dy >= leaves.size.height) {
                    EXPECT_EQ(frame.At(x, y), background.At(x, y)) << c.script << " at " << x << "," << y;
                    continue;
                }
                // The block's column and row come from integer division by LeavesBlock. The 0.75
                // allowance covers rounding each component of the offset to a whole pixel, at most
                // 0.5 each, which adds about 0.71 to the length.
                const Point shift = scene.LeavesOffset(0, dx / LeavesBlock, dy / LeavesBlock, c.t);
                EXPECT_LE(std::hypot(shift.x, shift.y), leaves.sway + 0.75) << c.script;
                // The source pixel is clamped to the picture, so a shift past an edge repeats the
                // edge pixel.
                const int fromX = std::clamp(x + shift.x, 0, kSize.width - 1);
                const int fromY = std::clamp(y + shift.y, 0, kSize.height - 1);
                EXPECT_EQ(frame.At(x, y), background.At(fromX, fromY)) << c.script << " at " << x << "," << y;
            }
    }
}

// Each block swings smoothly, reaching the sway at its crests, with a phase of its own.
TEST(Scene, EachBlockOfLeavesSwingsSmoothlyUpToTheSwayInItsOwnPhase) {
    const struct {
        int sway;
        uint32_t period;
    } cases[] = {{1, 400}, {4, 1500}, {9, 400}, {20, 6000}};
    for (const auto& c : cases) {
        const Scene scene(
            kSize, 8, 0,
            Script("leaves area=0,0,48,48 sway=" + std::to_string(c.sway) + " period=" + std::to_string(c.period)));
        // Offsets of the 16 blocks at time 0; more than one distinct value shows the blocks swing
        // in their own phases.
        std::set<std::pair<int, int>> atStart;
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row) {
                const Point first = scene.LeavesOffset(0, column, row, 0);
                atStart.insert({first.x, first.y});
                Point last = first;
                double crest = 0;
                // Samples every 5 ms over three periods. Each component may change by at most one
                // pixel per step, and the largest length must come within 0.75 of the sway.
                for (uint32_t t = 5; t <= 3 * c.period; t += 5) {
                    const Point now = scene.LeavesOffset(0, column, row, t);
                    EXPECT_LE(std::abs(now.x - last.x), 1) << c.sway << " " << c.period << " at " << t;
                    EXPECT_LE(std::abs(now.y - last.y), 1) << c.sway << " " << c.period << " at " << t;
                    crest = std::max(crest, std::hypot(now.x, now.y));
                    last = now;
                }
                EXPECT_GE(crest, c.sway - 0.75) << c.sway << " " << c.period;
                EXPECT_LE(crest, c.sway + 0.75) << c.sway << " " << c.period;
            }
        EXPECT_GT(atStart.size(), 1u) << c.sway << " " << c.period << ": the blocks do not move in step";
    }
}

TEST(Scene, BrightnessShiftsEveryPixelFromItsTimeOn) {
    const Scene scene(kSize, 2, 0,
                      Script("brightness at=500 by=30; brightness at=900 by=-20; brightness at=1200 by=0"));
    const double before = Render(scene, 499).Mean();
    EXPECT_NEAR(Render(scene, 500).Mean() - before, 30, 0.5);
    EXPECT_NEAR(Render(scene, 900).Mean() - before, -20, 0.5);
    EXPECT_EQ(Render(scene, 1200).bgr, Render(scene, 0).bgr);
    // The first change stays in force until just before the next one.
    EXPECT_EQ(scene.BrightnessAt(899), 30);
}

TEST(Scene, NoiseChangesMakeTheSceneStillOrNoisy) {
    // The constructor's noise of 5 holds until the first change. Amount 0 then freezes the picture
    // from 1000 to 1999, and amount 2 brings noise back at 2000.
    const Scene scene(kSize, 3, 5, Script("noise at=1000 amount=0; noise at=2000 amount=2"));
    EXPECT_NE(Render(scene, 100).bgr, Render(scene, 200).bgr);
    EXPECT_EQ(Render(scene, 1000).bgr, Render(scene, 1999).bgr);
    EXPECT_NE(Render(scene, 2000).bgr, Render(scene, 2100).bgr);
    EXPECT_EQ(scene.NoiseAt(999), 5);
}

TEST(Scene, RenderLeavesRowPaddingAlone) {
    const Scene scene(Size{17, 3}, 1, 3, {});
    // 17 px × 3 = 51 bytes of pixels, plus one byte to pad the row to 52.
    const std::size_t stride = 17 * 3 + 1;  // rows padded to four bytes
    std::vector<uint8_t> bgr(stride * 3, 0xab);
    scene.Render(40, bgr.data(), stride);
    // Byte 51 of each row is padding filled with 0xab beforehand, and Render must write only the
    // 51 pixel bytes of each row.
    for (int y = 0; y < 3; ++y) EXPECT_EQ(bgr[y * stride + 51], 0xab);
}

TEST(Scene, EventsComeOnceEachInTimeOrder) {
    const Scene scene(kSize, 1, 0,
                      Script("noise at=0 amount=2; object at=1000 pos=1,2 size=3,4 to=9,9 over=500 until=4000; "
                             "object at=1200 pos=5,5 size=2,2 until=1300; brightness at=3000 by=-5"));
    std::vector<std::string> seen;
    // The windows run from just after last up to t, and last starts at −1 so an event at 0 is
    // included. Each event must come out once across the consecutive windows.
    int64_t last = -1;
    for (uint32_t t : {0u, 999u, 1000u, 1250u, 2500u, 3999u, 10000u}) {
        // Objects are numbered from 1 in script order. An object with to gives enter at pos, stop
        // on arrival (1000 + 500 = 1500) at its destination, and leave at until. Object 2 leaves
        // at 1300, before any stop, so it has no stop event.
        for (const SceneEvent& e : scene.EventsIn(last, t)) {
            std::ostringstream line;
            line << e.at << ' ' << e.name;
            if (e.position) line << ' ' << e.position->x << ',' << e.position->y;
            line << ' ' << e.detail;
            seen.push_back(line.str());
        }
        last = t;
    }
    const std::vector<std::string> expected{
        "0 noise 2",
        "1000 object-enter 1,2 object 1 size 3x4",
        "1200 object-enter 5,5 object 2 size 2x2",
        "1300 object-leave 5,5 object 2 size 2x2",
        "1500 object-stop 9,9 object 1 size 3x4",
        "3000 brightness -5",
        "4000 object-leave 9,9 object 1 size 3x4",
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace kv::standin
