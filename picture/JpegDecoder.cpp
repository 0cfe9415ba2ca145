#include "picture/JpegDecoder.h"

#include "picture/JpegErrors.h"
#include "picture/PictureFileReading.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

namespace kv {

namespace {

// Scans beyond this make a file refused: each scan of a progressive JPEG passes over the
// whole picture, so a small file of many empty scans would cost far more than its size.
constexpr int MaxScans = 1000;
// libjpeg's whole-picture buffers (progressive and multi-scan files) get this much plus a
// share per byte of the file: with Huffman coding every 8x8 block of every component
// takes at least one bit, and a block's coefficients take 128 bytes.
constexpr long BaseBufferBytes = 16L << 20;
constexpr long BufferBytesPerFileByte = 1024;
// Rows the picture first makes room for; it then doubles as rows arrive, so that a header
// claiming a huge picture costs memory only for the rows the file really holds.
constexpr int32_t FirstRows = 16;

// Owns a decompressor; the error manager must outlive it.
struct JpegDecompressor {
    JpegErrorManager errors;
    jpeg_progress_mgr progress{};
    jpeg_decompress_struct info{};
    bool created = false;

    JpegDecompressor() = default;
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;
    ~JpegDecompressor() {
        if (created) jpeg_destroy_decompress(&info);
    }
};

void LimitScans(j_common_ptr common) {
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number <= MaxScans) return;
    auto* errors = reinterpret_cast<JpegErrorManager*>(common->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans", MaxScans);
    std::longjmp(errors->jump, 1);
}

long BufferLimit(std::size_t sourceBytes) {
    const auto perByte = static_cast<unsigned long long>(sourceBytes) * BufferBytesPerFileByte;
    return static_cast<long>(std::min<unsigned long long>(perByte, LONG_MAX - BaseBufferBytes) + BaseBufferBytes);
}

// Makes room for the row libjpeg delivers next.
void GrowForRow(Picture& picture, int32_t row, int32_t totalRows) {
    if (row < picture.Height()) return;
    const int32_t doubled = picture.Height() > totalRows / 2 ? totalRows : picture.Height() * 2;
    picture.Reshape(picture.Width(), std::min(totalRows, std::max(FirstRows, doubled)));
}

// Decodes into picture, at full size or, when box is not empty, at the DCT scale for it;
// false with decompressor.errors.message set when libjpeg fails.
// libjpeg leaves through longjmp, so nothing with a destructor lives in this function.
bool Decompress(JpegDecompressor& decompressor, const std::function<void(jpeg_decompress_struct&)>& setSource,
                std::size_t sourceBytes, const JpegSizeCheck& checkSize, PixelSize box, Picture& picture) {
    jpeg_decompress_struct& info = decompressor.info;
    info.err = decompressor.errors.Install();
    if (setjmp(decompressor.errors.jump)) return false;
    jpeg_create_decompress(&info);
    decompressor.created = true;
    info.mem->max_memory_to_use = BufferLimit(sourceBytes);
    decompressor.progress.progress_monitor = LimitScans;
    info.progress = &decompressor.progress;
    setSource(info);
    jpeg_read_header(&info, TRUE);
    checkSize(info.image_width, info.image_height);
    if (box.width > 0 && box.height > 0) {
        info.scale_num = static_cast<unsigned int>(JpegScaleEighths(info.image_width, info.image_height, box));
        info.scale_denom = 8;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) throw std::runtime_error("JPEG does not decode to three colour components");
    const auto height = static_cast<int32_t>(info.output_height);
    picture.Reshape(static_cast<int32_t>(info.output_width), 0, PixelFormat::Rgb24);
    while (info.output_scanline < info.output_height) {
        const auto y = static_cast<int32_t>(info.output_scanline);
        GrowForRow(picture, y, height);
        JSAMPROW row = picture.Row(y);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// The bytes from the file's position to its end (as many as can be counted when it cannot seek).
std::size_t RemainingBytes(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return SIZE_MAX / BufferBytesPerFileByte;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end > here ? static_cast<std::size_t>(end - here) : 0;
}

// libjpeg gives red, green, blue; pictures hold blue, green, red.
void SwapRedAndBlue(Picture& picture) {
    for (int32_t y = 0; y < picture.Height(); ++y) {
        uint8_t* p = picture.Row(y);
        for (int32_t x = 0; x < picture.Width(); ++x, p += 3) std::swap(p[0], p[2]);
    }
}

Picture Decode(const std::function<void(jpeg_decompress_struct&)>& setSource, std::size_t sourceBytes,
               const JpegSizeCheck& checkSize, PixelSize box = {}) {
    JpegDecompressor decompressor;
    Picture picture;
    if (!Decompress(decompressor, setSource, sourceBytes, checkSize, box, picture))
        throw std::runtime_error(std::string("bad JPEG: ") + decompressor.errors.message);
    SwapRedAndBlue(picture);
    return picture;
}

void SetMemorySource(jpeg_decompress_struct& info, std::span<const uint8_t> data) {
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
}

// libjpeg's scaled output size: the side times eighths / 8, rounded up.
int64_t ScaledSide(uint32_t side, int eighths) { return (int64_t{side} * eighths + 7) / 8; }

}  // namespace

int JpegScaleEighths(uint32_t width, uint32_t height, PixelSize box) {
    if (width == 0 || height == 0) return 8;
    const PixelSize needed = FitInBox({static_cast<int32_t>(std::min<uint32_t>(width, INT32_MAX)),
                                       static_cast<int32_t>(std::min<uint32_t>(height, INT32_MAX))},
                                      box);
    for (int eighths = 1; eighths < 8; ++eighths)
        if (ScaledSide(width, eighths) >= needed.width && ScaledSide(height, eighths) >= needed.height) return eighths;
    return 8;
}

Picture DecodeJpeg(std::span<const uint8_t> data, const JpegSizeCheck& checkSize) {
    if (data.empty()) throw std::runtime_error("bad JPEG: no data");
    return Decode(
        [&](jpeg_decompress_struct& info) { SetMemorySource(info, data); }, data.size(), checkSize);
}

Picture DecodeJpeg(std::FILE* file, const JpegSizeCheck& checkSize) {
    return Decode([&](jpeg_decompress_struct& info) { jpeg_stdio_src(&info, file); }, RemainingBytes(file), checkSize);
}

Picture DecodeJpegScaled(std::span<const uint8_t> data, PixelSize box, const JpegSizeCheck& checkSize) {
    if (data.empty()) throw std::runtime_error("bad JPEG: no data");
    if (box.width <= 0 || box.height <= 0) throw std::invalid_argument("empty box for a scaled JPEG");
    return ReduceToFit(
        Decode([&](jpeg_decompress_struct& info) { SetMemorySource(info, data); }, data.size(), checkSize, box), box);
}

Picture DecodeJpegScaled(const std::string& utf8Path, PixelSize box, const JpegSizeCheck& checkSize) {
    if (box.width <= 0 || box.height <= 0) throw std::invalid_argument("empty box for a scaled JPEG");
    const FileHandle file = OpenForReading(utf8Path);
    try {
        FILE* const source = file.get();
        return ReduceToFit(Decode([&](jpeg_decompress_struct& info) { jpeg_stdio_src(&info, source); },
                                  RemainingBytes(source), checkSize, box),
                           box);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(utf8Path + ": " + error.what());
    }
}

}  // namespace kv
