#include "camera/PictureFolderScan.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace kv::camera {
namespace {

// Not empty, and neither grown nor rewritten since the step before.
bool Unchanged(uint64_t size, uint64_t writeTime, const platform::ListedFile& file) {
    return file.size > 0 && file.size == size && file.writeTime == writeTime;
}

}  // namespace

PictureFolderScan::PictureFolderScan(PictureFilter isPicture) : isPicture_(std::move(isPicture)) {}

std::vector<std::string> PictureFolderScan::Step(const platform::FolderContents& contents,
                                                 const std::function<bool(const std::string& path)>& beingWritten) {
    const bool first = state_ == WatchState::Starting;
    state_ = contents.exists ? WatchState::Watching : WatchState::FolderMissing;
    std::vector<std::string> completed;
    if (!contents.exists && !first) return completed;  // remembered until the folder is back
    ++step_;
    // The size and write time of the old and reported pictures, made when first needed: a rename
    // or a copy keeps both, a new picture has its own.
    std::optional<std::set<std::pair<uint64_t, uint64_t>>> known;
    const auto knownBefore = [&](const platform::ListedFile& file) {
        if (!known) {
            known.emplace();
            for (const auto& [path, seen] : seen_)
                if (seen.kind != Kind::Pending && seen.size > 0) known->emplace(seen.size, seen.writeTime);
        }
        return file.size > 0 && known->contains({file.size, file.writeTime});
    };
    for (const platform::ListedFile& file : contents.files) {
        if (!isPicture_(file.path)) continue;
        const auto [entry, added] = seen_.try_emplace(file.path);
        Seen& seen = entry->second;
        if (added) {
            // An old or reported picture renamed, moved or copied is no new picture.
            seen.kind = first || knownBefore(file) ? Kind::Old : Kind::Pending;
        } else if (seen.kind == Kind::Pending && Unchanged(seen.size, seen.writeTime, file) &&
                   !(beingWritten && beingWritten(file.path))) {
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
