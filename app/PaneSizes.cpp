/*
 * Gives the size of a side pane that yields before its neighbour shrinks.
 */
#include "app/PaneSizes.h"

#include <algorithm>

namespace kv {

int32_t YieldingPaneSize(int32_t preferred, int32_t available, int32_t kept, int32_t minimum) {
    // The room is taken in 64 bits so that available minus kept cannot overflow. For example,
    // preferred 300, available 800, kept 600 and minimum 100 give 200.
    const int64_t room = int64_t{available} - kept;
    return static_cast<int32_t>(std::max<int64_t>(minimum, std::min<int64_t>(preferred, room)));
}

}  // namespace kv
