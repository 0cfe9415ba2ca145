/*
 * Writes binary PGM and PPM files. WriteNetpbm writes the header and then each row produced by a
 * row encoder, which refills one reused buffer for every row.
 */
#include "tools/kestrelview-motion/NetpbmWriter.h"

#include "tools/kestrelview-motion/NativeFiles.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace kv {

namespace {

using RowEncoder = void (*)(const Picture&, int32_t y, std::vector<uint8_t>& row);

void EncodeGreyRow(const Picture& picture, int32_t y, std::vector<uint8_t>& row) {
    row.resize(static_cast<std::size_t>(picture.Width()));
    // Reads pixel by pixel through GreyAt rather than copying the stored row as EncodeRgbRow does.
    for (int32_t x = 0; x < picture.Width(); ++x) row[static_cast<std::size_t>(x)] = picture.GreyAt(x, y);
}

void EncodeRgbRow(const Picture& picture, int32_t y, std::vector<uint8_t>& row) {
    const uint8_t* pixel = picture.Row(y);
    row.assign(pixel, pixel + picture.RowBytes());
    // Turns the stored blue, green, red back into the red, green, blue that P6 holds.
    for (std::size_t i = 0; i < row.size(); i += 3) std::swap(row[i], row[i + 2]);
}

void WriteNetpbm(const Picture& picture, const std::string& utf8Path, const char* magic, RowEncoder encode) {
    const auto fail = [&](const char* what) {
        return std::runtime_error("cannot " + std::string(what) + " " + utf8Path + ": " + std::strerror(errno));
    };
    const FileHandle file = OpenFile(utf8Path, "wb");
    if (!file) throw fail("create");
    // Maxval is always 255, one byte per sample.
    std::fprintf(file.get(), "%s\n%d %d\n255\n", magic, picture.Width(), picture.Height());
    std::vector<uint8_t> row;
    for (int32_t y = 0; y < picture.Height(); ++y) {
        encode(picture, y, row);
        std::fwrite(row.data(), 1, row.size(), file.get());
    }
    // fwrite results are not checked one by one; the flush and the stream's error flag catch a
    // failed write.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) throw fail("write");
}

}  // namespace

void WritePgm(const Picture& picture, const std::string& utf8Path) {
    WriteNetpbm(picture, utf8Path, "P5", EncodeGreyRow);
}

void WritePpm(const Picture& picture, const std::string& utf8Path) {
    // EncodeRgbRow treats each row as three-byte pixels, so other formats are refused.
    if (picture.Format() != PixelFormat::Rgb24) throw std::invalid_argument("WritePpm needs an Rgb24 picture");
    WriteNetpbm(picture, utf8Path, "P6", EncodeRgbRow);
}

}  // namespace kv
