#pragma once

#include "picture/Picture.h"
#include "platform/Clock.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kv {

// One captured live picture with the monitor tick and the local time it was taken at.
struct Frame {
    Picture picture;
    uint32_t tick = 0;
    platform::LocalDateTime time;
};

// Where the frames of one shot go: the folder wanted; another name is chosen when it exists.
struct FramesTarget {
    std::string folder;
    uint32_t shotTick = 0;  // the frames' times are also given relative to it
};

// A frame on its way to the disk: its shot's target and its number there, from 1.
struct FrameJob {
    Frame frame;
    std::shared_ptr<const FramesTarget> target;
    int32_t number = 0;
};

}  // namespace kv
