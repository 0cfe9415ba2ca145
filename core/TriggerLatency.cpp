/*
 * Keeps one day's latencies sorted in ascending order, so that a percentile is a plain index; the
 * first latency of another day drops the others.
 */
#include "core/TriggerLatency.h"

#include <algorithm>
#include <cstddef>

namespace kv {

void TriggerLatency::Add(const platform::LocalDateTime& when, double ms) {
    if (!SameDay(when)) {
        sorted_.clear();
        year_ = when.year;
        month_ = when.month;
        day_ = when.day;
    }
    sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), ms), ms);
    last_ = ms;
}

std::optional<double> TriggerLatency::Last(const platform::LocalDateTime& today) const {
    return SameDay(today) ? last_ : std::nullopt;
}

std::optional<double> TriggerLatency::Percentile95(const platform::LocalDateTime& today) const {
    if (sorted_.empty() || !SameDay(today)) return std::nullopt;
    // Nearest rank: 20 latencies give (1900 + 99) / 100 = 19, the 19th smallest; a single one
    // gives rank 1.
    const std::size_t rank = (sorted_.size() * 95 + 99) / 100;  // ceil(0.95 n)
    return sorted_[std::max<std::size_t>(rank, 1) - 1];
}

}  // namespace kv
