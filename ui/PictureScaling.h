#pragma once

#include "picture/Picture.h"
#include "ui/Geometry.h"

#include <cstdint>
#include <vector>

namespace kv::ui {

// The largest rectangle with the picture's aspect ratio that fits the box, centred in it.
Rect FitRect(Size picture, Size box);

// Scales a picture to width x height pixels of 32-bit blue-green-red-unused, rows top-down,
// averaging the source pixels each target pixel covers (plain sampling when enlarging).
// Reuses the storage of `out`.
void ScaleToBgra(const Picture& picture, int32_t width, int32_t height, std::vector<uint32_t>& out);

}  // namespace kv::ui
