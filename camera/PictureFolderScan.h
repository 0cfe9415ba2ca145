#pragma once

#include "platform/FolderListing.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv::camera {

// Which files count as pictures (by their UTF-8 path).
using PictureFilter = std::function<bool(std::string_view path)>;

// Where watching the picture folder stands.
enum class WatchState {
    Starting,       // not scanned yet
    Watching,       // the folder is there and was listed
    FolderMissing,  // the folder is not there (yet, or no longer)
    Failed          // the folder could not be listed; the status's message says why
};

// Finds the new complete pictures in a folder, one listing at a time; no thread, no OS.
//
// The pictures listed at the first step are old and never reported. A picture seen later is
// reported once it is complete: not empty, its size and write time the same as at the step
// before (a file still being written changes between steps), and no longer held open by its
// writer where that can be asked. Each path is reported once; a file
// removed drops out. A picture renamed, moved or copied keeps its size and write time and is not
// reported again under its new path; a file of another kind renamed into a picture's name is new
// (a writer may finish that way). While the folder is missing
// nothing is forgotten, so when it comes back the first step's pictures in it are still old and
// the others are new.
class PictureFolderScan {
public:
    explicit PictureFolderScan(PictureFilter isPicture);

    // The pictures that became complete with this listing, sorted by path. A picture for which
    // beingWritten answers true stays waiting, however long it stays unchanged.
    std::vector<std::string> Step(const platform::FolderContents& contents,
                                  const std::function<bool(const std::string& path)>& beingWritten = {});

    // Starting before the first step, then Watching or FolderMissing as the last listing found.
    WatchState State() const { return state_; }

private:
    enum class Kind : uint8_t { Old, Pending, Reported };
    struct Seen {
        uint64_t size = 0;
        uint64_t writeTime = 0;
        uint64_t step = 0;  // the last step that listed it
        Kind kind = Kind::Pending;
    };

    PictureFilter isPicture_;
    std::unordered_map<std::string, Seen> seen_;  // the pictures of the last listing
    uint64_t step_ = 0;
    WatchState state_ = WatchState::Starting;
};

}  // namespace kv::camera
