// The JPEG decoder on any bytes, with the analyser's size limits: a picture or
// std::runtime_error, and memory only for what the file holds (libFuzzer's memory limit).
// The same bytes as a RAW file: the embedded preview found lies within them, and it and the
// bytes themselves decode small for a thumbnail or throw std::runtime_error.
#include "picture/EmbeddedPreview.h"
#include "picture/JpegDecoder.h"
#include "tools/kestrelview-motion/FrameDecoders.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <stdexcept>

namespace {

void CheckSize(uint32_t width, uint32_t height) {
    kv::CheckFrameSize(width, height);
}

void DecodeSmall(std::span<const uint8_t> jpeg) {
    try {
        const kv::Picture thumbnail = kv::DecodeJpegScaled(jpeg, {64, 48}, CheckSize);
        if (thumbnail.Width() > 64 || thumbnail.Height() > 48) std::abort();
    } catch (const std::runtime_error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    try {
        kv::DecodeJpeg(bytes, CheckSize);
    } catch (const std::runtime_error&) {
    }
    DecodeSmall(bytes);
    if (const std::optional<kv::EmbeddedJpeg> preview = kv::FindLargestEmbeddedJpeg(bytes)) {
        if (preview->offset + preview->size > size || preview->size < 4) std::abort();
        DecodeSmall(bytes.subspan(preview->offset, preview->size));
    }
    return 0;
}
