/*
 * Keeps a fixed ring of tick and level samples and reports the 99th percentile of those that fall
 * within the window ending at a given tick. SuggestedThreshold and AdviseThreshold turn such a
 * level into a threshold and a verdict on a chosen one. Level reuses one scratch buffer, so
 * concurrent calls on one object would share it.
 */
#include "motion/QuietLevel.h"

#include <algorithm>
#include <cmath>

namespace kv {

QuietLevel::QuietLevel(uint32_t windowMs) : windowMs_(windowMs) {
    samples_.resize(Capacity);
    scratch_.reserve(Capacity);
}

void QuietLevel::Add(uint32_t tick, double level) {
    samples_[next_] = {tick, level};
    // Once Capacity samples are held, each new one overwrites the oldest and count_ stays at
    // Capacity.
    next_ = (next_ + 1) % Capacity;
    count_ = std::min(count_ + 1, Capacity);
}

void QuietLevel::Clear() {
    next_ = 0;
    count_ = 0;
}

std::optional<double> QuietLevel::Level(uint32_t now) const {
    scratch_.clear();
    for (std::size_t i = 0; i < count_; ++i) {
        // Walks newest first: i = 0 reads the slot just before next_, wrapping past index 0.
        const Sample& sample = samples_[(next_ + Capacity - 1 - i) % Capacity];
        // Unsigned subtraction keeps the age right across a wrap of the tick counter.
        if (now - sample.tick > windowMs_) break;  // the rest is older still
        scratch_.push_back(sample.level);
    }
    if (scratch_.size() < MinimumLevels) return std::nullopt;
    return NinetyNinthPercentile(scratch_);
}

double NinetyNinthPercentile(std::vector<double>& levels) {
    // For 200 levels, (19800 + 99) / 100 - 1 = 197, the 198th smallest; for 20 levels it is 19,
    // the largest.
    const std::size_t rank = (levels.size() * 99 + 99) / 100 - 1;  // nearest rank: the ceil(0.99 n)-th smallest
    std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(rank), levels.end());
    return levels[rank];
}

double SuggestedThreshold(double quietLevel) {
    const double raw = quietLevel * 1.2 + 0.001;
    // For 0.05 the raw value is 0.061; the small epsilon keeps a product like 61.000000001 from
    // rounding up to 0.062.
    return std::ceil(raw * 1000 - 1e-9) / 1000;
}

ThresholdAdvice AdviseThreshold(double threshold, double quietLevel) {
    if (threshold <= quietLevel) return ThresholdAdvice::BelowQuietLevel;
    // For a quiet level of 0.05 the suggestion is 0.061, so thresholds above 0.183 count as far
    // above.
    if (threshold > 3 * SuggestedThreshold(quietLevel)) return ThresholdAdvice::FarAboveQuietLevel;
    return ThresholdAdvice::Fine;
}

}  // namespace kv
