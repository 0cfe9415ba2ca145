#pragma once

#include "picture/Picture.h"

#include <string>

namespace kv {

// Writes a JPEG: colour from an Rgb24 picture, greyscale from a Grey8 one.
// Throws std::runtime_error naming the file when it cannot be written.
void WriteJpeg(const Picture& picture, const std::string& utf8Path, int quality);

}  // namespace kv
