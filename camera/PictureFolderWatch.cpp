/*
 * Runs a PictureFolderScan on a thread of its own. Each round lists the folder outside the lock,
 * then appends the completed paths and the new status under mutex_. mutex_ guards stopping_,
 * found_ and status_; scan_ is touched only by the thread. The destructor sets stopping_, wakes
 * the thread and joins it.
 */
#include "camera/PictureFolderWatch.h"

#include <chrono>
#include <exception>
#include <utility>

namespace kv::camera {

PictureFolderWatch::PictureFolderWatch(platform::FolderListing& listing, std::string folder, PictureFilter isPicture,
                                       uint32_t periodMs)
    : listing_(listing), folder_(std::move(folder)), periodMs_(periodMs), scan_(std::move(isPicture)), thread_([this] {
          Run();
      }) {}

PictureFolderWatch::~PictureFolderWatch() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so the wait predicate in Run cannot miss it.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::vector<std::string> PictureFolderWatch::TakeNewPictures() {
    const std::lock_guard lock(mutex_);
    // Leaves found_ empty, so each path is handed out once.
    return std::exchange(found_, {});
}

WatchStatus PictureFolderWatch::Status() const {
    const std::lock_guard lock(mutex_);
    return status_;
}

void PictureFolderWatch::Run() {
    for (;;) {
        ScanOnce();
        std::unique_lock lock(mutex_);
        // A wake sent during a listing is not lost, because the predicate sees stopping_
        // afterwards. The wait follows each scan, so rounds start periodMs plus the listing time
        // apart.
        if (wake_.wait_for(lock, std::chrono::milliseconds(periodMs_), [this] { return stopping_; })) return;
    }
}

// The listing runs outside the lock, so the caller's thread never waits for the disk.
void PictureFolderWatch::ScanOnce() {
    WatchStatus status;
    std::vector<std::string> completed;
    try {
        completed = scan_.Step(listing_.ListFiles(folder_),
                               [this](const std::string& path) { return listing_.BeingWritten(path); });
        status.state = scan_.State();
    } catch (const std::exception& e) {
        // Completed stays empty and the next round tries again.
        status = {WatchState::Failed, e.what()};
    } catch (...) {
        status = {WatchState::Failed, "unknown error"};
    }
    const std::lock_guard lock(mutex_);
    // Appends rather than replaces, so pictures not yet taken pile up across rounds.
    found_.insert(found_.end(), completed.begin(), completed.end());
    status_ = std::move(status);
}

}  // namespace kv::camera
