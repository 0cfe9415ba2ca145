/*
 * Writes RGB images as PNG files without a compression library. WritePng checks the size, writes
 * the signature and an IHDR chunk, and turns the pixels into filtered rows. It wraps those rows in
 * a zlib stream of stored blocks and closes with IEND. WriteChunk frames each chunk with its
 * length and a CRC-32; StoredZlib appends an Adler-32 of the raw rows.
 */
#include "ui/win32/PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv::ui::win32 {

namespace {

// Table for byte-at-a-time CRC-32: entry n is the result of running the eight single-bit steps on
// n, so Crc32 can do one lookup per byte.
std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void WriteChunk(std::ofstream& file, const char type[4], const std::vector<uint8_t>& data) {
    std::vector<uint8_t> chunk;
    PutBigEndian(chunk, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the 4-byte length, hence the subspan from
    // offset 4.
    PutBigEndian(chunk, Crc32(std::span(chunk).subspan(4)));
    file.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
}

// A zlib stream of "stored" deflate blocks (at most 65535 bytes each).
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out{0x78, 0x01};
    std::size_t offset = 0;
    // A do-while, so that empty input still yields one final block of length 0.
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - offset, 65535);
        const bool last = offset + length == raw.size();
        // Each block starts with 1 for the final block or 0 otherwise, then the length and its
        // ones' complement, low byte first. For example, 70000 bytes become a 65535-byte block
        // followed by a final 4465-byte block.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(length));
        out.push_back(static_cast<uint8_t>(length >> 8));
        out.push_back(static_cast<uint8_t>(~length));
        out.push_back(static_cast<uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> data, uint32_t crc) {
    static const std::array<uint32_t, 256> table = CrcTable();
    // Inverting on entry and on exit lets calls chain: Crc32(b, Crc32(a)) equals the CRC of a
    // followed by b.
    crc = ~crc;
    for (uint8_t byte : data) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(std::span<const uint8_t> data) {
    constexpr uint32_t Modulus = 65521;
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        // Reducing after every byte keeps both sums below 65521, so neither can overflow.
        a = (a + byte) % Modulus;
        b = (b + a) % Modulus;
    }
    return (b << 16) | a;
}

void WritePng(const std::filesystem::path& path, int32_t width, int32_t height, std::span<const uint8_t> rgb) {
    // The byte count must match exactly: a 2×2 image needs 12 bytes.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3)
        throw std::runtime_error("A PNG needs a positive size and three bytes per pixel");
    std::ofstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Could not create " + path.string());
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.write(reinterpret_cast<const char*>(signature), sizeof signature);

    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    WriteChunk(file, "IHDR", header);

    // Each row becomes a 0 filter byte followed by its width×3 pixel bytes, so a 2-pixel-wide row
    // takes 7 bytes in raw.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        const auto row = rgb.subspan(static_cast<std::size_t>(y) * rowBytes, rowBytes);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    WriteChunk(file, "IDAT", StoredZlib(raw));
    WriteChunk(file, "IEND", {});
    // Flushing here turns a failed write into an exception, instead of losing the error when the
    // stream closes.
    if (!file.flush()) throw std::runtime_error("Could not write " + path.string());
}

}  // namespace kv::ui::win32
