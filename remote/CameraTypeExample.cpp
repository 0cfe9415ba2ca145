#include "remote/CameraTypeExample.h"

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include <jpeglib.h>

namespace kv {

namespace {

// libjpeg reports an error through a handler that must not return: this one keeps the text
// and jumps back to the decoder. Warnings (damaged data) count as errors.
struct ErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

void OnError(j_common_ptr info) {
    auto* exit = reinterpret_cast<ErrorExit*>(info->err);
    info->err->format_message(info, exit->message);
    std::longjmp(exit->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
    if (level < 0) OnError(info);
}

struct Decompressor {
    ErrorExit errors;
    jpeg_decompress_struct info{};
    bool created = false;
    Decompressor() = default;
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
    ~Decompressor() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

// libjpeg leaves through longjmp, so nothing with a destructor is made in here.
bool Decompress(Decompressor& d, std::span<const uint8_t> jpeg, Picture& picture) {
    jpeg_decompress_struct& info = d.info;
    info.err = jpeg_std_error(&d.errors.manager);
    d.errors.manager.error_exit = OnError;
    d.errors.manager.emit_message = OnMessage;
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&info);
    d.created = true;
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width > 4096 || info.output_height > 4096) return false;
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

Picture DecodeJpegInMemory(std::span<const uint8_t> jpeg) {
    if (jpeg.empty()) throw std::runtime_error("Empty JPEG data");
    Decompressor decompressor;
    Picture picture;
    if (!Decompress(decompressor, jpeg, picture)) {
        const std::string reason = decompressor.errors.message[0] ? decompressor.errors.message : "unsupported picture";
        throw std::runtime_error("Bad JPEG data: " + reason);
    }
    // libjpeg gives red, green, blue; pictures hold blue, green, red.
    for (int32_t y = 0; y < picture.Height(); ++y) {
        uint8_t* p = picture.Row(y);
        for (int32_t x = 0; x < picture.Width(); ++x, p += 3) std::swap(p[0], p[2]);
    }
    return picture;
}

Picture CameraTypeExamplePicture() { return DecodeJpegInMemory(CameraTypeExampleJpeg()); }

}  // namespace kv
