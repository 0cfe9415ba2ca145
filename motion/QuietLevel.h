#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

// Learns the level of the quiet scene: the 99th percentile of the levels of the last minute
// (by the tick counter, compared by unsigned difference). Holds at most Capacity levels, so a
// long run at a short interval allocates nothing after the start.
class QuietLevel {
public:
    static constexpr std::size_t Capacity = 2048;
    // Fewer levels than this tell too little of the scene.
    static constexpr std::size_t MinimumLevels = 20;

    explicit QuietLevel(uint32_t windowMs = 60000);

    void Add(uint32_t tick, double level);
    void Clear();
    // None until MinimumLevels levels of the window are there.
    std::optional<double> Level(uint32_t now) const;

private:
    struct Sample {
        uint32_t tick;
        double level;
    };
    uint32_t windowMs_;
    std::vector<Sample> samples_;  // a ring of Capacity
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    mutable std::vector<double> scratch_;
};

// The 99th percentile (nearest rank) of levels, which it reorders; not empty.
double NinetyNinthPercentile(std::vector<double>& levels);

// The threshold suggested for a quiet level: a fifth above it plus 0.1 %, rounded up to 0.1 %.
double SuggestedThreshold(double quietLevel);

// How a threshold relates to the quiet scene: at or below its level it fires constantly;
// above three times the suggestion it misses most visitors.
enum class ThresholdAdvice : uint8_t { Fine, BelowQuietLevel, FarAboveQuietLevel };
ThresholdAdvice AdviseThreshold(double threshold, double quietLevel);

}  // namespace kv
