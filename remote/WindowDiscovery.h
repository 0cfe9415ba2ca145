#pragma once

#include "platform/Desktop.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv {

using platform::WindowHandle;

// One window of the desktop as the title search sees it.
struct WindowEntry {
    std::string className;  // at most 254 characters
    std::string title;      // at most 254 characters
    WindowHandle id = 0;
    bool isChild = false;  // a descendant of a top-level window
    friend bool operator==(const WindowEntry&, const WindowEntry&) = default;
};

// Removes leading and trailing characters with codes up to 32 and folds each run of blanks
// into one blank; tabs and other characters inside stay.
std::string NormalizeTitle(std::string_view text);

// Every visible top-level window, top of the Z order first, each followed by all its
// descendants. Hidden top-level windows are left out together with their descendants.
std::vector<WindowEntry> ListWindows(platform::Desktop& desktop);

// The first top-level entry whose normalized title contains the normalized wanted title
// (case-sensitive, byte by byte); 0 when none does or the wanted title is blank.
WindowHandle FindWindowByTitle(const std::vector<WindowEntry>& windows, std::string_view wantedTitle);
// The same over a fresh list of the desktop's windows.
WindowHandle FindWindowByTitle(platform::Desktop& desktop, std::string_view wantedTitle);

struct Offset {
    int32_t dx = 0;
    int32_t dy = 0;
    friend bool operator==(const Offset&, const Offset&) = default;
};

// A configured position as an offset from the top-left corner of a window's outer rectangle:
// a negative value counts back from the right or bottom edge. Not clipped to the window.
Offset ResolveWindowOffset(const platform::ScreenRect& rect, int32_t x, int32_t y);

}  // namespace kv
