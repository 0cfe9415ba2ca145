#pragma once

#include "platform/FolderListing.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace kv::platform {

// An in-memory tree of folders and files for tests, safe to change on one thread while
// another lists it. Paths are texts with '\' or '/' between names; adding a file adds its
// folders. Every change of a file gives it a later write time.
class FakeFolderListing : public FolderListing {
public:
    FolderContents ListFiles(const std::string& folder) override;
    bool BeingWritten(const std::string& path) override;

    void AddFolder(const std::string& path);
    void AddFile(const std::string& path, uint64_t size);
    void Grow(const std::string& path, uint64_t bytes);  // appends to the file
    void Touch(const std::string& path);                 // a new write time, the same size
    void Rename(const std::string& from, const std::string& to);
    void RemoveFile(const std::string& path);
    void RemoveFolder(const std::string& path);  // with everything below it
    // A writer holds the file open (it may pause without changing it), or no longer.
    void HoldOpen(const std::string& path, bool open);
    // Every listing from now on throws std::runtime_error(message); none: they work again.
    void FailWith(std::optional<std::string> message);
    // How many listings have been asked for (failed ones too).
    int Listings() const;

private:
    struct File {
        uint64_t size = 0;
        uint64_t writeTime = 0;
    };

    void AddFolderLocked(const std::string& path);
    File& Existing(const std::string& path);

    mutable std::mutex mutex_;
    std::set<std::string> folders_;
    std::map<std::string, File> files_;
    std::set<std::string> open_;
    uint64_t clock_ = 0;
    std::optional<std::string> failure_;
    int listings_ = 0;
};

}  // namespace kv::platform
