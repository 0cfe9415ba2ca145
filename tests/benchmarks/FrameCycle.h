#pragma once

#include "picture/Picture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::bench {

struct FrameSize {
    int32_t width = 0;
    int32_t height = 0;

    std::size_t Pixels() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

inline constexpr std::size_t FrameCycleLength = 8;

// Live pictures (Rgb24) of a camera watching a still, textured scene inside a uniform window
// frame: smooth lighting gradients and fine texture, fresh sensor noise in every frame, and a
// blob of another colour crossing the scene over a cycle of FrameCycleLength frames.
// Deterministic. The pool repeats the cycle in separate copies until it holds at least
// minimumBytes, so that a tick never finds its live picture in a cache.
std::vector<Picture> FramePool(FrameSize size, std::size_t minimumBytes);

}  // namespace kv::bench
