/*
 * Reduces the analysed ticks to the figures used to pick a threshold, and prints them. Summarise
 * makes one pass, using SeesNoMotion and SeesMotion to track the extreme levels of each group. It
 * collects the levels without motion for the 99th percentile, from which the suggested threshold
 * is derived. WriteSummary then prints these through FormatLevel, showing "none" for any field
 * that is empty.
 */
#include "tools/kestrelview-motion/AnalysisSummary.h"

#include "motion/QuietLevel.h"
#include "tools/kestrelview-motion/OutputText.h"

#include <cstdio>
#include <string>

namespace kv {

AnalysisSummary Summarise(const std::vector<AnalysedTick>& ticks) {
    AnalysisSummary summary;
    std::vector<double> quietLevels;
    for (const AnalysedTick& tick : ticks) {
        if (SeesNoMotion(tick)) {
            quietLevels.push_back(tick.level);
            // The comparison is strict, so when levels tie the earlier frame is kept; the same
            // holds for the lowest level with motion below.
            if (!summary.highestWithoutMotion || tick.level > summary.highestWithoutMotion->level)
                summary.highestWithoutMotion = AnalysisSummary::Extreme{tick.level, tick.frame};
        } else if (SeesMotion(tick)) {
            if (!summary.lowestWithMotion || tick.level < summary.lowestWithMotion->level)
                summary.lowestWithMotion = AnalysisSummary::Extreme{tick.level, tick.frame};
        }
    }
    // With no tick without motion, quietLevel and suggestedThreshold stay empty and are printed as
    // "none".
    if (!quietLevels.empty()) {
        summary.quietLevel = NinetyNinthPercentile(quietLevels);
        summary.suggestedThreshold = SuggestedThreshold(*summary.quietLevel);
    }
    return summary;
}

namespace {

std::string Describe(const std::optional<AnalysisSummary::Extreme>& extreme) {
    if (!extreme) return "none";
    return FormatLevel(extreme->level) + " (frame " + std::to_string(extreme->frame) + ")";
}

}  // namespace

void WriteSummary(std::ostream& out, const AnalysisSummary& summary) {
    out << "highest level without motion: " << Describe(summary.highestWithoutMotion) << '\n';
    out << "lowest level with motion: " << Describe(summary.lowestWithMotion) << '\n';
    out << "suggested threshold: ";
    if (summary.suggestedThreshold) {
        char percent[32];
        // Shown as a percentage with one decimal: 0.052 prints "5.2".
        std::snprintf(percent, sizeof percent, "%.1f", *summary.suggestedThreshold * 100);
        out << FormatLevel(*summary.suggestedThreshold) << " (" << percent << " %)\n";
    } else {
        out << "none\n";
    }
}

}  // namespace kv
