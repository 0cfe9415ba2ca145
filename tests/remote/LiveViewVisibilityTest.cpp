// The geometry that decides whether the live picture can be copied as the camera shows it, and
// where the program's window goes beside it.
#include "remote/LiveViewVisibility.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

using V = LiveViewVisibility;

// Rectangles are left, top, right, bottom.
const ScreenRect Left{0, 0, 1920, 1080};
// Beside Left, this leaves the strip from y 1024 to 1080 on neither monitor.
const ScreenRect Right{1920, 0, 3200, 1024};  // shorter than the left one
// Sits directly on top of Left, sharing its edge at y 0.
const ScreenRect Above{0, -1080, 1920, 0};

TEST(LiveViewVisibility, ARectangleIsOnTheScreenOnlyWhenEveryPixelLiesOnSomeMonitor) {
    struct Case {
        const char* name;
        ScreenRect rect;
        std::vector<ScreenRect> monitors;
        bool on;
    };
    // Right and bottom edges are exclusive: {0, 0, 1920, 1080} fits Left exactly, while a right
    // edge of 1921 needs a column Left lacks. Coverage may combine monitors in any order, but
    // {1800, 900, 2100, 1050} fails because x 1920..2100 at y 1024..1050 is on neither. An empty
    // rectangle and an empty monitor list both give false.
    const Case cases[] = {
        {"inside one monitor", {10, 10, 490, 330}, {Left}, true},
        {"touching its edges", {0, 0, 1920, 1080}, {Left}, true},
        {"one pixel past the right edge", {1441, 10, 1921, 330}, {Left}, false},
        {"above the top", {10, -1, 490, 319}, {Left}, false},
        {"across two monitors side by side", {1800, 100, 2100, 400}, {Left, Right}, true},
        {"in the corner the shorter monitor leaves out", {1800, 900, 2100, 1050}, {Left, Right}, false},
        {"across two monitors one above the other", {100, -100, 400, 100}, {Left, Above}, true},
        {"across monitors given in either order", {1800, 100, 2100, 400}, {Right, Left}, true},
        {"off every monitor", {-500, 10, -20, 330}, {Left, Right}, false},
        {"no monitor", {10, 10, 490, 330}, {}, false},
        {"an empty rectangle", {10, 10, 10, 330}, {Left}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(FullyOnMonitors(c.rect, c.monitors), c.on) << c.name;
}

TEST(LiveViewVisibility, TheVerdictNamesTheFirstReasonTheLivePictureCannotBeSeen) {
    static constexpr ScreenRect picture{100, 100, 580, 420};
    // Each scene starts clear: the picture and its shown part are equal, there is one monitor and
    // no window above, and it is not minimised. Each case changes only what it tests.
    const auto scene = [&](auto change) {
        LiveViewScene s{picture, picture, {Left}, {}, false};
        change(s);
        return s;
    };
    struct Case {
        const char* name;
        LiveViewScene scene;
        LiveViewVerdict verdict;
    };
    // Windows touching the picture's edges do not cover it. "below" starts at y 420, the picture's
    // exclusive bottom, while {579, 419, ...} overlaps the single pixel (579, 419). An entry whose
    // third value is false never covers. A shown part clipped to 300 x 320 reads as OffScreen, but
    // a sliver 20 pixels high reads as TooSmall.
    const Case cases[] = {
        {"clear", scene([](auto&) {}), {}},
        {"windows above that lie elsewhere",
         scene([](auto& s) { s.windowsAbove = {{{600, 100, 900, 400}, "beside"}, {{100, 420, 580, 500}, "below"}}; }),
         {}},
        {"a hidden or minimised window above", scene([](auto& s) { s.windowsAbove = {{picture, "gone", false}}; }), {}},
        {"a window above over one pixel",
         scene([](auto& s) { s.windowsAbove = {{{579, 419, 700, 500}, "Notepad"}}; }),
         {V::Covered, "Notepad"}},
        {"the topmost covering window is named",
         scene([](auto& s) {
             // The list runs from the top down. The first entry misses the picture, so the second
             // is named as the first that overlaps it, even though the third covers the picture
             // wholly.
             s.windowsAbove = {{{0, 0, 50, 50}, "elsewhere"}, {{200, 200, 300, 300}, "Kestrelview V 1.1"},
                               {picture, "Explorer"}};
         }),
         {V::Covered, "Kestrelview V 1.1"}},
        {"partly off the screen", scene([](auto& s) { s.picture = s.pictureShown = {-100, 100, 380, 420}; }),
         {V::OffScreen, {}}},
        {"clipped by its own window", scene([](auto& s) { s.pictureShown = {100, 100, 400, 420}; }),
         {V::OffScreen, {}}},
        {"smaller than useful",
         scene([](auto& s) { s.picture = s.pictureShown = {100, 100, 100 + MinimumLivePictureWidth - 1, 200}; }),
         {V::TooSmall, {}}},
        {"just large enough",
         scene([](auto& s) {
             // Exactly the minimum width and height is enough; one pixel less in width gives
             // TooSmall.
             s.picture = s.pictureShown = {100, 100, 100 + MinimumLivePictureWidth, 100 + MinimumLivePictureHeight};
         }),
         {}},
        {"shown only in a sliver", scene([](auto& s) { s.pictureShown = {100, 100, 580, 120}; }), {V::TooSmall, {}}},
        {"minimised before anything else",
         scene([](auto& s) {
             // The minimised picture lies far off every monitor and is tiny, yet the verdict is
             // Minimised.
             s.minimised = true;
             s.picture = s.pictureShown = {-32000, -32000, -31840, -31972};
         }),
         {V::Minimised, {}}},
        {"off the screen before covered",
         scene([](auto& s) {
             // When the picture is both off the screen and covered, OffScreen is reported.
             s.picture = s.pictureShown = {-100, 100, 380, 420};
             s.windowsAbove = {{picture, "Notepad"}};
         }),
         {V::OffScreen, {}}},
    };
    for (const Case& c : cases) {
        const LiveViewVerdict verdict = JudgeLiveView(c.scene);
        EXPECT_EQ(verdict.visibility, c.verdict.visibility) << c.name;
        EXPECT_EQ(verdict.coveredBy, c.verdict.coveredBy) << c.name;
    }
}

TEST(LiveViewVisibility, TheTextsTellWhyInTheUsersLanguage) {
    const Language E = Language::English, G = Language::German;
    EXPECT_EQ(LiveViewVerdictText({V::Covered, "Kestrelview V 1.1"}, E), "Live view covered by \"Kestrelview V 1.1\"");
    EXPECT_EQ(LiveViewVerdictText({V::OffScreen, {}}, E), "Live view partly off the screen");
    EXPECT_EQ(LiveViewVerdictText({V::NoPicture, {}}, E), "Live view shows no picture");
    // The default verdict, a visible picture, has no text.
    EXPECT_EQ(LiveViewVerdictText({}, E), "");
    EXPECT_EQ(LiveViewVerdictText({V::Covered, "Editor"}, G), "Live-Ansicht verdeckt von \"Editor\"");
    EXPECT_EQ(LiveViewVerdictText({V::OffScreen, {}}, G), "Live-Ansicht teilweise au\xC3\x9F" "erhalb des Bildschirms");
    EXPECT_EQ(LiveViewVerdictText({V::NoPicture, {}}, G), "Live-Ansicht zeigt kein Bild");
}

TEST(LiveViewVisibility, TheWindowGoesBesideTheLiveViewRightThenLeftThenBelowThenAbove) {
    const ScreenRect work{0, 0, 1920, 1040};
    const ScreenRect window{700, 300, 1460, 900};  // 760x600, over the live view
    struct Case {
        const char* name;
        ScreenRect liveView;
        ScreenRect workArea;
        ScreenRect placed;
    };
    // The window is 760 x 600. Beside {10, 700, 530, 1000} its bottom would reach 1300, so it
    // moves up to 1040 - 600 = 440. Beside {1100, ..., 1900, ...} only 20 pixels remain on the
    // right, so it goes left to 1100 - 760 = 340. {300, 620, 1600, 1000} leaves 40 pixels below
    // but 620 above, so the top becomes 620 - 600 = 20. With no room on any side, it ends below,
    // raised to finish at the work area's bottom edge of 1040.
    const Case cases[] = {
        {"right, top edges level", {10, 10, 530, 440}, work, {530, 10, 1290, 610}},
        {"right, moved up to stay in the work area", {10, 700, 530, 1000}, work, {530, 440, 1290, 1040}},
        {"left when the right has no room", {1100, 100, 1900, 500}, work, {340, 100, 1100, 700}},
        {"below when neither side has room", {300, 10, 1600, 400}, work, {300, 400, 1060, 1000}},
        {"below, left edges level", {600, 10, 1900, 400}, work, {600, 400, 1360, 1000}},
        {"above when only there is room", {300, 620, 1600, 1000}, work, {300, 20, 1060, 620}},
        {"on a monitor left of the main one", {-1900, 10, -1400, 400}, {-1920, 0, 0, 1040}, {-1400, 10, -640, 610}},
        {"no room: the least overlap, kept in the work area", {200, 200, 1720, 840}, work, {200, 440, 960, 1040}},
    };
    for (const Case& c : cases) {
        const ScreenRect placed = PlaceBeside(window, c.liveView, c.workArea);
        EXPECT_EQ(placed, c.placed) << c.name << ": " << placed.left << "," << placed.top << " " << placed.right
                                    << "," << placed.bottom;
        // In every case only the position changes; width and height stay as given.
        EXPECT_EQ(placed.Width(), window.Width()) << c.name;
        EXPECT_EQ(placed.Height(), window.Height()) << c.name;
    }
}

}  // namespace
}  // namespace kv
