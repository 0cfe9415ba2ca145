/*
 * Add drops the oldest event at capacity; a capacity of zero keeps nothing.
 */
#include "events/EventList.h"

namespace kv {

void EventList::Add(RunEvent event) {
    if (capacity_ == 0) return;
    if (events_.size() == capacity_) events_.pop_back();
    events_.push_front(std::move(event));
}

}  // namespace kv
