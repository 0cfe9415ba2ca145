#pragma once

#include "picture/BoxReduction.h"
#include "picture/Picture.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>

namespace kv {

// Called with a JPEG's size once its header is read, before any pixel memory is taken; throws
// to refuse the picture.
using JpegSizeCheck = std::function<void(uint32_t width, uint32_t height)>;

// Decodes a JPEG, from memory or from the current position of an open file, into an Rgb24
// picture (bytes blue, green, red). Damaged data, libjpeg's warnings included, and pictures
// that do not decode to three colour components throw std::runtime_error with the reason.
Picture DecodeJpeg(std::span<const uint8_t> data, const JpegSizeCheck& checkSize);
Picture DecodeJpeg(std::FILE* file, const JpegSizeCheck& checkSize);

// Decodes a JPEG small, to fit box with its aspect ratio kept (FitInBox): libjpeg's DCT scaling
// decodes it at the smallest eighth that still covers that size (a 6000x4000 picture for a
// 160x107 box at 1/8, 750x500), which a box average then reduces. Errors as DecodeJpeg; a file
// that cannot be opened throws std::runtime_error too, and every error names the file. checkSize
// sees the JPEG's full size. An empty box throws std::invalid_argument.
Picture DecodeJpegScaled(std::span<const uint8_t> data, PixelSize box, const JpegSizeCheck& checkSize);
Picture DecodeJpegScaled(const std::string& utf8Path, PixelSize box, const JpegSizeCheck& checkSize);

// The scale, in eighths (1 to 8), DecodeJpegScaled decodes a width x height JPEG at for box.
int JpegScaleEighths(uint32_t width, uint32_t height, PixelSize box);

}  // namespace kv
