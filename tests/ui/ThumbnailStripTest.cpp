// The thumbnail strip without windows: its tiles laid out newest first, cut at the right edge,
// drawn as pictures or plain tiles with their captions, and a click mapped to its tile.
#include "HeadlessFixture.h"
#include "ui/ThumbnailStrip.h"
#include "ui/headless/RecordingCanvas.h"

#include <optional>
#include <string>
#include <vector>

namespace kv::ui {
namespace {

using ThumbnailStripTest = test::HeadlessTest;
using Kind = RecordingCanvas::Kind;

// A 3:2 strip tile is 66x44 in a strip 68 high: 68 - 2 x 4 margin - 16 caption = 44.
constexpr int32_t StripHeight = 68;

struct StripForm : Form {
    ThumbnailStrip strip{this, "Strip"};
    StripForm(Backend& backend, int32_t width) : Form(backend, "StripForm") {
        strip.SetBounds({0, 0, width, StripHeight});
    }
};

StripTile PictureTile(int32_t width, int32_t height, std::string caption) {
    return {Picture(width, height), "", "", std::move(caption)};
}
StripTile PlainTile(std::string label, std::string fileName, std::string caption) {
    return {Picture(), std::move(label), std::move(fileName), std::move(caption)};
}

std::vector<StripTile> Tiles(int count) {
    std::vector<StripTile> tiles;
    for (int i = 0; i < count; ++i) tiles.push_back(PictureTile(60, 40, "12:0" + std::to_string(i)));
    return tiles;
}

TEST_F(ThumbnailStripTest, LaysOutTheTilesNewestFirstAndCutsThemAtTheRightEdge) {
    struct Case {
        int32_t width;
        int tiles;
        std::size_t shown;
    };
    // Tile i spans 4 + 74 i .. 70 + 74 i and must end by width - 4.
    const Case cases[] = {{400, 3, 3}, {400, 9, 5}, {370, 9, 5}, {369, 9, 4}, {40, 2, 0}, {400, 0, 0}};
    for (const Case& c : cases) {
        StripForm form{backend, c.width};
        form.strip.SetTiles(Tiles(c.tiles));
        const std::vector<StripTilePlace> places = form.strip.Layout({c.width, StripHeight});
        ASSERT_EQ(places.size(), c.shown) << c.width << " wide, " << c.tiles << " tiles";
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].tile, (Rect{4 + 74 * static_cast<int32_t>(i), 4, 66, 44})) << i;
            EXPECT_EQ(places[i].caption, (Rect{places[i].tile.left, 48, 66, 16})) << i;
        }
        RecordingCanvas canvas;
        form.strip.Paint(canvas);
        EXPECT_EQ(canvas.OfKind(Kind::Picture).size(), c.shown);
        EXPECT_EQ(canvas.OfKind(Kind::Text).size(), c.shown) << "a caption under each tile shown";
    }
    EXPECT_TRUE(StripForm(backend, 400).strip.Layout({400, 20}).empty()) << "no room above the captions";
}

// Each picture is drawn into its own tile with its aspect ratio, the newest in the leftmost
// tile; a plain tile shows its label and file name; captions go under their tiles.
TEST_F(ThumbnailStripTest, DrawsPicturesIntoTheirTilesAndPlainTilesWithTheirLabels) {
    StripForm form{backend, 400};
    form.strip.SetTiles({PictureTile(160, 100, "12:03:05"), PictureTile(40, 60, "12:02:00"),
                         PlainTile("CR2", "IMG_0042.CR2", "12:01:00")});
    RecordingCanvas canvas;
    form.strip.Paint(canvas);
    const std::vector<RecordingCanvas::Operation> pictures = canvas.OfKind(Kind::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].pictureSize, (Size{160, 100}));
    EXPECT_EQ(pictures[0].rect, (Rect{4, 5, 66, 41})) << "the newest, landscape, fills the first tile's width";
    EXPECT_EQ(pictures[1].pictureSize, (Size{40, 60}));
    EXPECT_EQ(pictures[1].rect, (Rect{78 + 18, 4, 29, 44})) << "portrait, centred in the second tile";

    const auto textAt = [&](const std::string& text) {
        const RecordingCanvas::Operation* op = canvas.FindText(text);
        return op ? std::optional<Point>(op->at) : std::nullopt;
    };
    ASSERT_TRUE(textAt("12:03:05") && textAt("12:02:00") && textAt("12:01:00") && textAt("CR2"));
    EXPECT_LT(textAt("12:03:05")->x, 70);
    EXPECT_GE(textAt("12:01:00")->x, 152) << "the third caption under the third tile";
    EXPECT_GE(textAt("12:01:00")->y, 48) << "captions under the tiles";
    EXPECT_GE(textAt("CR2")->x, 152);
    EXPECT_LT(textAt("CR2")->y, 48) << "the label inside its tile";
    const RecordingCanvas::Operation* name = canvas.FindText("IMG_0");
    ASSERT_NE(name, nullptr) << "the file name, shortened to the tile if need be";
    EXPECT_LE(canvas.MeasureText(name->text, Font{}).width, 66);
}

TEST_F(ThumbnailStripTest, AClickReportsTheTileUnderIt) {
    StripForm form{backend, 280};  // room for 3 of the 5 tiles
    form.strip.SetTiles(Tiles(5));
    std::vector<std::size_t> clicked;
    form.strip.OnTileClick = [&](std::size_t index) { clicked.push_back(index); };
    const Point presses[] = {
        {5, 10},    // the newest tile
        {69, 60},   // the newest tile's caption
        {74, 10},   // the gap between the first two: nothing
        {80, 30},   // the second tile
        {200, 40},  // the third
        {260, 40},  // where a fourth tile would be cut: nothing
        {80, 2},    // the margin above the tiles: nothing
    };
    for (const Point& at : presses) form.strip.MouseDown(MouseButton::Left, at);
    form.strip.MouseDown(MouseButton::Right, {80, 30});
    EXPECT_EQ(clicked, (std::vector<std::size_t>{0, 0, 1, 2}));
}

TEST_F(ThumbnailStripTest, AFinishedThumbnailReplacesItsPlainTile) {
    StripForm form{backend, 400};
    form.strip.SetTiles({PlainTile("JPG", "IMG_0001.JPG", "12:00"), PlainTile("JPG", "IMG_0000.JPG", "11:59")});
    form.strip.SetTile(1, PictureTile(30, 20, "11:59"));
    form.strip.SetTile(7, PictureTile(30, 20, "nowhere"));
    RecordingCanvas canvas;
    form.strip.Paint(canvas);
    const std::vector<RecordingCanvas::Operation> pictures = canvas.OfKind(Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_GE(pictures[0].rect.left, 78) << "in the second tile";
    EXPECT_EQ(form.strip.Tiles().size(), 2u);
}

}  // namespace
}  // namespace kv::ui
