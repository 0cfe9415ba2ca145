#pragma once

#include "picture/Picture.h"

#include <cstdint>
#include <string>

namespace kv {

// Frames larger than this are refused before any pixel memory is allocated.
inline constexpr int64_t MaxFrameSide = 16384;
inline constexpr int64_t MaxFramePixels = int64_t{1} << 26;

// Reads a JPEG or a binary PPM (told apart by their first bytes) into an Rgb24 picture;
// a greyscale JPEG becomes a grey Rgb24 picture. Throws std::runtime_error starting with
// the file name and saying what is wrong.
Picture ReadFrame(const std::string& utf8Path);

}  // namespace kv
