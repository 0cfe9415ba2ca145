#pragma once

#include "camera/PictureFolderScan.h"
#include "platform/FolderListing.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv::camera {

struct WatchStatus {
    WatchState state = WatchState::Starting;
    std::string message;  // why the folder could not be listed (Failed only)
    friend bool operator==(const WatchStatus&, const WatchStatus&) = default;
};

// Watches the folder the camera's pictures are transferred into, with its subfolders, on a
// thread of its own: every periodMs it lists the folder and keeps the new complete pictures
// (see PictureFolderScan) until the caller takes them. Its first listing starts at once.
// The caller's thread only takes what was found, so watching costs it no listing.
class PictureFolderWatch {
public:
    static constexpr uint32_t DefaultPeriodMs = 500;

    // The listing must outlive the watch and be safe to call from its thread.
    PictureFolderWatch(platform::FolderListing& listing, std::string folder, PictureFilter isPicture,
                       uint32_t periodMs = DefaultPeriodMs);
    // Stops the thread at once, even within a wait, and joins it.
    ~PictureFolderWatch();
    PictureFolderWatch(const PictureFolderWatch&) = delete;
    PictureFolderWatch& operator=(const PictureFolderWatch&) = delete;

    // The pictures found since the last call, in the order found.
    std::vector<std::string> TakeNewPictures();
    // The last listing's outcome; a listing that threw gives Failed with its message.
    WatchStatus Status() const;

private:
    void Run();
    void ScanOnce();

    platform::FolderListing& listing_;
    const std::string folder_;
    const uint32_t periodMs_;
    PictureFolderScan scan_;  // the thread's own

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::string> found_;
    WatchStatus status_;

    std::thread thread_;  // last: starts when everything above is made
};

}  // namespace kv::camera
