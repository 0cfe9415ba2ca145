/*
 * Encodes a Grey8 or Rgb24 picture as a JPEG file with libjpeg. WriteJpeg first copies the pixels
 * into file order, opens the file, then lets Compress feed them row by row. libjpeg errors leave
 * Compress through longjmp to its setjmp and come back as false. A final flush catches stdio write
 * errors.
 */
#include "tools/kestrelview-motion/JpegWriter.h"

#include "picture/JpegErrors.h"
#include "tools/kestrelview-motion/NativeFiles.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace kv {

namespace {

struct JpegCompressor {
    JpegErrorManager errors;
    jpeg_compress_struct info{};
    bool created = false;

    JpegCompressor() = default;
    JpegCompressor(const JpegCompressor&) = delete;
    JpegCompressor& operator=(const JpegCompressor&) = delete;
    ~JpegCompressor() {
        if (created) jpeg_destroy_compress(&info);
    }
};

// Rows handed to libjpeg: red, green, blue for colour, the grey bytes for greyscale.
std::vector<uint8_t> FileOrderPixels(const Picture& picture) {
    // A copy, so the const picture keeps its blue, green, red order while libjpeg gets red, green,
    // blue; Grey8 bytes pass through unchanged.
    std::vector<uint8_t> pixels(picture.Data(), picture.Data() + picture.SizeBytes());
    if (picture.Format() == PixelFormat::Rgb24)
        for (std::size_t i = 0; i < pixels.size(); i += 3) std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

// False with compressor.errors.message set when libjpeg fails; leaves through longjmp,
// so nothing with a destructor lives in this function.
bool Compress(JpegCompressor& compressor, std::FILE* file, const Picture& picture, uint8_t* pixels, int quality) {
    jpeg_compress_struct& info = compressor.info;
    info.err = compressor.errors.Install();
    if (setjmp(compressor.errors.jump)) return false;
    jpeg_create_compress(&info);
    compressor.created = true;
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(picture.Width());
    info.image_height = static_cast<JDIMENSION>(picture.Height());
    const bool colour = picture.Format() == PixelFormat::Rgb24;
    info.input_components = colour ? 3 : 1;
    info.in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
    // The size, component count and colour space are set first because jpeg_set_defaults chooses
    // its settings from in_color_space.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The copy keeps the picture's layout, so RowBytes is also the stride between rows in this
        // buffer.
        JSAMPROW row = pixels + static_cast<std::size_t>(info.next_scanline) * picture.RowBytes();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

void WriteJpeg(const Picture& picture, const std::string& utf8Path, int quality) {
    std::vector<uint8_t> pixels = FileOrderPixels(picture);
    const FileHandle file = OpenFile(utf8Path, "wb");
    if (!file) throw std::runtime_error("cannot create " + utf8Path + ": " + std::strerror(errno));
    // Declared after the file handle, so it is destroyed before the file is closed.
    JpegCompressor compressor;
    if (!Compress(compressor, file.get(), picture, pixels.data(), quality))
        throw std::runtime_error("cannot write " + utf8Path + ": " + compressor.errors.message);
    // Buffered bytes reach the file only on flush, so a write failure can show up here rather than
    // in Compress.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()))
        throw std::runtime_error("cannot write " + utf8Path + ": " + std::strerror(errno));
}

}  // namespace kv
