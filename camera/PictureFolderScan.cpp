#include "camera/PictureFolderScan.h"

#include <algorithm>

namespace kv::camera {
namespace {

// Not empty, and neither grown nor rewritten since the step before.
bool Unchanged(uint64_t size, uint64_t writeTime, const platform::ListedFile& file) {
    return file.size > 0 && file.size == size && file.writeTime == writeTime;
}

}  // namespace

PictureFolderScan::PictureFolderScan(PictureFilter isPicture) : isPicture_(std::move(isPicture)) {}

std::vector<std::string> PictureFolderScan::Step(const platform::FolderContents& contents) {
    const bool first = state_ == WatchState::Starting;
    state_ = contents.exists ? WatchState::Watching : WatchState::FolderMissing;
    std::vector<std::string> completed;
    if (!contents.exists && !first) return completed;  // remembered until the folder is back
    ++step_;
    for (const platform::ListedFile& file : contents.files) {
        if (!isPicture_(file.path)) continue;
        const auto [entry, added] = seen_.try_emplace(file.path);
        Seen& seen = entry->second;
        if (added) {
            seen.kind = first ? Kind::Old : Kind::Pending;
        } else if (seen.kind == Kind::Pending && Unchanged(seen.size, seen.writeTime, file)) {
            seen.kind = Kind::Reported;
            completed.push_back(file.path);
        }
        seen.size = file.size;
        seen.writeTime = file.writeTime;
        seen.step = step_;
    }
    std::erase_if(seen_, [&](const auto& entry) { return entry.second.step != step_; });
    std::ranges::sort(completed);
    return completed;
}

}  // namespace kv::camera
