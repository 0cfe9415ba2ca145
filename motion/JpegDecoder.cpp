/*
 * Decodes JPEG data from a memory span or a stdio file into an Rgb24 picture whose bytes run blue,
 * green, red. Both entry points pass Decode a lambda that attaches the libjpeg source. Decode owns
 * the decompressor, runs Decompress under a setjmp recovery point and turns a libjpeg failure into
 * std::runtime_error with the error manager's message. The size check runs once the header is
 * read, before any pixel storage is shaped.
 */
#include "motion/JpegDecoder.h"

#include "motion/JpegErrors.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace kv {

namespace {

// Owns a decompressor; the error manager must outlive it.
struct JpegDecompressor {
    JpegErrorManager errors;
    jpeg_decompress_struct info{};
    // Set only after jpeg_create_decompress, so the destructor never destroys a struct that was
    // never created.
    bool created = false;

    JpegDecompressor() = default;
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;
    ~JpegDecompressor() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

// Decodes into picture; false with decompressor.errors.message set when libjpeg fails.
// libjpeg leaves through longjmp, so nothing with a destructor lives in this function.
bool Decompress(JpegDecompressor& decompressor, const std::function<void(jpeg_decompress_struct&)>& setSource,
                const JpegSizeCheck& checkSize, Picture& picture) {
    jpeg_decompress_struct& info = decompressor.info;
    info.err = decompressor.errors.Install();
    // A libjpeg error longjmps back here with a nonzero value; this also covers a failure inside
    // jpeg_create_decompress, where created is still false.
    if (setjmp(decompressor.errors.jump)) return false;
    jpeg_create_decompress(&info);
    decompressor.created = true;
    setSource(info);
    jpeg_read_header(&info, TRUE);
    // The header has given the dimensions here, and Reshape has not yet allocated; the call's
    // result is not used.
    checkSize(info.image_width, info.image_height);
    // Asking for RGB output lets greyscale and YCbCr files decode to three components too.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) throw std::runtime_error("JPEG does not decode to three colour components");
    picture.Reshape(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height),
                    PixelFormat::Rgb24);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.Row(static_cast<int32_t>(info.output_scanline));
        // Each scanline is written straight into the picture's row, one row per call.
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// libjpeg gives red, green, blue; pictures hold blue, green, red.
void SwapRedAndBlue(Picture& picture) {
    for (int32_t y = 0; y < picture.Height(); ++y) {
        uint8_t* p = picture.Row(y);
        for (int32_t x = 0; x < picture.Width(); ++x, p += 3) std::swap(p[0], p[2]);
    }
}

Picture Decode(const std::function<void(jpeg_decompress_struct&)>& setSource, const JpegSizeCheck& checkSize) {
    JpegDecompressor decompressor;
    Picture picture;
    if (!Decompress(decompressor, setSource, checkSize, picture))
        throw std::runtime_error(std::string("bad JPEG: ") + decompressor.errors.message);
    SwapRedAndBlue(picture);
    return picture;
}

}  // namespace

Picture DecodeJpeg(std::span<const uint8_t> data, const JpegSizeCheck& checkSize) {
    // An empty span is refused before libjpeg sees it.
    if (data.empty()) throw std::runtime_error("bad JPEG: no data");
    return Decode(
        [&](jpeg_decompress_struct& info) {
            jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
        },
        checkSize);
}

Picture DecodeJpeg(std::FILE* file, const JpegSizeCheck& checkSize) {
    return Decode([&](jpeg_decompress_struct& info) { jpeg_stdio_src(&info, file); }, checkSize);
}

}  // namespace kv
