/*
 * Walks the desktop's top-level windows in the order given, skipping handles in own and invisible
 * windows, and keeps each non-empty trimmed title once, at the position where it first appears.
 */
#include "dialogs/OpenWindowTitles.h"

#include "settings/NumberText.h"

#include <algorithm>

namespace kv {

std::vector<std::string> OpenWindowTitles(platform::Desktop& desktop, const std::vector<platform::WindowHandle>& own) {
    std::vector<std::string> titles;
    for (const platform::WindowHandle window : desktop.TopLevelWindows()) {
        if (std::find(own.begin(), own.end(), window) != own.end() || !desktop.WindowVisible(window)) continue;
        std::string title = TrimBlanks(desktop.WindowTitle(window));
        if (!title.empty() && std::find(titles.begin(), titles.end(), title) == titles.end())
            titles.push_back(std::move(title));
    }
    return titles;
}

}  // namespace kv
