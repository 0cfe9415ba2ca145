#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv::platform {

// A file found below a folder.
struct ListedFile {
    std::string path;        // UTF-8, the folder's path joined with the names below it
    uint64_t size = 0;       // bytes
    uint64_t writeTime = 0;  // last write, in 100-ns units since 1601 (a FILETIME)
    friend bool operator==(const ListedFile&, const ListedFile&) = default;
};

// What a folder holds: every file in it and in its subfolders, in no particular order.
struct FolderContents {
    bool exists = false;  // false: the folder is not there (nor are any files)
    std::vector<ListedFile> files;
};

// Lists the files below a folder. May be called from any thread.
class FolderListing {
public:
    virtual ~FolderListing() = default;

    // The files below the folder (UTF-8 path), subfolders included; links and other reparse
    // points are not followed. A folder that does not exist, or is a file, gives exists false;
    // a subfolder that vanishes or cannot be read while it is listed (one being deleted) is
    // left out. Throws std::runtime_error with a message when the folder cannot be read.
    virtual FolderContents ListFiles(const std::string& folder) = 0;

    // Whether another program still holds the file open for writing (a writer that pauses
    // mid-file leaves its size and time unchanged for a while). False for a file that is gone.
    virtual bool BeingWritten(const std::string& path) = 0;
};

}  // namespace kv::platform
