/*
 * Returns twice the larger of the reported level-3 and level-2 cache sizes, and at least 64 MB. A
 * zero or negative report from sysconf leaves just the minimum.
 */
#include "CopyBandwidth.h"

#include <algorithm>

#include <unistd.h>

namespace kv::bench {

std::size_t BeyondCachesBytes() {
    constexpr std::size_t Minimum = 64u << 20;
    const long lastLevel = std::max(sysconf(_SC_LEVEL3_CACHE_SIZE), sysconf(_SC_LEVEL2_CACHE_SIZE));
    return std::max(Minimum, 2 * static_cast<std::size_t>(std::max(0L, lastLevel)));
}

}  // namespace kv::bench
