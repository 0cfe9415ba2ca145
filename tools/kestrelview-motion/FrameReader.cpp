/*
 * Turns a frame file into an Rgb24 picture. The first bytes choose the JPEG or PPM decoder, and
 * the file is rewound so the chosen decoder starts at its own magic. ReadFrame prefixes every
 * error message with the path. CheckFrameSize bounds the size before any decoder allocates pixels,
 * and SwapRedAndBlue converts the decoded file order into the Rgb24 byte order.
 */
#include "tools/kestrelview-motion/FrameReader.h"

#include "picture/JpegDecoder.h"
#include "tools/kestrelview-motion/FrameDecoders.h"
#include "tools/kestrelview-motion/NativeFiles.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace kv {

namespace {

enum class FrameFormat { Jpeg, Ppm };

FrameFormat SniffFormat(std::FILE* file) {
    unsigned char magic[3] = {};
    const std::size_t count = std::fread(magic, 1, sizeof magic, file);
    if (std::ferror(file)) throw std::runtime_error(std::string("cannot read: ") + std::strerror(errno));
    if (count == 0) throw std::runtime_error("empty file");
    // A one-byte file passes the empty check but matches no magic, so it gets the generic message.
    if (count >= 2 && magic[0] == 0xFF && magic[1] == 0xD8) return FrameFormat::Jpeg;
    if (count >= 2 && magic[0] == 'P' && magic[1] == '6') return FrameFormat::Ppm;
    // Example: a file starting with "P3" gets "Netpbm format P3 is not supported" rather than the
    // generic message.
    if (count >= 2 && magic[0] == 'P' && magic[1] >= '1' && magic[1] <= '5')
        throw std::runtime_error(std::string("Netpbm format P") + static_cast<char>(magic[1]) +
                                 " is not supported; use a binary PPM (P6)");
    throw std::runtime_error("not a JPEG or binary PPM (P6) file");
}

uint64_t FileSize(const std::string& utf8Path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(PathFromUtf8(utf8Path), error);
    if (error) throw std::runtime_error("cannot determine the file size: " + error.message());
    return size;
}

Picture Decode(const std::string& utf8Path) {
    const FileHandle file = OpenFile(utf8Path, "rb");
    if (!file) throw std::runtime_error(std::string("cannot open: ") + std::strerror(errno));
    const FrameFormat format = SniffFormat(file.get());
    // SniffFormat consumed up to three bytes, and both decoders read the magic again from the
    // start.
    std::rewind(file.get());
    if (format == FrameFormat::Jpeg)
        return DecodeJpeg(file.get(), [](uint32_t width, uint32_t height) { CheckFrameSize(width, height); });
    return DecodePpm(file.get(), FileSize(utf8Path));
}

}  // namespace

void CheckFrameSize(int64_t width, int64_t height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width < 1 || height < 1) throw std::runtime_error("invalid frame size " + size);
    // The side checks run first, so the product of two values of at most 16384 cannot overflow
    // int64. Example: 16384x16384 passes the sides but is 2^28 pixels, over the 2^26 limit;
    // 8192x8192 is exactly 2^26 and is accepted.
    if (width > MaxFrameSide || height > MaxFrameSide || width * height > MaxFramePixels)
        throw std::runtime_error("frame size " + size + " is too large (at most " + std::to_string(MaxFrameSide) +
                                 " pixels a side and " + std::to_string(MaxFramePixels) + " pixels)");
}

void SwapRedAndBlue(Picture& picture) {
    uint8_t* pixel = picture.Data();
    uint8_t* const end = pixel + picture.SizeBytes();
    for (; pixel != end; pixel += 3) std::swap(pixel[0], pixel[2]);
}

Picture ReadFrame(const std::string& utf8Path) {
    try {
        return Decode(utf8Path);
    } catch (const std::exception& error) {
        throw std::runtime_error(utf8Path + ": " + error.what());
    }
}

}  // namespace kv
