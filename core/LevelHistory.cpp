/*
 * Fills two fixed rings, one of samples and one of marks, and reads them back oldest first by
 * index. PeakSince scans the samples backwards from the newest.
 */
#include "core/LevelHistory.h"

#include <algorithm>

namespace kv {

LevelHistory::LevelHistory(std::size_t sampleCapacity, std::size_t markCapacity)
    : samples_(sampleCapacity), marks_(markCapacity) {}

void LevelHistory::Add(uint32_t tick, double level, std::optional<double> share, std::optional<double> region) {
    // A missing share or region is stored as 0 with its flag false, so readers must check hasShare
    // and hasRegion.
    samples_.Push({tick, static_cast<float>(level), static_cast<float>(share.value_or(0)),
                   static_cast<float>(region.value_or(0)), share.has_value(), region.has_value()});
}

void LevelHistory::Mark(uint32_t tick, GraphMark mark) { marks_.Push({tick, mark}); }

// Newest first, so that the walk stops at the first sample outside the window.
double LevelHistory::PeakSince(uint32_t now, uint32_t windowMs) const {
    double peak = 0;
    for (std::size_t i = Size(); i-- > 0;) {
        const LevelSample& sample = Sample(i);
        // Unsigned subtraction measures the age across the tick's wrap-around. A sample exactly
        // windowMs old still counts.
        if (now - sample.tick > windowMs) break;
        peak = std::max(peak, static_cast<double>(sample.level));
    }
    return peak;
}

}  // namespace kv
