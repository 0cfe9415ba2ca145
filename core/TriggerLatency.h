#pragma once

#include "platform/Clock.h"

#include <optional>
#include <vector>

namespace kv {

// The trigger latencies of one day, ms: the last, and the 95th percentile (nearest rank) of
// all the day's. A latency of another day starts the day afresh; asked on a day without
// any, both are none.
class TriggerLatency {
public:
    void Add(const platform::LocalDateTime& when, double ms);
    std::optional<double> Last(const platform::LocalDateTime& today) const;
    std::optional<double> Percentile95(const platform::LocalDateTime& today) const;

private:
    bool SameDay(const platform::LocalDateTime& t) const { return t.year == year_ && t.month == month_ && t.day == day_; }

    int year_ = 0, month_ = 0, day_ = 0;
    std::optional<double> last_;
    std::vector<double> sorted_;
};

}  // namespace kv
