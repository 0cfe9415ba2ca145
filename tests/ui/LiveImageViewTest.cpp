/*
 * Tests drawing polygons for the monitored area on the live picture view. The fixture's 200x100
 * view shows the 50x50 picture zoomed by 2 with a 50-pixel bar on each side, so a picture point
 * (px, py) appears at view (50 + 2·px, 2·py). Presses add vertices. Closing a polygon commits it
 * to the LiveView, whose MonitoredArea is a mask over the picture. The tests also cover clipping
 * when the picture shrinks and writing the area to a stream and reading it back.
 */
#include "HeadlessFixture.h"
#include "ui/LiveImageView.h"

#include <sstream>

namespace kv::ui {
namespace {

class LiveImageViewTest : public test::HeadlessTest {
protected:
    LiveImageViewTest() {
        view.SetBounds({0, 0, 200, 100});   // the picture is zoomed by 2 and centred
        live.PictureToFill() = Picture(50, 50);
        view.OnSelectionChanging = [this] { ++changing; };
        view.OnSelectionChange = [this] { ++changed; };
    }
    Form form{backend, "Form"};
    LiveView live;
    // The view is declared after form and live, both of which it takes in its constructor, so they
    // exist before it is built.
    LiveImageView view{&form, "LiveImageEnVect", live};
    int changing = 0, changed = 0;
};

TEST_F(LiveImageViewTest, ClicksAddVerticesInPictureCoordinatesAndADoubleClickCloses) {
    EXPECT_EQ(&view.Displayed(), &live.LivePicture()) << "the view shows the program's live picture";
    // The 50x50 picture scaled to fit 200x100 becomes 100x100, centred at x = (200 - 100) / 2 =
    // 50.
    EXPECT_EQ(view.PictureRect(), (Rect{50, 0, 100, 100}));
    view.MouseDown({70, 20}, false);  // picture (10, 10)
    view.MouseMove({100, 20});
    view.MouseDown({130, 20}, false);  // (40, 10)
    view.MouseDown({130, 80}, false);  // (40, 40)
    view.DoubleClick({130, 80});
    EXPECT_EQ(view.Polygons(), (std::vector<Vertex>{{10, 10}, {40, 10}, {40, 40}}));
    EXPECT_EQ(changing, 4) << "three presses and one move while drawing";
    EXPECT_EQ(changed, 1);
    const MonitoredArea& area = live.Area();
    EXPECT_TRUE(area.Present());
    // The vertices reach x = 40, yet the area ends at column 39. The triangle covers points with x
    // above y, so (38, 12) lies inside and (12, 38) does not.
    EXPECT_EQ(area.X1(), 10);
    EXPECT_EQ(area.X2(), 39);
    EXPECT_TRUE(area.Contains(38, 12));
    EXPECT_FALSE(area.Contains(12, 38));
}

TEST_F(LiveImageViewTest, ClickOnTheFirstVertexClosesAndShiftAddsAPolygon) {
    // The Shift flag on the first press starts a second polygon instead of replacing the first. A
    // press back on its first vertex at (20, 20) closes it without a double click.
    view.DrawPolygon({{0, 0}, {10, 0}, {10, 10}}, false);
    view.MouseDown(view.PictureToView({20, 20}), true);
    view.MouseDown(view.PictureToView({30, 20}), false);
    view.MouseDown(view.PictureToView({30, 30}), false);
    view.MouseDown(view.PictureToView({20, 20}), false);
    // Two triangles of three vertices each plus one separator make 7 entries.
    EXPECT_EQ(view.Polygons().size(), 7u) << "two polygons and their separator";
    EXPECT_EQ(changed, 2);
    view.DrawPolygon({{5, 5}, {9, 5}, {9, 9}}, false);
    EXPECT_EQ(view.Polygons().size(), 3u) << "without Shift a new polygon replaces the area";
}

// A polygon of two vertices is dropped without a change event. Clearing removes the area, and it
// fires no change either.
TEST_F(LiveImageViewTest, TooFewVerticesAndClearingFireNoChange) {
    view.DrawPolygon({{1, 1}, {20, 20}}, false);
    EXPECT_TRUE(view.Polygons().empty());
    view.DrawPolygon({{1, 1}, {20, 1}, {20, 20}}, false);
    ASSERT_EQ(changed, 1);
    view.ClearSelection();
    EXPECT_FALSE(live.Area().Present());
    EXPECT_EQ(changed, 1);
    char32_t pressed = 0;
    view.OnKeyPress = [&](char32_t key) { pressed = key; };
    view.KeyPress(27);
    EXPECT_EQ(pressed, 27u);
}

// The square reaches 50, so the area ends at column 49. After the picture shrinks to 40x40, the
// mask is 40 wide and the area is cut at column 39 in place.
TEST_F(LiveImageViewTest, AreaFollowsThePictureSizeAndIsClippedToIt) {
    view.DrawPolygon({{30, 30}, {50, 30}, {50, 50}, {30, 50}}, false);
    EXPECT_EQ(live.Area().X2(), 49);
    live.PictureToFill() = Picture(40, 40);
    const MonitoredArea& area = live.Area();
    EXPECT_EQ(area.MaskWidth(), 40);
    EXPECT_EQ(area.X1(), 30) << "clipped where it was, not moved";
    EXPECT_EQ(area.X2(), 39);
    EXPECT_FALSE(area.Contains(20, 20));
    EXPECT_TRUE(area.Contains(35, 35));

    // ClipAreaToPicture returns true only when it moves vertices inside the picture. The second
    // call, with nothing left to move, returns false.
    EXPECT_TRUE(live.ClipAreaToPicture());
    EXPECT_EQ(view.Polygons(), (std::vector<Vertex>{{30, 40}, {30, 30}, {40, 30}, {40, 40}})) << "drawn inside";
    EXPECT_FALSE(live.ClipAreaToPicture()) << "said once";
}

TEST_F(LiveImageViewTest, AreaRoundTripsThroughAStream) {
    view.DrawPolygon({{3, 4}, {30, 6}, {12, 40}}, false);
    std::stringstream file;
    live.WriteArea(file);
    LiveView other;
    other.PictureToFill() = Picture(50, 50);
    ASSERT_TRUE(other.ReadArea(file));
    EXPECT_EQ(other.Polygons(), view.Polygons());
    EXPECT_EQ(other.Area(), live.Area());

    // Only the header of this stream is readable. ReadArea reports the failure and keeps the area
    // read before.
    std::stringstream damaged("KVAREA\r\nnonsense");
    EXPECT_FALSE(other.ReadArea(damaged));
    EXPECT_EQ(other.Polygons(), view.Polygons()) << "a failed read leaves the area as it was";
}

}  // namespace
}  // namespace kv::ui
