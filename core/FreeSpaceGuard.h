#pragma once

#include "platform/Clock.h"
#include "platform/DiskSpace.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// Whether the drive of the pictures' folder still has the free space to keep. The OS is asked
// at most once every CheckPeriodMs, unless a fresh answer is wanted (before a save). A space
// that cannot be found out, and a minimum of 0, count as room.
class FreeSpaceGuard {
public:
    static constexpr uint32_t CheckPeriodMs = 5000;

    FreeSpaceGuard(platform::DiskSpace& disk, platform::Clock& clock) : disk_(disk), clock_(clock) {}

    bool HasRoom(const std::string& folder, int32_t minFreeMb, bool fresh);

private:
    platform::DiskSpace& disk_;
    platform::Clock& clock_;
    std::optional<uint32_t> askedAt_;
    std::string askedFolder_;
    std::optional<uint64_t> freeBytes_;
};

}  // namespace kv
