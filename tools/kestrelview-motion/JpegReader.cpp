/*
 * Decodes a JPEG from an open file with libjpeg into an Rgb24 picture. DecodeJpeg owns the
 * decompressor and runs Decompress, whose setjmp catches libjpeg's error exits and returns false.
 * DecodeJpeg then turns that message into an exception, or converts libjpeg's red, green, blue
 * output into Rgb24 order.
 */
#include "tools/kestrelview-motion/FrameDecoders.h"
#include "tools/kestrelview-motion/JpegErrors.h"

#include <stdexcept>
#include <string>

namespace kv {

namespace {

// Owns a decompressor; the error manager must outlive it.
struct JpegDecompressor {
    JpegErrorManager errors;
    jpeg_decompress_struct info{};
    // Set only once jpeg_create_decompress has returned, so the destructor never destroys a
    // decompressor that was not created.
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
bool Decompress(JpegDecompressor& decompressor, std::FILE* file, Picture& picture) {
    jpeg_decompress_struct& info = decompressor.info;
    info.err = decompressor.errors.Install();
    // The jump target must be set before the first libjpeg call; a later libjpeg error returns
    // here with a nonzero value, and the function gives false.
    if (setjmp(decompressor.errors.jump)) return false;
    jpeg_create_decompress(&info);
    decompressor.created = true;
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    CheckFrameSize(info.image_width, info.image_height);
    // Asking for RGB makes libjpeg expand a greyscale JPEG to three equal components.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) throw std::runtime_error("JPEG does not decode to three colour components");
    picture.Reshape(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height),
                    PixelFormat::Rgb24);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.Row(static_cast<int32_t>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

Picture DecodeJpeg(std::FILE* file) {
    JpegDecompressor decompressor;
    Picture picture;
    if (!Decompress(decompressor, file, picture))
        throw std::runtime_error(std::string("bad JPEG: ") + decompressor.errors.message);
    SwapRedAndBlue(picture);
    return picture;
}

}  // namespace kv
