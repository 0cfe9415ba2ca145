/*
 * Implements the picture raster: checking a size and resizing the byte storage for it, reading one
 * pixel's grey value in either format, and comparing two pictures. Reshape is the only place sizes
 * are checked; the constructor goes through it and then zeroes the bytes.
 */
#include "picture/Picture.h"

#include "picture/Grey.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace kv {

int BytesPerPixel(PixelFormat format) { return format == PixelFormat::Rgb24 ? 3 : 1; }

Picture::Picture(int32_t width, int32_t height, PixelFormat format) {
    Reshape(width, height, format);
    // Zeroes every byte, so a newly built picture starts black.
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
}

void Picture::Reshape(int32_t width, int32_t height, PixelFormat format) {
    if (width < 0 || height < 0) throw std::invalid_argument("Picture size must not be negative");
    // Computed in 64 bits so the product cannot overflow: 32768 x 32768 x 3 is 3221225472 bytes,
    // beyond a 32-bit int.
    const auto bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) *
                       static_cast<uint64_t>(BytesPerPixel(format));
    if (bytes > std::numeric_limits<std::size_t>::max() / 2) throw std::invalid_argument("Picture too large");
    pixels_.resize(static_cast<std::size_t>(bytes));
    // The fields change only after the checks and the resize have succeeded, so a throw leaves the
    // picture as it was.
    width_ = width;
    height_ = height;
    format_ = format;
}

uint8_t Picture::GreyAt(int32_t x, int32_t y) const {
    // There is no bounds check: x and y must lie inside the picture.
    const uint8_t* p = Row(y) + static_cast<std::size_t>(x) * BytesPerPixel(format_);
    return format_ == PixelFormat::Rgb24 ? GreyOf(p[0], p[1], p[2]) : p[0];
}

bool operator==(const Picture& a, const Picture& b) {
    // Empty pictures may have no storage, and memcmp takes no null pointer even for no bytes.
    return a.width_ == b.width_ && a.height_ == b.height_ && a.format_ == b.format_ &&
           (a.SizeBytes() == 0 || std::memcmp(a.pixels_.data(), b.pixels_.data(), a.SizeBytes()) == 0);
}

}  // namespace kv
