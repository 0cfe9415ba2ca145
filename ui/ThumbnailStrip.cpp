/*
 * Lays out and paints a strip of tiles, and maps clicks back to tile indices. Layout is recomputed
 * from the size for both painting and hit testing, so the two agree. A tile with a picture is
 * fitted into a dark box; one without is a light plain tile with a bold label and a file name.
 * Every tile gets a caption below it, and any text too wide for its rectangle is shortened with an
 * ellipsis.
 */
#include "ui/ThumbnailStrip.h"

#include "ui/PictureScaling.h"

#include <algorithm>
#include <utility>

namespace kv::ui {

namespace {

const Colour PictureBackground = Colour::Rgb(32, 32, 32);
const Colour PlainTile = Colour::Rgb(200, 200, 200);
const Colour PlainText = Colour::Rgb(64, 64, 64);

// The text shortened with "..." until it is no wider than width (nothing when even "..." is).
std::string Fitted(Canvas& canvas, const std::string& text, const Font& font, int32_t width) {
    if (canvas.MeasureText(text, font).width <= width) return text;
    // Drops the text's tail piece by piece and re-measures with the ellipsis each time, so the
    // cost grows with the text's length.
    std::string shortened = text;
    while (!shortened.empty()) {
        shortened.pop_back();
        while (!shortened.empty() && (static_cast<unsigned char>(shortened.back()) & 0xC0) == 0x80)
            shortened.pop_back();  // never half a UTF-8 character
        if (canvas.MeasureText(shortened + "...", font).width <= width) return shortened + "...";
    }
    // Reached once no prefix fits beside the ellipsis; an empty result makes CentredText draw
    // nothing.
    return canvas.MeasureText("...", font).width <= width ? "..." : "";
}

// The text centred horizontally in rect, from its top.
void CentredText(Canvas& canvas, const Rect& rect, int32_t top, const std::string& text, const Font& font) {
    const std::string shown = Fitted(canvas, text, font, rect.width);
    if (shown.empty()) return;
    const Size size = canvas.MeasureText(shown, font);
    // Halving the spare width centres the text: in a rect 90 wide, text 40 wide starts 25 pixels
    // in.
    canvas.Text({rect.left + (rect.width - size.width) / 2, top}, shown, font);
}

void PaintPlainTile(Canvas& canvas, const StripTile& tile, const Rect& rect) {
    canvas.FillRect(rect, PlainTile);
    Font large;
    // The label height follows the tile, a quarter of its height kept within 11..24; a 60-pixel
    // tile gives 15.
    large.height = std::clamp(rect.height / 4, 11, 24);
    large.bold = true;
    large.colour = PlainText;
    Font small;
    small.colour = PlainText;
    // The label sits just above the tile's middle, and the file name starts 6 pixels below the
    // label's line.
    const int32_t labelTop = rect.top + rect.height / 2 - large.height;
    CentredText(canvas, rect, labelTop, tile.label, large);
    CentredText(canvas, rect, labelTop + large.height + 6, tile.fileName, small);
}

}  // namespace

ThumbnailStrip::ThumbnailStrip(Control* parent, std::string name) : PaintBox(parent, std::move(name)) {
    // Routes the paint box's paint and mouse callbacks into this class; reassigning them later
    // would disconnect painting or clicks.
    OnPaint = [this](Canvas& canvas, Size size) { PaintTiles(canvas, size); };
    OnMouseDown = [this](MouseButton button, Point at) { PressedAt(button, at); };
}

void ThumbnailStrip::SetTiles(std::vector<StripTile> tiles) {
    tiles_ = std::move(tiles);
    Repaint();
}

void ThumbnailStrip::SetTile(std::size_t index, StripTile tile) {
    if (index >= tiles_.size()) return;
    tiles_[index] = std::move(tile);
    Repaint();
}

std::vector<StripTilePlace> ThumbnailStrip::Layout(Size size) const {
    std::vector<StripTilePlace> places;
    // Tile height is what remains after both margins and the caption row, and the width is 3:2 of
    // it. A strip 100 high gives tiles 76 high and 114 wide.
    const int32_t height = size.height - 2 * Margin - CaptionHeight;
    if (height <= 0) return places;
    const int32_t width = height * 3 / 2;
    // 64-bit arithmetic keeps index times pitch from overflowing for long tile lists.
    const int64_t right = int64_t{size.width} - Margin;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const int64_t left = Margin + static_cast<int64_t>(i) * (width + Gap);
        // Tiles are placed at a pitch of width + Gap and stop at the first that would cross the
        // right margin, so the places cover a prefix of tiles_.
        if (left + width > right) break;
        const Rect tile{static_cast<int32_t>(left), Margin, width, height};
        places.push_back({tile, {tile.left, tile.Bottom(), width, CaptionHeight}});
    }
    return places;
}

std::optional<std::size_t> ThumbnailStrip::TileAt(Point at) const {
    // Uses the control's current size, so hits match what was painted at that size.
    const std::vector<StripTilePlace> places = Layout({Width(), Height()});
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].tile.Contains(at) || places[i].caption.Contains(at)) return i;
    return std::nullopt;
}

void ThumbnailStrip::PaintTiles(Canvas& canvas, Size size) const {
    const std::vector<StripTilePlace> places = Layout(size);
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Place i belongs to tiles_[i] because Layout emits one place per tile, starting at index
        // 0.
        const StripTile& tile = tiles_[i];
        const Rect& rect = places[i].tile;
        if (tile.picture.Empty()) {
            PaintPlainTile(canvas, tile, rect);
        } else {
            canvas.FillRect(rect, PictureBackground);
            // FitRect's offsets are relative to the tile, hence they are added to its corner.
            const Rect fit = FitRect({tile.picture.Width(), tile.picture.Height()}, {rect.width, rect.height});
            canvas.DrawPicture({rect.left + fit.left, rect.top + fit.top, fit.width, fit.height}, tile.picture);
        }
        // Caption text starts 2 pixels below the caption row's top, in the default font.
        CentredText(canvas, places[i].caption, places[i].caption.top + 2, tile.caption, Font{});
    }
}

void ThumbnailStrip::PressedAt(MouseButton button, Point at) {
    // Only left clicks count, and no hit test is done when nobody listens.
    if (button != MouseButton::Left || !OnTileClick) return;
    if (const std::optional<std::size_t> index = TileAt(at)) OnTileClick(*index);
}

}  // namespace kv::ui
