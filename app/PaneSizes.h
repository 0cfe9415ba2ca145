#pragma once

#include <cstdint>

namespace kv {

// The size a side pane takes of the space it shares with the pane beside it: the size the
// user chose, as long as the other pane keeps `kept` of `available`; then less, down to
// `minimum`. So when the window is made smaller the side pane gives way first.
int32_t YieldingPaneSize(int32_t preferred, int32_t available, int32_t kept, int32_t minimum);

}  // namespace kv
