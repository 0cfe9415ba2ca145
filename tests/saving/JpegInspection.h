#pragma once

#include "picture/Picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::testing_support {

std::vector<uint8_t> ReadWholeFile(const std::string& utf8Path);

// The markers of a JPEG up to its first scan, in file order, as their second byte
// (0xD8 SOI, 0xEE APP14, 0xC0 SOF0, ...); each with its segment's payload.
struct JpegSegment {
    uint8_t marker = 0;
    std::vector<uint8_t> payload;
};
std::vector<JpegSegment> JpegSegments(const std::vector<uint8_t>& file);

// Decodes to an Rgb24 picture (blue, green, red bytes); throws std::runtime_error when broken.
Picture DecodeJpeg(const std::vector<uint8_t>& file);

// The largest difference of one byte between two pictures of the same size and format.
int MaxByteDifference(const Picture& a, const Picture& b);

// A picture with gradients, edges and noise, as a live view might look.
Picture SamplePicture(int32_t width, int32_t height, uint32_t seed = 1);

}  // namespace kv::testing_support
