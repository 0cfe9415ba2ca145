/*
 * Checks KeepOnVisibleMonitor, which takes stored window bounds and the monitors' work areas and
 * returns bounds whose title can be reached, moving a window onto the nearest monitor only when it
 * cannot.
 */
#include "ui/VisibleMonitor.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::ui {
namespace {

// Two monitors side by side, the right one higher and smaller, with task bars at the bottom.
const std::vector<Rect> TwoMonitors{{0, 0, 1920, 1040}, {1920, -200, 1280, 984}};

// The cases set the rule: bounds stay while their title row lies on a monitor with at least 100
// pixels across; otherwise the window moves just far enough in, so 3101 + 754 past the right end
// 3200 becomes 3200 - 754 = 2446, and a window larger than its monitor is cut to it.
TEST(VisibleMonitorTest, AWindowWhoseTitleCanBeReachedStaysAndOthersMoveOntoTheNearestMonitor) {
    struct Case {
        const char* what;
        Rect stored;
        Rect expected;
    };
    const Case cases[] = {
        {"inside the first monitor", {100, 100, 754, 563}, {100, 100, 754, 563}},
        {"across both monitors", {1500, 50, 754, 563}, {1500, 50, 754, 563}},
        {"on the second monitor, above the first one's top", {2000, -150, 754, 563}, {2000, -150, 754, 563}},
        {"mostly off the right edge, a title strip of 100 left", {3100, 100, 754, 563}, {3100, 100, 754, 563}},
        {"off the right edge with 99 left", {3101, 100, 754, 563}, {2446, 100, 754, 563}},
        {"title above the top, body on the screen", {100, -30, 754, 563}, {100, 0, 754, 563}},
        {"far to the left", {-5000, 300, 754, 563}, {0, 300, 754, 563}},
        {"below the task bar of the first monitor", {400, 1030, 754, 563}, {400, 477, 754, 563}},
        {"far to the right of the second monitor", {9000, 0, 754, 563}, {2446, 0, 754, 563}},
        {"where a monitor was unplugged", {-1920, -1080, 754, 563}, {0, 0, 754, 563}},
        {"larger than the monitor it lands on", {-3000, 0, 2500, 1200}, {0, 0, 1920, 1040}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeepOnVisibleMonitor(c.stored, TwoMonitors), c.expected) << c.what;
}

// With no monitors to compare against, the stored bounds come back unchanged.
TEST(VisibleMonitorTest, WithoutMonitorsTheBoundsStay) {
    const Rect stored{-5000, -5000, 754, 563};
    EXPECT_EQ(KeepOnVisibleMonitor(stored, {}), stored);
}

}  // namespace
}  // namespace kv::ui
