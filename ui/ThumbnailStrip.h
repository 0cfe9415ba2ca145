#pragma once

#include "picture/Picture.h"
#include "ui/PaintBox.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv::ui {

// One tile of the strip: a thumbnail, or without one a plain tile with a short label and the
// file's name; a caption goes under it.
struct StripTile {
    Picture picture;       // empty: a plain tile
    std::string label;     // a plain tile's large text, such as "CR2"
    std::string fileName;  // a plain tile's small text under its label
    std::string caption;   // under the tile: the picture's time or another short text
};

// Where a tile and its caption go in the strip.
struct StripTilePlace {
    Rect tile;
    Rect caption;
    friend bool operator==(const StripTilePlace&, const StripTilePlace&) = default;
};

// A horizontal strip of picture tiles, newest first: tile 0 on the left. The tiles are as high
// as the strip leaves room for above their captions, in the camera's 3:2 shape; tiles that do
// not fit whole are left out at the right edge. A left click on a tile or its caption reports
// the tile's index.
class ThumbnailStrip : public PaintBox {
public:
    static constexpr int32_t Margin = 4;
    static constexpr int32_t Gap = 8;
    static constexpr int32_t CaptionHeight = 16;

    ThumbnailStrip(Control* parent, std::string name);

    // Replaces the tiles, newest first, and repaints.
    void SetTiles(std::vector<StripTile> tiles);
    // Replaces one tile (its thumbnail finished) and repaints; an index out of range is ignored.
    void SetTile(std::size_t index, StripTile tile);
    const std::vector<StripTile>& Tiles() const { return tiles_; }

    // The places of the tiles that fit whole in a strip of that size, from the left.
    std::vector<StripTilePlace> Layout(Size size) const;
    // The tile shown at a point of the strip, if any.
    std::optional<std::size_t> TileAt(Point at) const;

    std::function<void(std::size_t index)> OnTileClick;

private:
    void PaintTiles(Canvas& canvas, Size size) const;
    void PressedAt(MouseButton button, Point at);

    std::vector<StripTile> tiles_;
};

}  // namespace kv::ui
