/*
 * Test helpers for files and pictures. They read a file whole, split a JPEG into its marker
 * segments up to the scan, decode a JPEG through libjpeg into a Picture, measure the largest byte
 * difference between two pictures, and draw a repeatable sample picture from a seed. Decoding
 * reports libjpeg errors by jumping out of the library with setjmp and longjmp, then turning the
 * failure into an exception that carries libjpeg's own message.
 */
#include "tests/saving/JpegInspection.h"

#include "platform/FilePath.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <cstdio>
#include <jpeglib.h>

namespace kv::testing_support {

// Opened in binary mode so no bytes are translated. A file that cannot be opened throws, rather
// than giving an empty vector.
std::vector<uint8_t> ReadWholeFile(const std::string& utf8Path) {
    std::ifstream in(platform::PathFromUtf8(utf8Path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + utf8Path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<JpegSegment> JpegSegments(const std::vector<uint8_t>& file) {
    std::vector<JpegSegment> segments;
    // A JPEG must start with the start-of-image marker. It is recorded as a segment with no
    // payload so that the list begins where the file does.
    if (file.size() < 2 || file[0] != 0xFF || file[1] != 0xD8) throw std::runtime_error("no JPEG start");
    segments.push_back({0xD8, {}});
    std::size_t at = 2;
    // Each pass needs four bytes: the marker pair and the two-byte length.
    while (at + 4 <= file.size()) {
        if (file[at] != 0xFF) throw std::runtime_error("no marker where one belongs");
        const uint8_t marker = file[at + 1];
        // The length is big-endian and counts its own two bytes. So with at = 2 and length 16, the
        // payload is bytes 6 to 17 and the next marker is at 20.
        const std::size_t length = (std::size_t{file[at + 2]} << 8) | file[at + 3];
        // A length below 2 would make the payload's end come before its start.
        if (length < 2 || at + 2 + length > file.size()) throw std::runtime_error("segment runs past the end");
        segments.push_back({marker, std::vector<uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                                         file.begin() + static_cast<std::ptrdiff_t>(at + 2 + length))});
        if (marker == 0xDA) break;  // start of scan: entropy-coded data follows
        at += 2 + length;
    }
    return segments;
}

namespace {

// manager must stay the first member. libjpeg only holds a pointer to it, and OnError casts that
// pointer back to the whole Errors.
struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Formats libjpeg's message into the buffer and jumps back to the setjmp in Decode. Returning to
// libjpeg instead would not be allowed, as its error_exit must not return.
[[noreturn]] void OnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<Errors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Returns false once libjpeg reports an error, with the text in errors.message. On success,
// picture takes the JPEG's size.
bool Decode(const std::vector<uint8_t>& file, Picture& picture, Errors& errors) {
    jpeg_decompress_struct info;
    // The error manager is set before creation, so errors raised inside jpeg_create_decompress
    // also reach OnError.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnError;
    // A longjmp from OnError comes back here with a nonzero value. The decompressor is freed
    // before returning false.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    // Asks for three bytes per pixel in B, G, R order, written straight into the picture's rows
    // with no conversion pass.
    info.out_color_space = JCS_EXT_BGR;
    // Uses the accurate integer inverse DCT, so the decoded bytes do not depend on a faster,
    // approximate method.
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    picture.Reshape(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height),
                    PixelFormat::Rgb24);
    // Reads one scanline at a time, straight into the picture's row at libjpeg's current output
    // line.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.Row(static_cast<int32_t>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

// Turns a decode failure into a runtime_error carrying libjpeg's formatted message.
Picture DecodeJpeg(const std::vector<uint8_t>& file) {
    Picture picture;
    Errors errors{};
    if (!Decode(file, picture, errors)) throw std::runtime_error(errors.message);
    return picture;
}

int MaxByteDifference(const Picture& a, const Picture& b) {
    // 256 is more than any two bytes can differ by. So pictures of different size or format fail
    // every tolerance a test can give.
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Format() != b.Format()) return 256;
    int worst = 0;
    // Compares every byte of the buffers, as signed ints so the difference cannot wrap.
    for (std::size_t i = 0; i < a.SizeBytes(); ++i) worst = std::max(worst, std::abs(a.Data()[i] - b.Data()[i]));
    return worst;
}

// The same seed always gives the same picture, because the generator is a seeded mt19937.
Picture SamplePicture(int32_t width, int32_t height, uint32_t seed) {
    Picture picture(width, height, PixelFormat::Rgb24);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = picture.Row(y);
        for (int32_t x = 0; x < width; ++x) {
            // The noise ranges from -4 to 4. It is added to the first two bytes and subtracted
            // from the third.
            const int noise = static_cast<int>(random() % 9) - 4;
            // The picture is split into cells 40 wide and 30 high. Cells where the column plus the
            // row is divisible by 3 get a middle byte near 200, the others near 60. For example,
            // cell (1,2) gives 3, which is a box.
            const bool box = (x / 40 + y / 30) % 3 == 0;
            // The first byte ramps with x and the third with y, both from 0 toward 255. max(width,
            // 1) avoids dividing by zero for an empty picture.
            row[3 * x] = static_cast<uint8_t>(std::clamp(x * 255 / std::max(width, 1) + noise, 0, 255));
            row[3 * x + 1] = static_cast<uint8_t>(std::clamp((box ? 200 : 60) + noise, 0, 255));
            row[3 * x + 2] = static_cast<uint8_t>(std::clamp(y * 255 / std::max(height, 1) - noise, 0, 255));
        }
    }
    return picture;
}

}  // namespace kv::testing_support
