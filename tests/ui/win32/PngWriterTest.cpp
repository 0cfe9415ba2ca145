/*
 * Checks the Win32 PNG writer's CRC-32 and Adler-32 against known values, then writes a 200 x 120
 * RGB picture to a temporary file. The test walks the file's chunks and checks each chunk's CRC
 * and the header's size. It unpacks the stored zlib blocks and compares each row with the input. A
 * buffer whose size does not match the picture must throw.
 */
#include "ui/win32/PngWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace kv::ui::win32 {
namespace {

// Views the text's characters as bytes without copying them.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// PNG stores chunk lengths, header fields and CRCs most significant byte first.
uint32_t BigEndianAt(const std::vector<uint8_t>& bytes, std::size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           bytes[at + 3];
}

TEST(PngWriter, CheckSumsMatchTheirReferenceValues) {
    // 0xCBF43926 is the standard CRC-32 check value for "123456789".
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(Bytes("")), 0u);
    EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11E60398u);
    // Adler-32 starts with its sums at 1 and 0, so empty input gives 1.
    EXPECT_EQ(Adler32(Bytes("")), 1u);
    // 100000 * 255 = 25500000, far past the modulus 65521, so the reduction is exercised.
    std::vector<uint8_t> ones(100000, 0xFF);  // enough for the modulus to matter
    EXPECT_EQ(Adler32(ones), 0x149A302Cu);
}

// A picture over 65535 bytes needs several stored blocks; every chunk's CRC must hold.
TEST(PngWriter, WritesChunksWithValidCrcsAndStoredBlocks) {
    const int32_t width = 200, height = 120;
    // 200 * 120 * 3 = 72000 bytes, more than one stored block's 65535.
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "kv-png-writer-test.png";
    WritePng(path, width, height, rgb);
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(file), {}};
    file.close();
    std::filesystem::remove(path);

    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(png.data()) + 1, 3), "PNG");
    std::vector<std::string> types;
    std::vector<uint8_t> zlib;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC: 12 + length bytes.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = BigEndianAt(png, at);
        ASSERT_LE(at + 12 + length, png.size());
        const std::span<const uint8_t> typeAndData(png.data() + at + 4, length + 4);
        // The CRC covers type and data but not the length.
        EXPECT_EQ(Crc32(typeAndData), BigEndianAt(png, at + 8 + length));
        types.emplace_back(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        if (types.back() == "IHDR") {
            EXPECT_EQ(BigEndianAt(png, at + 8), 200u);
            EXPECT_EQ(BigEndianAt(png, at + 12), 120u);
        }
        if (types.back() == "IDAT") zlib.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 8), png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    // Unpack the stored blocks and compare with the rows behind their filter bytes.
    std::vector<uint8_t> raw;
    // Skips the two-byte zlib header.
    std::size_t at = 2;
    for (bool last = false; !last;) {
        ASSERT_LT(at + 5, zlib.size());
        // A stored block starts with a byte whose bit 0 marks the last block, then LEN and its
        // complement NLEN, both little-endian.
        last = zlib[at] & 1;
        const std::size_t length = zlib[at + 1] | (zlib[at + 2] << 8);
        EXPECT_EQ(length ^ 0xFFFF, static_cast<std::size_t>(zlib[at + 3] | (zlib[at + 4] << 8)));
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
        at += 5 + length;
    }
    // Each row is one filter byte plus 600 pixel bytes: 120 * 601 = 72120.
    ASSERT_EQ(raw.size(), static_cast<std::size_t>(height) * (width * 3 + 1));
    // The Adler-32 of the unpacked data follows the last block, big-endian.
    EXPECT_EQ(BigEndianAt(zlib, at), Adler32(raw));
    for (int32_t y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * (width * 3 + 1);
        // Filter byte 0 means the row is stored unfiltered.
        ASSERT_EQ(raw[row], 0);
        ASSERT_TRUE(std::equal(rgb.begin() + y * width * 3, rgb.begin() + (y + 1) * width * 3, raw.begin() + static_cast<std::ptrdiff_t>(row + 1)));
    }
}

TEST(PngWriter, RejectsAMismatchedBuffer) {
    // A 2 x 2 RGB picture needs 12 bytes, not 10.
    std::vector<uint8_t> rgb(10);
    EXPECT_THROW(WritePng("never.png", 2, 2, rgb), std::runtime_error);
}

}  // namespace
}  // namespace kv::ui::win32
