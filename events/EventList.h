#pragma once

#include "events/RunEvent.h"

#include <cstddef>
#include <deque>

namespace kv {

// The last events, newest first, at most a fixed number; older ones fall off the end.
class EventList {
public:
    static constexpr std::size_t DefaultCapacity = 100;

    explicit EventList(std::size_t capacity = DefaultCapacity) : capacity_(capacity) {}

    void Add(RunEvent event);
    const std::deque<RunEvent>& NewestFirst() const { return events_; }
    const RunEvent* Newest() const { return events_.empty() ? nullptr : &events_.front(); }

private:
    std::size_t capacity_;
    std::deque<RunEvent> events_;
};

}  // namespace kv
