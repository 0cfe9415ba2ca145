#pragma once

#include "motion/TriggerRules.h"

#include <cstdint>
#include <optional>

namespace kv {

// What the analyser found on one frame: the processor's measure and the rules' verdict.
struct AnalysedTick {
    uint32_t frame = 0;
    double level = 0;
    double changedShare = 0;
    bool overThreshold = false;
    TriggerVerdict verdict = TriggerVerdict::Quiet;
    std::optional<double> seconds;  // since the first frame, when the recording tells
    std::optional<double> regionShare;  // the largest region's share, when a region rule is on
};

// The verdict as the analyser's output writes it: "quiet", "too-small", "motion", ...
const char* VerdictName(TriggerVerdict verdict);

// Motion seen by the rules (confirmed or not), and no motion by them; light changes, the
// hours outside and the first frame, which has nothing to compare with, are neither.
bool SeesMotion(const AnalysedTick& tick);
bool SeesNoMotion(const AnalysedTick& tick);

}  // namespace kv
