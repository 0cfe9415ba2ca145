#pragma once

#include "tools/kestrelview-motion/AnalysedTick.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace kv {

// What tells a threshold from the ticks of a recording: how high the ticks without motion
// went, how low those with motion stayed, and the threshold the quiet ticks suggest.
struct AnalysisSummary {
    struct Extreme {
        double level;
        uint32_t frame;
    };
    std::optional<Extreme> highestWithoutMotion;
    std::optional<Extreme> lowestWithMotion;
    std::optional<double> quietLevel;  // the 99th percentile of the levels without motion
    std::optional<double> suggestedThreshold;
};

AnalysisSummary Summarise(const std::vector<AnalysedTick>& ticks);

// Lines "highest level without motion: ...", "lowest level with motion: ...",
// "suggested threshold: ..." ("none" where no tick tells).
void WriteSummary(std::ostream& out, const AnalysisSummary& summary);

}  // namespace kv
