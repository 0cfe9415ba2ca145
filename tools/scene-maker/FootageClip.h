#pragma once

// Recorded footage as a scene's background: the frames of a folder, played as the scene's
// footage statement says (offset, step, back and forth, crop, mirror, scale). A frame is read
// from its file when it is shown, so a long clip costs no memory.
#include "picture/Picture.h"
#include "tools/scene-maker/SceneDescription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::scenes {

// The clip frame at `position` frames into a clip of `length` frames played forth, back,
// forth, ...: 0, 1, ..., length - 1, length - 2, ..., 1, 0, 1, ...
int32_t PingPongFrame(int64_t position, int32_t length);

class FootageClip {
public:
    // Lists the frames of footage.folder (files ending in .jpg, .jpeg or .ppm, sorted by name)
    // and reads the first for the size. Throws std::runtime_error naming the folder when it
    // holds no frame, or when the crop, the last frame or the offset do not fit the clip.
    explicit FootageClip(Footage footage);

    // The background's size: the crop's (or the frame's), times the scale.
    int32_t Width() const { return (crop_.right - crop_.left) * footage_.scale; }
    int32_t Height() const { return (crop_.bottom - crop_.top) * footage_.scale; }
    // The frames played: up to the last one the footage names.
    int32_t Length() const { return length_; }

    // The clip frame (0-based) shown at tick `index`.
    int32_t FrameAt(int32_t index) const;
    // The background at tick `index`, an Rgb24 picture of Width() x Height(). Throws
    // std::runtime_error naming the file when it cannot be read or has another size.
    Picture Background(int32_t index) const;

private:
    Footage footage_;
    std::vector<std::string> files_;  // UTF-8 paths in playing order
    int32_t length_ = 0;
    int32_t clipWidth_ = 0, clipHeight_ = 0;
    Box crop_;
};

}  // namespace kv::scenes
