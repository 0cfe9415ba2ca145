#pragma once

#include "platform/DiskSpace.h"

#include <string>
#include <vector>

namespace kv::platform {

// Free space as the test sets it (plenty unless told otherwise), and the paths asked about.
class FakeDiskSpace : public DiskSpace {
public:
    std::optional<uint64_t> FreeBytes(const std::string& path) override {
        askedPaths.push_back(path);
        return freeBytes;
    }

    std::optional<uint64_t> freeBytes = uint64_t{1} << 40;
    std::vector<std::string> askedPaths;
};

}  // namespace kv::platform
