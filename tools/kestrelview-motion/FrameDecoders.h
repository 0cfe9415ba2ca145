#pragma once

#include "picture/Picture.h"

#include <cstdint>
#include <cstdio>

namespace kv {

// The PPM decoder behind ReadFrame (JPEG frames go to motion/JpegDecoder): reads from the
// start of an open file and throws std::runtime_error with a message that does not repeat the
// file name.
Picture DecodePpm(std::FILE* file, uint64_t fileSize);

// Throws unless width x height is a frame size the analyser accepts.
void CheckFrameSize(int64_t width, int64_t height);

// Rgb24 pictures hold blue, green, red; the files hold red, green, blue.
void SwapRedAndBlue(Picture& picture);

}  // namespace kv
