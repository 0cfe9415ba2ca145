/*
 * Declares the Win32 query for the free space at a path.
 */
#pragma once

#include "platform/DiskSpace.h"

namespace kv::platform::win32 {

class Win32DiskSpace : public DiskSpace {
public:
    std::optional<uint64_t> FreeBytes(const std::string& path) override;
};

}  // namespace kv::platform::win32
