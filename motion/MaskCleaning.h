#pragma once

#include "picture/Picture.h"

namespace kv {

// A 3x3 opening of a 0/255 Grey8 mask: erosion, then dilation. Specks and lines less than three
// pixels wide go, regions at least that wide keep their shape. eroded is working storage;
// opened gets the mask's size. Neither may be the mask itself.
void OpenMask(const Picture& mask, Picture& eroded, Picture& opened);

}  // namespace kv
