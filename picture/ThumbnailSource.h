#pragma once

#include "picture/BoxReduction.h"
#include "picture/Picture.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace kv {

// A file of a kind that has no picture to show (neither a JPEG nor a RAW file with a preview
// format we know); trying again would not help.
class NoThumbnailKind : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's extension in capitals without its dot ("CR2"), for a tile without a picture;
// empty when it has none.
std::string ExtensionLabel(std::string_view utf8Path);

// A camera picture decoded small to fit box: a JPEG (.jpg, .jpeg) scaled, a RAW file (.cr2,
// .cr3) through its embedded preview. Throws NoThumbnailKind for other files, and
// std::runtime_error naming the file when it cannot be read or decoded (perhaps not yet:
// still being written, or locked).
Picture DecodeThumbnail(const std::string& utf8Path, PixelSize box);

}  // namespace kv
