#pragma once

#include "motion/MonitoredArea.h"
#include "motion/TriggerRules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

inline constexpr int32_t MinimumStabilityMs = 1000;

struct AnalyserOptions {
    double threshold = 0.05;
    uint32_t intervalMs = 1000;
    int32_t stabilityMs = 5000;
    std::vector<std::vector<Vertex>> area;  // no polygons: the whole picture is monitored
    std::string diffDir;                    // empty: no difference pictures are written
    // The rules the program applies after the threshold: confirmation, the changed share
    // (with its noise floor) and the light veto; the active hours and bursts stay off.
    TriggerRules rules;
    bool summary = false;
    std::string plotFile;  // empty: no plot is drawn
    // Frame files, or the one folder a live-view recording was written into.
    std::vector<std::string> frames;
    bool showHelp = false;
};

// Parses the arguments that follow the program name. Options take their value as the next
// argument or after '='; a later option overrides an earlier one; "--" ends the options.
// Throws std::runtime_error naming the option and what is wrong with it.
AnalyserOptions ParseOptions(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace kv
