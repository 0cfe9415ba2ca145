#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

// Rgb24 stores three bytes per pixel in the order blue, green, red; Grey8 one byte, 0 black.
enum class PixelFormat { Rgb24, Grey8 };

int BytesPerPixel(PixelFormat format);

// A raster picture: rows top-down, columns left to right, rows packed without padding.
// Copies are independent. Reshaping to a size that fits the storage it already has
// allocates nothing, so pictures reused tick after tick cost no allocations.
class Picture {
public:
    Picture() = default;
    Picture(int32_t width, int32_t height, PixelFormat format = PixelFormat::Rgb24);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    PixelFormat Format() const { return format_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    std::size_t RowBytes() const { return static_cast<std::size_t>(width_) * BytesPerPixel(format_); }
    std::size_t SizeBytes() const { return RowBytes() * static_cast<std::size_t>(height_); }

    uint8_t* Row(int32_t y) { return pixels_.data() + RowBytes() * static_cast<std::size_t>(y); }
    const uint8_t* Row(int32_t y) const { return pixels_.data() + RowBytes() * static_cast<std::size_t>(y); }
    uint8_t* Data() { return pixels_.data(); }
    const uint8_t* Data() const { return pixels_.data(); }

    // Changes size and format; pixel contents are unspecified afterwards, except that
    // changing only the height keeps the rows both heights have.
    // Throws std::invalid_argument on negative or oversized dimensions.
    void Reshape(int32_t width, int32_t height, PixelFormat format);
    void Reshape(int32_t width, int32_t height) { Reshape(width, height, format_); }

    // Grey value of a pixel: the weighted grey of an Rgb24 pixel, the byte of a Grey8 pixel.
    uint8_t GreyAt(int32_t x, int32_t y) const;

    friend bool operator==(const Picture& a, const Picture& b);

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    PixelFormat format_ = PixelFormat::Rgb24;
    std::vector<uint8_t> pixels_;
};

}  // namespace kv
