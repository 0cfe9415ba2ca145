/*
 * Checks the fake desktop's window tree: hit testing, z-order, foreground, closing and capture.
 * Windows are added under a parent handle, 0 for top level, with a rectangle given as left, top,
 * right, bottom and an optional visibility flag.
 */
#include "tests/support/fakes/FakeDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kv::platform {
namespace {

TEST(FakeDesktopTest, WindowAtPointIsTheDeepestVisibleWindowOfTheTopmostOneThere) {
    FakeDesktop desktop;
    const auto back = desktop.AddWindow(0, "back", "Frame", {0, 0, 400, 400});
    const auto front = desktop.AddWindow(0, "front", "Frame", {100, 100, 300, 300});
    const auto child = desktop.AddWindow(front, "", "Panel", {120, 120, 250, 250});
    const auto hiddenChild = desktop.AddWindow(child, "", "Button", {130, 130, 160, 160}, false);

    // All four windows contain this point; the search goes down from the topmost top-level window
    // and passes over hidden ones.
    EXPECT_EQ(desktop.WindowAtPoint({140, 140}), child);  // the hidden button is passed over
    EXPECT_EQ(desktop.WindowAtPoint({110, 110}), front);
    EXPECT_EQ(desktop.WindowAtPoint({50, 50}), back);
    EXPECT_EQ(desktop.WindowAtPoint({500, 500}), 0u);
    EXPECT_FALSE(desktop.WindowVisible(hiddenChild));

    desktop.SetForeground(child);  // raises the child's top-level window
    EXPECT_EQ(desktop.Foreground(), front);
    desktop.BringToTop(back);
    // ZOrder lists top-level windows topmost first, so back now covers front and wins the hit test
    // below.
    EXPECT_EQ(desktop.ZOrder(), (std::vector<WindowHandle>{back, front}));
    EXPECT_EQ(desktop.WindowAtPoint({140, 140}), back);

    // Closing a window removes its whole subtree and clears the foreground that it held.
    desktop.Close(front);
    EXPECT_FALSE(desktop.WindowExists(child));
    EXPECT_FALSE(desktop.WindowExists(hiddenChild));
    EXPECT_EQ(desktop.Foreground(), 0u);
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowHandle>{back}));
}

TEST(FakeDesktopTest, CaptureShowsTheWindowsPixelsOverItsFillColour) {
    FakeDesktop desktop;
    const auto window = desktop.AddWindow(0, "", "Picture", {10, 10, 14, 13});  // 4 x 3
    desktop.Get(window).pixels = Picture(2, 3);
    // Picture(2, 3) is 2 x 3 pixels of 3 bytes, 18 bytes in all, so only columns 0 and 1 of the
    // 4-wide window are drawn.
    std::fill(desktop.Get(window).pixels.Data(), desktop.Get(window).pixels.Data() + 18, uint8_t{9});
    desktop.Get(window).fillRed = 250;
    Picture target;
    ASSERT_TRUE(desktop.CaptureWindow(window, target));
    ASSERT_EQ(target.Width(), 4);
    ASSERT_EQ(target.Height(), 3);
    EXPECT_EQ(target.Row(2)[3 * 1], 9);       // drawn pixel
    EXPECT_EQ(target.Row(2)[3 * 3 + 2], 250); // beyond the drawn pixels: the fill colour
    EXPECT_FALSE(desktop.CaptureWindow(0x1, target));
}

}  // namespace
}  // namespace kv::platform
