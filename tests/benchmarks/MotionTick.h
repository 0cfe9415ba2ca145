#pragma once

#include <cstdint>

namespace kv::bench {

// The simulated monitor: each tick is 250 ms after the previous one, the background stability
// period is 5 s, and motion means a level above 2 %.
inline constexpr uint32_t TickIntervalMs = 250;
inline constexpr int32_t BackgroundStabilityPeriodMs = 5000;
inline constexpr double MotionThreshold = 0.02;

// What one tick reports: the motion verdict, the motion level and, where regions are found,
// the largest region's share of the picture.
struct TickResult {
    bool motion = false;
    double level = 0;
    double regionShare = 0;
};

}  // namespace kv::bench
