#pragma once

#include <cstdint>

namespace kv {

// Which of EOS Utility's windows a connection needs.
enum class ConnectionKind : uint8_t {
    LiveViewOnly = 0,  // the live-view window and its picture window
    Photo = 1,         // as LiveViewOnly, plus the remote-control window and its shutter button
    Movie = 2,         // as LiveViewOnly, plus the window with the movie record button and the button
};

}  // namespace kv
