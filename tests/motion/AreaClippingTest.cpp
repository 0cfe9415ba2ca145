/*
 * Checks ClipPolygonsToPicture, which cuts a flat vertex list of polygons to a picture of the
 * given width and height and drops polygons with nothing left inside. The first test compares
 * exact vertex lists, so vertex order matters. The second rasterizes the polygon before and after
 * clipping and compares the two masks over the picture.
 */
#include "motion/AreaClipping.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

// Marks the boundary between two polygons in the flat vertex list. Its y is 0 here and in the
// other tests.
constexpr Vertex Separator{PolygonSeparatorX, 0};

TEST(AreaClippingTest, PolygonsAreCutToThePictureAndWhatLiesOutsideGoes) {
    struct Case {
        const char* what;
        std::vector<Vertex> polygons;
        std::vector<Vertex> expected;
    };
    const Case cases[] = {
        {"inside, touching the edges", {{0, 0}, {40, 0}, {40, 30}}, {{0, 0}, {40, 0}, {40, 30}}},
        {"across the right edge", {{30, 10}, {50, 10}, {50, 20}, {30, 20}}, {{30, 10}, {40, 10}, {40, 20}, {30, 20}}},
        {"across the bottom right corner",
         {{30, 20}, {60, 20}, {60, 50}, {30, 50}},
         {{30, 30}, {30, 20}, {40, 20}, {40, 30}}},
        {"a slanted edge cut where it leaves", {{0, 0}, {80, 0}, {0, 20}}, {{0, 0}, {40, 0}, {40, 10}, {0, 20}}},
        {"wholly outside", {{50, 50}, {60, 50}, {60, 60}}, {}},
        {"left of and above the picture", {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"one polygon of two goes",
         {{1, 1}, {5, 1}, {5, 5}, Separator, {100, 100}, {120, 100}, {120, 120}},
         {{1, 1}, {5, 1}, {5, 5}}},
        {"both kept, the second cut",
         {{1, 1}, {5, 1}, {5, 5}, Separator, {35, 5}, {45, 5}, {45, 9}, {35, 9}},
         {{1, 1}, {5, 1}, {5, 5}, Separator, {35, 5}, {40, 5}, {40, 9}, {35, 9}}},
    };
    // The picture is 40 x 30, and a vertex on x 40 or y 30 counts as touching the edge. In the
    // slanted case, the edge from (80, 0) to (0, 20) leaves at x 40, where y is 20 · (80 − 40) /
    // 80 = 10.
    for (const Case& c : cases) EXPECT_EQ(ClipPolygonsToPicture(c.polygons, 40, 30), c.expected) << c.what;
}

// The clipped area covers exactly the pixels of the original that lie in the picture.
TEST(AreaClippingTest, TheClippedAreaIsTheOriginalsPartInThePicture) {
    // The polygon reaches past the right edge, the bottom edge and the left edge (x −8). The large
    // mask is 100 x 100, so it is only compared over the 40 x 30 picture.
    const std::vector<Vertex> polygon{{5, 3}, {70, 12}, {52, 61}, {-8, 40}};
    const MonitoredArea large = MonitoredArea::Rasterize(polygon, 100, 100);
    const MonitoredArea clipped = MonitoredArea::Rasterize(ClipPolygonsToPicture(polygon, 40, 30), 40, 30);
    int differing = 0;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) differing += large.Contains(x, y) != clipped.Contains(x, y);
    EXPECT_LE(differing, 30) << "at most the rounding of the cut edges' crossings";
    // The clipped area must still reach the last column and the last row of the picture.
    EXPECT_TRUE(clipped.Contains(39, 15));
    EXPECT_TRUE(clipped.Contains(20, 29));
}

}  // namespace
}  // namespace kv
