#pragma once

#include "picture/Picture.h"

#include <cstdint>

namespace kv {

struct PixelSize {
    int32_t width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The size a picture of `source` takes in `box` with its aspect ratio kept, rounded, at least
// one pixel a side; a picture that already fits keeps its size (thumbnails are never enlarged).
PixelSize FitInBox(PixelSize source, PixelSize box);

// The picture reduced to FitInBox's size, each pixel the average of the source pixels it
// covers. Rgb24 and Grey8 alike.
Picture ReduceToFit(const Picture& picture, PixelSize box);

}  // namespace kv
