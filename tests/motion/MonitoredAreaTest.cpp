#include "motion/MonitoredArea.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

// Renders the mask as rows of '#' (inside) and '.' (outside).
std::string MaskText(const MonitoredArea& area) {
    std::string text;
    for (int32_t y = 0; y < area.MaskHeight(); ++y) {
        for (int32_t x = 0; x < area.MaskWidth(); ++x) text += area.Contains(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

TEST(MonitoredArea, SquareIncludesUpperAndLeftEdgesOnly) {
    const auto area = MonitoredArea::Rasterize({{1, 1}, {4, 1}, {4, 3}, {1, 3}}, 6, 5);
    EXPECT_EQ(MaskText(area),
              "......\n"
              ".###..\n"
              ".###..\n"
              "......\n"
              "......\n");
    EXPECT_TRUE(area.Present());
    EXPECT_EQ(area.X1(), 1);
    EXPECT_EQ(area.X2(), 3);
    EXPECT_EQ(area.Y1(), 1);
    EXPECT_EQ(area.Y2(), 2);
}

TEST(MonitoredArea, RectangleRuleMatchesTheMaskAtTheRightEdge) {
    const auto area = MonitoredArea::Rasterize({{10, 0}, {50, 0}, {50, 20}, {10, 20}}, 64, 32);
    EXPECT_EQ(area.X1(), 10);
    EXPECT_EQ(area.X2(), 49);
    EXPECT_TRUE(area.Contains(49, 5));
    EXPECT_FALSE(area.Contains(50, 5));
}

// A crossing exactly halfway between two pixels rounds toward the edge's upper end.
TEST(MonitoredArea, HalfwayCrossingsRoundTowardTheUpperEnd) {
    struct Case {
        std::vector<Vertex> polygon;
        std::string row1;
    };
    const Case cases[] = {
        {{{0, 0}, {1, 2}, {5, 2}, {5, 0}}, "#####."},  // upper end x 0: 0.5 -> 0
        {{{1, 0}, {0, 2}, {5, 2}, {5, 0}}, ".####."},  // upper end x 1: 0.5 -> 1
        {{{0, 0}, {3, 2}, {5, 2}, {5, 0}}, ".####."},  // 1.5 -> 1
        {{{3, 0}, {0, 2}, {5, 2}, {5, 0}}, "..###."},  // 3 - 1.5 = 1.5 -> 2
    };
    for (const Case& c : cases) {
        const auto area = MonitoredArea::Rasterize(c.polygon, 6, 3);
        const std::string text = MaskText(area);
        EXPECT_EQ(text.substr(7, 6), c.row1) << text;
    }
}

TEST(MonitoredArea, TriangleFollowsTheEvenOddScanlineFill) {
    const auto area = MonitoredArea::Rasterize({{0, 0}, {6, 0}, {0, 6}}, 7, 7);
    EXPECT_EQ(MaskText(area),
              "######.\n"
              "#####..\n"
              "####...\n"
              "###....\n"
              "##.....\n"
              "#......\n"
              ".......\n");
}

TEST(MonitoredArea, PolygonsSeparatedByTheMarkerAreUnited) {
    const auto area = MonitoredArea::Rasterize(
        {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {PolygonSeparatorX, 0}, {3, 1}, {5, 1}, {5, 3}, {3, 3}}, 6, 4);
    EXPECT_EQ(MaskText(area),
              "##....\n"
              "##.##.\n"
              "...##.\n"
              "......\n");
    EXPECT_EQ(area.X1(), 0);
    EXPECT_EQ(area.X2(), 4);
    EXPECT_EQ(area.Y2(), 2);
}

TEST(MonitoredArea, OverlappingPolygonsAreAUnionNotAnEvenOddHole) {
    const auto area = MonitoredArea::Rasterize(
        {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {PolygonSeparatorX, 0}, {1, 1}, {3, 1}, {3, 3}, {1, 3}}, 4, 4);
    EXPECT_EQ(MaskText(area), "####\n####\n####\n####\n");
}

TEST(MonitoredArea, SelfIntersectingPolygonUsesEvenOdd) {
    // A bow tie: two triangles meeting at their tips in the middle.
    const auto area = MonitoredArea::Rasterize({{0, 0}, {4, 4}, {4, 0}, {0, 4}}, 4, 4);
    EXPECT_EQ(MaskText(area),
              "....\n"
              "#..#\n"
              "####\n"
              "#..#\n");
}

TEST(MonitoredArea, PolygonsCoveringNoPixelAreAbsent) {
    const std::vector<Vertex> cases[] = {
        {},
        {{2, 3}, {8, 3}, {5, 3}},                 // a horizontal line
        {{4, 1}, {4, 5}, {4, 3}},                 // a vertical line
        {{-20, -20}, {-10, -20}, {-10, -10}},     // wholly outside
        {{5, 5}},                                 // one vertex
    };
    for (const auto& vertices : cases) {
        const auto area = MonitoredArea::Rasterize(vertices, 10, 10);
        EXPECT_FALSE(area.Present());
        EXPECT_EQ(area.X1(), 0);
        EXPECT_EQ(area.Y1(), 0);
        EXPECT_EQ(area.X2(), 0);
        EXPECT_EQ(area.Y2(), 0);
    }
}

TEST(MonitoredArea, PartlyOutsideIsClippedAndItsRectangleClamped) {
    const auto area = MonitoredArea::Rasterize({{-5, -5}, {20, -5}, {20, 20}, {-5, 20}}, 8, 6);
    std::string whole;
    for (int i = 0; i < 6; ++i) whole += "########\n";
    EXPECT_EQ(MaskText(area), whole);
    EXPECT_EQ(area.X1(), 0);
    EXPECT_EQ(area.Y1(), 0);
    EXPECT_EQ(area.X2(), 7);
    EXPECT_EQ(area.Y2(), 5);
}

TEST(MonitoredArea, RefusesVerticesFarOutside) {
    EXPECT_THROW(MonitoredArea::Rasterize({{0, 0}, {2000000000, 0}, {0, 5}}, 10, 10), std::invalid_argument);
}

TEST(MonitoredArea, SplitAndJoinRoundTrip) {
    const std::vector<std::vector<Vertex>> polygons{{{0, 0}, {1, 1}, {2, 0}}, {{5, 5}, {6, 6}, {7, 5}}};
    const auto flat = JoinPolygons(polygons);
    ASSERT_EQ(flat.size(), 7u);
    EXPECT_EQ(flat[3].x, PolygonSeparatorX);
    EXPECT_EQ(SplitPolygons(flat), polygons);
    EXPECT_EQ(SplitPolygons({{PolygonSeparatorX, 0}, {1, 1}, {PolygonSeparatorX, 0}}).size(), 1u);
}

TEST(MonitoredArea, ClearRemovesEverything) {
    auto area = MonitoredArea::Rasterize({{0, 0}, {4, 0}, {4, 4}}, 5, 5);
    area.Clear();
    EXPECT_FALSE(area.Present());
    EXPECT_TRUE(area.Vertices().empty());
    EXPECT_FALSE(area.Contains(3, 1));
}

}  // namespace
}  // namespace kv
