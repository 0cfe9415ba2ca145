#pragma once

#include "core/LevelHistory.h"
#include "events/EventList.h"
#include "events/EventLogFile.h"
#include "events/RunEvent.h"
#include "texts/Language.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// An event of the run's stream with its place in it: numbers count up from 1 without gaps.
struct NumberedEvent {
    uint64_t number = 0;
    RunEvent event;
};

// The run's events as they happen: the last ones for the window's list, a mark on the level
// graph, the day's CSV file in the pictures folder, and an ordered stream that any client may
// read from any thread, as copies.
class RunEventLog {
public:
    static constexpr std::size_t StreamCapacity = 1000;

    explicit RunEventLog(LevelHistory& history) : history_(history) {}

    // Adds the event everywhere; the reason, the first time the day's file could not be
    // written (told by the caller, once).
    std::optional<std::string> Record(const RunEvent& event, uint32_t tick, const std::string& folder,
                                      Language language);

    // The last events, newest first; read on the run's thread.
    const EventList& Events() const { return events_; }
    // The events numbered after `after`, oldest first, as far as the stream still holds them;
    // safe from any thread.
    std::vector<NumberedEvent> EventsAfter(uint64_t after) const;
    // Called on the run's thread for each event, once it is recorded.
    std::function<void(const RunEvent&)> OnEvent;

private:
    LevelHistory& history_;
    EventList events_;
    EventLogFile file_;
    mutable std::mutex streamMutex_;
    std::vector<NumberedEvent> stream_;  // a ring of StreamCapacity, oldest at streamFirst_
    std::size_t streamFirst_ = 0;
    uint64_t lastNumber_ = 0;
};

}  // namespace kv
