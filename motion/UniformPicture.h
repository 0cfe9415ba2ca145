#pragma once

#include "picture/Picture.h"

#include <cstdint>

namespace kv {

// The largest spread of a channel over the samples that still counts as one colour: a live
// view that stopped, or a camera gone to sleep, shows a flat picture; any scene has more noise.
inline constexpr int UniformSpread = 2;

// True when the picture shows one colour (black, say) throughout: a grid of samples inside a
// margin of 1/16 of each side (the picture window's own frame may differ) spreads by at most
// UniformSpread in every channel. An empty picture counts as uniform.
bool PictureIsUniform(const Picture& picture);

}  // namespace kv
