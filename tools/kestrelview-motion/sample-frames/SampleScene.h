#pragma once

#include "picture/Picture.h"

#include <cstdint>

namespace kv {

// A recorded-looking scene for trying the analyser: a textured garden with sensor noise,
// still for three frames, then a bird flying through from left to right and gone again.
inline constexpr int32_t SampleFrameWidth = 120;
inline constexpr int32_t SampleFrameHeight = 80;
inline constexpr int SampleFrameCount = 8;

// Frame index (0..SampleFrameCount-1) of the scene as an Rgb24 picture; the same index
// always gives the same picture.
Picture RenderSampleFrame(int index);

}  // namespace kv
