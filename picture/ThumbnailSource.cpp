/*
 * Picks a thumbnail decoder by the file's extension. JPEG files are decoded scaled down, with
 * their header size checked first. CR2 and CR3 files go through their embedded preview. Anything
 * else throws NoThumbnailKind, which the loader does not retry.
 */
#include "picture/ThumbnailSource.h"

#include "picture/EmbeddedPreview.h"
#include "picture/JpegDecoder.h"

#include <cctype>
#include <optional>

namespace kv {

namespace {

// Camera pictures are at most some 100 megapixels; a claim beyond this is a broken file.
constexpr uint32_t MaxSide = 32768;

void CheckSize(uint32_t width, uint32_t height) {
    // Runs on the JPEG header before any pixel memory is taken; as a runtime_error it may be
    // retried by the loader.
    if (width > MaxSide || height > MaxSide) throw std::runtime_error("picture too large");
}

}  // namespace

std::string ExtensionLabel(std::string_view utf8Path) {
    const std::size_t dot = utf8Path.find_last_of('.');
    const std::size_t separator = utf8Path.find_last_of("/\\");
    // A dot before the last separator belongs to a folder name, so "a.b/c" has no extension; a
    // trailing dot gives an empty label.
    if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator)) return {};
    std::string label(utf8Path.substr(dot + 1));
    // The cast to unsigned char keeps toupper away from negative values of bytes above 127.
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return label;
}

Picture DecodeThumbnail(const std::string& utf8Path, PixelSize box) {
    const std::string kind = ExtensionLabel(utf8Path);
    if (kind == "JPG" || kind == "JPEG") return DecodeJpegScaled(utf8Path, box, CheckSize);
    if (kind == "CR2" || kind == "CR3") {
        std::optional<Picture> preview = DecodeEmbeddedPreview(utf8Path, box);
        if (!preview) throw std::runtime_error(utf8Path + ": no preview found");
        return std::move(*preview);
    }
    throw NoThumbnailKind(utf8Path + ": no thumbnail for this kind of file");
}

}  // namespace kv
