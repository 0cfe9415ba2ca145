/*
 * Decodes JPEG data held in memory, throwing for a picture wider or taller than 4096 pixels, and
 * so decodes the built-in example.
 */
#include "dialogs/CameraTypeExample.h"

#include "picture/JpegDecoder.h"

#include <stdexcept>

namespace kv {

Picture DecodeJpegInMemory(std::span<const uint8_t> jpeg) {
    constexpr uint32_t MaxSide = 4096;
    return DecodeJpeg(jpeg, [](uint32_t width, uint32_t height) {
        if (width > MaxSide || height > MaxSide) throw std::runtime_error("bad JPEG: picture too large");
    });
}

Picture CameraTypeExamplePicture() { return DecodeJpegInMemory(CameraTypeExampleJpeg()); }

}  // namespace kv
