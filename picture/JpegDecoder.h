#pragma once

#include "picture/Picture.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>

namespace kv {

// Called with a JPEG's size once its header is read, before any pixel memory is taken; throws
// to refuse the picture.
using JpegSizeCheck = std::function<void(uint32_t width, uint32_t height)>;

// Decodes a JPEG, from memory or from the current position of an open file, into an Rgb24
// picture (bytes blue, green, red). Damaged data, libjpeg's warnings included, and pictures
// that do not decode to three colour components throw std::runtime_error with the reason.
Picture DecodeJpeg(std::span<const uint8_t> data, const JpegSizeCheck& checkSize);
Picture DecodeJpeg(std::FILE* file, const JpegSizeCheck& checkSize);

}  // namespace kv
