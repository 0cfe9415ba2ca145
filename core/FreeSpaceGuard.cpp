/*
 * Answers HasRoom from a cached free-space figure. The figure is refreshed from disk_ when a fresh
 * answer is asked for, once CheckPeriodMs has passed, or when the folder changes.
 */
#include "core/FreeSpaceGuard.h"

namespace kv {

bool FreeSpaceGuard::HasRoom(const std::string& folder, int32_t minFreeMb, bool fresh) {
    if (minFreeMb <= 0) return true;
    const uint32_t now = clock_.TickCount();
    const bool stale = !askedAt_ || now - *askedAt_ >= CheckPeriodMs || folder != askedFolder_;
    if (fresh || stale) {
        freeBytes_ = disk_.FreeBytes(folder);
        askedAt_ = now;
        askedFolder_ = folder;
    }
    // Shifting by 20 turns megabytes into bytes: 500 MB gives 524288000 bytes.
    return !freeBytes_ || *freeBytes_ >= static_cast<uint64_t>(minFreeMb) << 20;
}

}  // namespace kv
