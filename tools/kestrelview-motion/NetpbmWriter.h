#pragma once

#include "picture/Picture.h"

#include <string>

namespace kv {

// Writes a picture's grey values as a binary PGM (P5). Throws std::runtime_error naming
// the file when it cannot be written.
void WritePgm(const Picture& picture, const std::string& utf8Path);

// Writes an Rgb24 picture as a binary PPM (P6). Throws like WritePgm.
void WritePpm(const Picture& picture, const std::string& utf8Path);

}  // namespace kv
