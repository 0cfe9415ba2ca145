/*
 * Finds a window by its title. ListWindows takes a snapshot of the desktop's visible top-level
 * windows together with their descendants, NormalizeTitle puts titles into one comparable form,
 * and FindWindowByTitle searches only the snapshot's top-level entries for a substring match.
 * ResolveWindowOffset turns a configured position into an offset inside a window's rectangle.
 */
#include "remote/WindowDiscovery.h"

namespace kv {

std::string NormalizeTitle(std::string_view text) {
    // The byte is cast to unsigned so that UTF-8 bytes above 127 are never trimmed.
    const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;

    std::string result;
    result.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        // Only plain blanks fold: "a  \t b" becomes "a \t b", because the blank after the tab
        // follows a tab.
        if (text[i] == ' ' && i > begin && text[i - 1] == ' ') continue;
        result.push_back(text[i]);
    }
    return result;
}

std::vector<WindowEntry> ListWindows(platform::Desktop& desktop) {
    std::vector<WindowEntry> entries;
    for (const WindowHandle window : desktop.TopLevelWindows()) {
        const std::string title = desktop.WindowTitle(window);
        const std::string className = desktop.WindowClassName(window);
        // A hidden top-level window is skipped, and so are its descendants, whether or not they
        // are visible.
        if (!desktop.WindowVisible(window)) continue;
        entries.push_back({className, title, window, false});
        for (const WindowHandle child : desktop.DescendantWindows(window)) {
            entries.push_back({desktop.WindowClassName(child), desktop.WindowTitle(child), child, true});
        }
    }
    return entries;
}

WindowHandle FindWindowByTitle(const std::vector<WindowEntry>& windows, std::string_view wantedTitle) {
    const std::string wanted = NormalizeTitle(wantedTitle);
    // An empty wanted title would be found in every title, so it matches nothing instead.
    if (wanted.empty()) return 0;
    for (const WindowEntry& entry : windows) {
        if (entry.isChild) continue;
        if (NormalizeTitle(entry.title).find(wanted) != std::string::npos) return entry.id;
    }
    return 0;
}

WindowHandle FindWindowByTitle(platform::Desktop& desktop, std::string_view wantedTitle) {
    return FindWindowByTitle(ListWindows(desktop), wantedTitle);
}

Offset ResolveWindowOffset(const platform::ScreenRect& rect, int32_t x, int32_t y) {
    // Example: for a rectangle 800 wide, x = -10 gives dx = 790, and x = 10 stays 10.
    return {x >= 0 ? x : rect.Width() + x, y >= 0 ? y : rect.Height() + y};
}

}  // namespace kv
