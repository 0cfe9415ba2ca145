#include "saving/LiveViewJpeg.h"

#include "picture/JpegErrors.h"

namespace kv {
namespace {

// Only plain data lives in this frame, so the jump back skips no destructor.
bool Compress(const Picture& picture, std::FILE* file, JpegErrorManager& errors) {
    jpeg_compress_struct info;
    info.err = errors.Install();
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);

    info.image_width = static_cast<JDIMENSION>(picture.Width());
    info.image_height = static_cast<JDIMENSION>(picture.Height());
    info.input_components = 3;
    // The picture holds blue, green, red bytes; libjpeg-turbo reads them in that order and
    // stores the colours as R, G, B components without a YCbCr conversion.
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_RGB);  // Adobe marker, no JFIF header, 1x1 sampling
    jpeg_set_quality(&info, 100, TRUE);
    info.dct_method = JDCT_ISLOW;
    info.smoothing_factor = 0;
    info.optimize_coding = FALSE;
    info.write_JFIF_header = FALSE;
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }

    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.Row(static_cast<int32_t>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::string WriteLiveViewJpeg(const Picture& picture, std::FILE* file) {
    if (picture.Format() != PixelFormat::Rgb24 || picture.Empty()) return "no colour picture to write";
    JpegErrorManager errors;
    if (!Compress(picture, file, errors)) return errors.message;
    return {};
}

std::string WriteLiveViewJpegFile(FileHandle file, const std::string& path, const Picture& picture) {
    std::string reason = WriteLiveViewJpeg(picture, file.get());
    if (reason.empty() && std::ferror(file.get()) != 0) reason = "write error";
    const bool closed = std::fclose(file.release()) == 0;
    if (reason.empty() && !closed) reason = "write error";
    if (!reason.empty()) RemoveFile(path);
    return reason;
}

}  // namespace kv
