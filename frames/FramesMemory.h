#pragma once

#include <cstddef>
#include <cstdint>

namespace kv {

// The ring of frames from before a shot and the queue to the disk may each hold at most this
// many bytes of pictures, so that keeping frames takes at most 512 MB together.
inline constexpr uint64_t FramesPartBudget = uint64_t{256} << 20;
inline constexpr uint64_t FramesMemoryBudget = 2 * FramesPartBudget;

// How many frames the ring and the queue hold for the seconds before and after a shot at a
// monitor interval, and the memory that takes for live pictures of frameBytes each.
struct FramesPlan {
    std::size_t ringFrames = 0;
    std::size_t queueFrames = 0;
    uint64_t bytes = 0;
    bool capped = false;  // fewer frames than the seconds ask for, to stay within the budget
    bool Enabled() const { return queueFrames > 0; }
};

FramesPlan PlanFrames(int32_t secondsBefore, int32_t secondsAfter, uint32_t intervalMs, std::size_t frameBytes);

}  // namespace kv
