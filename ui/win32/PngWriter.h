#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace kv::ui::win32 {

// Check sums of the PNG format: the chunks' CRC-32 and the zlib stream's Adler-32.
uint32_t Crc32(std::span<const uint8_t> data, uint32_t crc = 0);
uint32_t Adler32(std::span<const uint8_t> data);

// Writes 8-bit RGB pixels (rows top-down, packed) as a PNG file whose image data is
// stored uncompressed. Throws std::runtime_error when the file cannot be written.
void WritePng(const std::filesystem::path& path, int32_t width, int32_t height, std::span<const uint8_t> rgb);

}  // namespace kv::ui::win32
