#pragma once

#include "platform/Desktop.h"

#include <string>
#include <vector>

namespace kv {

// The titles of the desktop's visible top-level windows, top of the Z order first, without
// empty titles, repeats and the windows given (the program's own): what the camera-type query
// offers, as EOS Utility's remote-control window carries the camera type in its title.
std::vector<std::string> OpenWindowTitles(platform::Desktop& desktop, const std::vector<platform::WindowHandle>& own);

}  // namespace kv
