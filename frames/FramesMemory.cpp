/*
 * Sizes the frame ring and the writer's queue from the seconds before and after a shot and the
 * tick interval, capping each one at the byte budget.
 */
#include "frames/FramesMemory.h"

#include <algorithm>

namespace kv {

namespace {

// Monitor ticks within the seconds, the tick at their start included.
std::size_t TicksIn(int32_t seconds, uint32_t intervalMs) {
    if (seconds <= 0) return 0;
    const uint64_t ms = static_cast<uint64_t>(seconds) * 1000;
    // Rounds up, and treats an interval of 0 as 1 ms: 2 s at 300 ms gives 2000 / 300 rounded up,
    // which is 7.
    const uint64_t interval = std::max<uint32_t>(intervalMs, 1);
    return static_cast<std::size_t>((ms + interval - 1) / interval);
}

std::size_t Capped(std::size_t frames, std::size_t frameBytes, bool& capped) {
    if (frames == 0 || frameBytes == 0) return frames;
    // Allows at least one frame even when a single frame exceeds the budget. A 6 220 800-byte
    // picture allows 268 435 456 / 6 220 800, which is 43 frames.
    const std::size_t most = std::max<std::size_t>(1, static_cast<std::size_t>(FramesPartBudget / frameBytes));
    if (frames > most) capped = true;
    return std::min(frames, most);
}

}  // namespace

FramesPlan PlanFrames(int32_t secondsBefore, int32_t secondsAfter, uint32_t intervalMs, std::size_t frameBytes) {
    FramesPlan plan;
    plan.ringFrames = Capped(TicksIn(secondsBefore, intervalMs), frameBytes, plan.capped);
    const std::size_t after = TicksIn(secondsAfter, intervalMs);
    // At a shot the queue must take the whole ring as well as the following seconds, so it is
    // sized for both.
    plan.queueFrames = Capped(plan.ringFrames + after, frameBytes, plan.capped);
    // Counts the ring and the queue separately, because each holds its own pictures.
    plan.bytes = static_cast<uint64_t>(plan.ringFrames + plan.queueFrames) * frameBytes;
    return plan;
}

}  // namespace kv
