/*
 * Tests MonitoredArea::Rasterize, which turns a vertex list into a pixel mask of the given size,
 * an inclusive bounding rectangle X1..X2, Y1..Y2 and a presence flag. The fill keeps upper and
 * left edges but not right and lower ones. It uses even-odd inside one polygon and a union across
 * polygons, clips to the picture, and refuses far-off vertices and too many edge crossings. A
 * random test checks the mask against ReferenceRaster. SplitPolygons, JoinPolygons and Clear are
 * also checked.
 */
#include "motion/MonitoredArea.h"

#include "tests/motion/ReferenceRaster.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

namespace kv {
namespace {

// Renders the mask as rows of '#' (inside) and '.' (outside).
std::string MaskText(const MonitoredArea& area) {
    // Each row ends in '\n', so row y starts at offset y · (width + 1). For width 6, row 1 starts
    // at 7, which is what substr(7, 6) reads.
    std::string text;
    for (int32_t y = 0; y < area.MaskHeight(); ++y) {
        for (int32_t x = 0; x < area.MaskWidth(); ++x) text += area.Contains(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

TEST(MonitoredArea, SquareIncludesUpperAndLeftEdgesOnly) {
    // x from 1 to 4 and y from 1 to 3 cover columns 1..3 and rows 1..2, because the right and
    // lower edges are outside. So X2 is 3 and Y2 is 2, the last covered pixel.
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

// The inclusive rectangle ends at column 49, the same column where Contains stops.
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
        // Row 1 is sampled at y 1. The edge from (0, 0) to (1, 2) crosses it at x 0.5.
        EXPECT_EQ(text.substr(7, 6), c.row1) << text;
    }
}

TEST(MonitoredArea, TriangleFollowsTheEvenOddScanlineFill) {
    // Row y meets the slanted edge at x 6 − y and fills columns 0..5 − y. Row 6 is left empty.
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
    // The second square covers columns 3..4 and rows 1..2, so the union's rectangle ends at X2 4
    // and Y2 2.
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
    // The middle row is full because the two triangles meet at x 2 on it.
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
        // An absent area reports its rectangle as all zeros, even for the empty vertex list.
        EXPECT_EQ(area.X1(), 0);
        EXPECT_EQ(area.Y1(), 0);
        EXPECT_EQ(area.X2(), 0);
        EXPECT_EQ(area.Y2(), 0);
    }
}

TEST(MonitoredArea, PartlyOutsideIsClippedAndItsRectangleClamped) {
    // The square reaches 5 pixels beyond every side. It fills the whole 8 x 6 mask, and the
    // rectangle is clamped to 0..7 and 0..5.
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
    EXPECT_THROW(MonitoredArea::Rasterize({{0, 0}, {5, 0}, {0, -MaxAreaCoordinate - 1}}, 10, 10), std::invalid_argument);
    // A coordinate of exactly ±MaxAreaCoordinate is accepted, and one step beyond is refused with
    // std::invalid_argument.
    EXPECT_NO_THROW(MonitoredArea::Rasterize({{0, 0}, {5, 0}, {-MaxAreaCoordinate, MaxAreaCoordinate}}, 10, 10));
}

// The work follows the picture, not the polygons: many edges crossing every row of a small
// picture are refused instead of costing a crossing each per row; the same edges beside the
// picture (above or below it) cost nothing.
TEST(MonitoredArea, RefusesMoreEdgeCrossingsThanThePictureJustifies) {
    std::vector<Vertex> zigzag;
    // 40000 vertices alternate between (0, −1000) and (9, 1000), so every edge crosses all 10
    // rows. That is about 400000 crossings for 100 pixels.
    for (int32_t i = 0; i < 40000; ++i) zigzag.push_back({i % 2 == 0 ? 0 : 9, i % 2 == 0 ? -1000 : 1000});
    EXPECT_THROW(MonitoredArea::Rasterize(zigzag, 10, 10), std::invalid_argument);
    // Shifted down by 5000, every vertex lies between y 4000 and 6000, wholly below the picture.
    // Rasterizing then neither throws nor covers a pixel.
    for (Vertex& v : zigzag) v.y += 5000;
    EXPECT_FALSE(MonitoredArea::Rasterize(zigzag, 10, 10).Present());
}

// Random polygons (overlapping, self-intersecting, partly outside) against the plain
// pixel-by-pixel even-odd fill of each polygon, united.
TEST(MonitoredArea, SpansMatchThePixelByPixelFill) {
    // A fixed seed makes every failing round reproducible. Width and height may be 0, and vertices
    // range up to 10 beyond each side.
    std::mt19937 random(20261212);
    for (int round = 0; round < 300; ++round) {
        const int32_t width = std::uniform_int_distribution<int32_t>(0, 40)(random);
        const int32_t height = std::uniform_int_distribution<int32_t>(0, 30)(random);
        std::uniform_int_distribution<int32_t> x(-10, width + 10), y(-10, height + 10), count(1, 7);
        std::vector<Vertex> vertices;
        for (int p = std::uniform_int_distribution<int>(1, 4)(random); p > 0; --p) {
            if (!vertices.empty()) vertices.push_back({PolygonSeparatorX, 0});
            for (int n = count(random); n > 0; --n) vertices.push_back({x(random), y(random)});
        }
        const auto area = MonitoredArea::Rasterize(vertices, width, height);
        // The reference mask is row-major, width · height booleans, indexed py · width + px.
        const std::vector<bool> expected = testing_support::ReferenceRaster(vertices, width, height);
        bool any = false;
        for (int32_t py = 0; py < height; ++py)
            for (int32_t px = 0; px < width; ++px) {
                const bool inside = expected[static_cast<std::size_t>(py * width + px)];
                any = any || inside;
                ASSERT_EQ(area.Contains(px, py), inside) << "round " << round << " pixel " << px << "," << py;
            }
        // Present must be true exactly when some pixel is inside.
        EXPECT_EQ(area.Present(), any) << "round " << round;
    }
}

TEST(MonitoredArea, SplitAndJoinRoundTrip) {
    const std::vector<std::vector<Vertex>> polygons{{{0, 0}, {1, 1}, {2, 0}}, {{5, 5}, {6, 6}, {7, 5}}};
    const auto flat = JoinPolygons(polygons);
    // One separator is placed between the polygons, so 3 + 1 + 3 = 7 vertices with the separator
    // at index 3.
    ASSERT_EQ(flat.size(), 7u);
    EXPECT_EQ(flat[3].x, PolygonSeparatorX);
    EXPECT_EQ(SplitPolygons(flat), polygons);
    // Leading and trailing separators give no empty polygons. Only the polygon holding (1, 1)
    // remains.
    EXPECT_EQ(SplitPolygons({{PolygonSeparatorX, 0}, {1, 1}, {PolygonSeparatorX, 0}}).size(), 1u);
}

TEST(MonitoredArea, ClearRemovesEverything) {
    auto area = MonitoredArea::Rasterize({{0, 0}, {4, 0}, {4, 4}}, 5, 5);
    // Clear must drop the vertices, the presence flag and the mask together.
    area.Clear();
    EXPECT_FALSE(area.Present());
    EXPECT_TRUE(area.Vertices().empty());
    EXPECT_FALSE(area.Contains(3, 1));
}

}  // namespace
}  // namespace kv
