#pragma once

#include "picture/BoxReduction.h"
#include "picture/Picture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kv {

// The bytes read of a RAW file when looking for its preview: the previews lie before the
// sensor data.
inline constexpr std::size_t PreviewSearchBytes = std::size_t{32} << 20;

// A complete JPEG inside other bytes, as the RAW formats (.cr2, .cr3) carry their previews.
struct EmbeddedJpeg {
    std::size_t offset = 0;
    std::size_t size = 0;
    friend bool operator==(const EmbeddedJpeg&, const EmbeddedJpeg&) = default;
};

// The largest complete JPEG in the bytes that libjpeg can decode: from a start of image
// (FF D8 FF) through its marker segments (an embedded thumbnail inside one is skipped with
// it) and a baseline, extended or progressive frame header, to its end of image (FF D9).
// Lossless frames (a RAW file's sensor data) and JPEGs cut off before their end do not count.
// None when there is none. Its work is bounded by a small multiple of the bytes.
std::optional<EmbeddedJpeg> FindLargestEmbeddedJpeg(std::span<const uint8_t> bytes);

// The RAW file's largest preview decoded small for box (DecodeJpegScaled), found in its first
// PreviewSearchBytes; nullopt when it has none. Throws std::runtime_error when the file
// cannot be read or the preview is damaged.
std::optional<Picture> DecodeEmbeddedPreview(const std::string& utf8Path, PixelSize box);

}  // namespace kv
