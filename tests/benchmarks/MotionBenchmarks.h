#pragma once

#include "FrameCycle.h"

#include <benchmark/benchmark.h>

namespace kv::bench {

// The simulated monitor: each tick is 250 ms after the previous one, and the background
// stability period is 5 s.
inline constexpr uint32_t TickIntervalMs = 250;
inline constexpr int32_t BackgroundStabilityPeriodMs = 5000;

// Ticks run before timing: enough to size every picture and to pass a background update.
inline constexpr int WarmUpTicks = 2 * BackgroundStabilityPeriodMs / TickIntervalMs;

// One TPictureProcessor::DetectMotion call per iteration on the next frame of the cycle.
void BM_DetectMotion(benchmark::State& state, FrameSize size);

// The same conditioning and comparisons done with OpenCV, one tick per iteration.
void BM_OpenCvPipeline(benchmark::State& state, FrameSize size);

// memcpy between buffers larger than the caches.
void BM_MemoryCopyBandwidth(benchmark::State& state);

}  // namespace kv::bench
