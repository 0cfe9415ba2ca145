#pragma once

#include "events/RunEvent.h"

#include <optional>
#include <string>

namespace kv {

// Appends events to the day's CSV file in a folder, one line per event, flushed and closed
// at once so that a crash loses at most the line being written; a new file starts with the
// header line. A file that could not be written is not tried again: the next day's file or
// another folder is.
class EventLogFile {
public:
    // The reason, the first time writing to a file fails; nothing when written or when the
    // file already failed before.
    std::optional<std::string> Append(const std::string& folder, const RunEvent& event, Language language);

    // The file the event of that day goes to in the folder.
    static std::string PathFor(const std::string& folder, const platform::LocalDateTime& day);

private:
    std::string failedPath_;
};

}  // namespace kv
