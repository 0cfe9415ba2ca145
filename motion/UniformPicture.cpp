/*
 * Tells a flat picture from a real scene by sampling a 64 by 48 grid inside a margin of 1/16 of
 * each side. It keeps each channel's lowest and highest value: three channels for Rgb24, one
 * otherwise. It stops at the first channel whose spread exceeds UniformSpread.
 */
#include "motion/UniformPicture.h"

#include <algorithm>
#include <array>

namespace kv {
namespace {

constexpr int32_t SamplesAcross = 64;
constexpr int32_t SamplesDown = 48;

// The sample positions along a side: evenly spread over the inner part, ends included.
int32_t SampleAt(int32_t index, int32_t samples, int32_t length) {
    const int32_t margin = length / 16;
    const int32_t inner = length - 2 * margin;
    // For length 640 the margin is 40 and inner 560, so index 0 gives 40 and index 63 gives 40 +
    // 559 = 599, the last pixel before the far margin; the 64-bit product keeps large sides from
    // overflowing.
    return margin + static_cast<int32_t>(static_cast<int64_t>(inner - 1) * index / (samples - 1));
}

}  // namespace

bool PictureIsUniform(const Picture& picture) {
    if (picture.Empty()) return true;
    const int channels = picture.Format() == PixelFormat::Rgb24 ? 3 : 1;
    std::array<uint8_t, 3> low{255, 255, 255}, high{0, 0, 0};
    for (int32_t j = 0; j < SamplesDown; ++j) {
        const uint8_t* row = picture.Row(SampleAt(j, SamplesDown, picture.Height()));
        for (int32_t i = 0; i < SamplesAcross; ++i) {
            const uint8_t* pixel = row + channels * SampleAt(i, SamplesAcross, picture.Width());
            for (int c = 0; c < channels; ++c) {
                low[c] = std::min(low[c], pixel[c]);
                high[c] = std::max(high[c], pixel[c]);
                if (high[c] - low[c] > UniformSpread) return false;
            }
        }
    }
    return true;
}

}  // namespace kv
