#pragma once

#include "ui/Backend.h"

#include <memory>

namespace kv::ui::win32 {

class Win32Backend;

// The window peer for a control of any kind: the one place that knows every peer class.
std::unique_ptr<ControlPeer> CreateWindowPeer(Win32Backend& backend, Control& control);

}  // namespace kv::ui::win32
