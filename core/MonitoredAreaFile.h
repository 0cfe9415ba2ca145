#pragma once

#include "motion/LiveView.h"
#include "texts/TextId.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// Size and write time of the monitored-area file; known is false when they could not be read.
struct SelectionFileStamp {
    bool known = false;
    uintmax_t size = 0;
    int64_t writeTime = 0;
    bool operator==(const SelectionFileStamp&) const = default;
};

// The ".selection" file that keeps the monitored area from one run to the next (the encoding
// is the area codec's, motion/MonitoredAreaCodec).
class MonitoredAreaFile {
public:
    explicit MonitoredAreaFile(std::string fileName) : fileName_(std::move(fileName)) {}

    struct LoadResult {
        bool replaced = false;            // the live view holds the file's area now
        std::optional<TextId> problem;    // to tell, once: the file is damaged or unreadable
    };
    // Reads the file into the live view's area until an area is present; a file refused once
    // is read again only once it has changed.
    LoadResult Load(LiveView& live);
    bool Loaded() const { return loaded_; }
    // Written to a temporary file first, so that a failed write never leaves a damaged file;
    // no area removes the file. False when it could not be written.
    bool Save(const LiveView& live) const;
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
    bool loaded_ = false;
    bool problemTold_ = false;
    SelectionFileStamp refused_;  // the file as last refused
};

}  // namespace kv
