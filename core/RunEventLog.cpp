/*
 * Records each run event in the window's list, as a graph mark for some kinds, in a numbered ring
 * that other threads copy through EventsAfter, through the OnEvent callback, and in the day's
 * file. Only the ring is shared across threads, so only it is locked.
 */
#include "core/RunEventLog.h"

#include "platform/FilePath.h"

namespace kv {

namespace {

std::optional<GraphMark> MarkFor(EventKind kind) {
    switch (kind) {
        case EventKind::Motion: return GraphMark::Trigger;
        case EventKind::Shot: return GraphMark::Shot;
        case EventKind::Disarmed:
        // Disarmed and ShotLimit share the Disarm mark; every other kind gets none.
        case EventKind::ShotLimit: return GraphMark::Disarm;
        default: return std::nullopt;
    }
}

// Only a folder with its drive (or root) is written to: one the shell did not know would
// otherwise land at the root of the current drive.
bool WritableLogFolder(const std::string& folder) {
    return !folder.empty() && platform::PathFromUtf8(folder).is_absolute();
}

}  // namespace

std::optional<std::string> RunEventLog::Record(const RunEvent& event, uint32_t tick, const std::string& folder,
                                               Language language) {
    events_.Add(event);
    if (const auto mark = MarkFor(event.kind)) history_.Mark(tick, *mark);
    {
        const std::lock_guard<std::mutex> lock(streamMutex_);
        // Pre-increment makes the first number 1. A full ring overwrites its oldest slot: with
        // capacity 1000, event 1001 replaces event 1 and streamFirst_ becomes 1.
        NumberedEvent numbered{++lastNumber_, event};
        if (stream_.size() < StreamCapacity) {
            stream_.push_back(std::move(numbered));
        } else {
            stream_[streamFirst_] = std::move(numbered);
            streamFirst_ = (streamFirst_ + 1) % StreamCapacity;
        }
    }
    if (OnEvent) OnEvent(event);
    if (!WritableLogFolder(folder)) return std::nullopt;
    return file_.Append(folder, event, language);
}

std::vector<NumberedEvent> RunEventLog::EventsAfter(uint64_t after) const {
    const std::lock_guard<std::mutex> lock(streamMutex_);
    std::vector<NumberedEvent> newer;
    for (std::size_t i = 0; i < stream_.size(); ++i) {
        // Starting at streamFirst_ gives oldest first; until the ring fills, streamFirst_ stays 0
        // and this is a plain walk.
        const NumberedEvent& numbered = stream_[(streamFirst_ + i) % stream_.size()];
        if (numbered.number > after) newer.push_back(numbered);
    }
    return newer;
}

}  // namespace kv
