#pragma once

#include "core/CameraPictureCheck.h"
#include "picture/ThumbnailLoader.h"
#include "ui/ThumbnailStrip.h"

#include <map>
#include <string>
#include <vector>

namespace kv {

// Today's last camera pictures as the strip's tiles, newest first: each shows its thumbnail
// once the loader has made it (decoded small on the loader's thread), until then a plain tile
// with its kind and name; the caption is the time it arrived and the shot it proves.
class CameraPictureTiles {
public:
    static constexpr PixelSize ThumbnailBox{160, 107};

    explicit CameraPictureTiles(ui::ThumbnailStrip& strip);

    // Follows the core's pictures; thumbnails that finished since are put in.
    void Show(const CameraPictureStatus& camera);
    // The file of a tile, for opening it.
    const std::string* FileOf(std::size_t index) const;

private:
    ui::StripTile TileOf(const CameraPictureEntry& entry) const;

    ui::ThumbnailStrip& strip_;
    ThumbnailLoader loader_;
    std::vector<CameraPictureEntry> shown_;
    std::map<std::string, Picture> thumbnails_;  // of the pictures shown, by file
};

}  // namespace kv
