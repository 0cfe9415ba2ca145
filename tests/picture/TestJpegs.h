#pragma once

#include "platform/FilePath.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <functional>
#include <string>
#include <vector>

namespace kv::test {

struct Rgb {
    uint8_t r, g, b;
};

// A JPEG whose rows fill(y, row) writes as RGB bytes.
inline std::vector<uint8_t> EncodeJpegRows(int width, int height, int quality, bool progressive,
                                           const std::function<void(int y, uint8_t* row)>& fill) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        fill(static_cast<int>(info.next_scanline), row.data());
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> jpeg(buffer, buffer + size);
    std::free(buffer);
    return jpeg;
}

// A JPEG of one colour, or with gradient a picture whose red rises along x and green along y.
inline std::vector<uint8_t> EncodeJpeg(int width, int height, Rgb colour, bool gradient = false,
                                       bool progressive = false) {
    return EncodeJpegRows(width, height, 95, progressive, [&](int y, uint8_t* row) {
        for (int x = 0; x < width; ++x) {
            row[3 * x] = gradient ? static_cast<uint8_t>(x * 255 / std::max(1, width - 1)) : colour.r;
            row[3 * x + 1] = gradient ? static_cast<uint8_t>(y * 255 / std::max(1, height - 1)) : colour.g;
            row[3 * x + 2] = colour.b;
        }
    });
}

// path is UTF-8, on Windows too: there a narrow name would be read in the ANSI code page, which
// need not hold every character.
inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
#ifdef _WIN32
    std::FILE* file = _wfopen(platform::PathFromUtf8(path).c_str(), L"wb");
#else
    std::FILE* file = std::fopen(path.c_str(), "wb");
#endif
    if (!file) throw std::runtime_error("cannot write " + path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) throw std::runtime_error("cannot write " + path);
}

}  // namespace kv::test
