// The JPEG decoder on any bytes, with the analyser's size limits: a picture or
// std::runtime_error, and memory only for what the file holds (libFuzzer's memory limit).
#include "picture/JpegDecoder.h"
#include "tools/kestrelview-motion/FrameDecoders.h"

#include <cstdint>
#include <span>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        kv::DecodeJpeg(std::span<const uint8_t>(data, size),
                       [](uint32_t width, uint32_t height) { kv::CheckFrameSize(width, height); });
    } catch (const std::runtime_error&) {
    }
    return 0;
}
