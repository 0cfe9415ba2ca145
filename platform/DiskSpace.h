#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kv::platform {

// Free space of drives.
class DiskSpace {
public:
    virtual ~DiskSpace() = default;

    // Bytes the user may still write on the drive that holds the path (UTF-8); the path need not
    // exist yet: its nearest existing parent counts. None when it cannot be found out.
    virtual std::optional<uint64_t> FreeBytes(const std::string& path) = 0;
};

}  // namespace kv::platform
