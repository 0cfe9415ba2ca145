/*
 * Implements the in-memory desktop: windows_ holds each window's data, zOrder_ and children_ hold
 * sibling order top first, and SiblingsOf picks the right list for a parent. AddWindow, Close and
 * Raise keep those lists in step with windows_. The query methods read the data and answer empty,
 * 0 or false for unknown handles. Calls that act on windows record an Event first, with the
 * clock's tick, so tests can check order and timing. WindowAtPoint searches the Z order depth
 * first, and CaptureWindow builds an Rgb24 picture from stored pixels and a fill colour.
 */
#include "tests/support/fakes/FakeDesktop.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kv::platform {

WindowHandle FakeDesktop::AddWindow(WindowHandle parent, std::string title, std::string className, ScreenRect rect,
                                    bool visible) {
    // A nonzero parent must already exist, so every window's parent chain ends at a top-level
    // window.
    if (parent != 0 && !WindowExists(parent)) throw std::out_of_range("FakeDesktop: no parent window");
    const WindowHandle handle = next_;
    // Handles start at 0x10010 and step by 0x10, so none is 0, the value that means "no window".
    next_ += 0x10;
    Window& window = windows_[handle];
    window.parent = parent;
    window.title = std::move(title);
    window.className = std::move(className);
    window.visible = visible;
    window.rect = rect;
    auto& siblings = SiblingsOf(parent);
    // The front of each sibling list is the top, so a new window lands above its siblings.
    siblings.insert(siblings.begin(), handle);
    return handle;
}

void FakeDesktop::Close(WindowHandle window) {
    const auto found = windows_.find(window);
    if (found == windows_.end()) return;
    // The list is copied because each Close(child) removes the child from children_[window] while
    // the loop runs; indexing also creates an empty entry for a childless window, which the erase
    // below removes.
    const auto children = children_[window];
    for (const WindowHandle child : children) Close(child);
    children_.erase(window);
    auto& siblings = SiblingsOf(found->second.parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    windows_.erase(found);
    // A closed window stops being foreground or active, which then read 0.
    if (foreground_ == window) foreground_ = 0;
    if (active_ == window) active_ = 0;
}

// at throws std::out_of_range for an unknown handle instead of adding a window.
FakeDesktop::Window& FakeDesktop::Get(WindowHandle window) { return windows_.at(window); }

std::vector<FakeDesktop::Event> FakeDesktop::EventsOf(EventKind kind) const {
    std::vector<Event> result;
    for (const Event& event : events_) {
        if (event.kind == kind) result.push_back(event);
    }
    return result;
}

// Depth first: each child comes right before its own descendants, siblings top first.
std::vector<WindowHandle> FakeDesktop::DescendantWindows(WindowHandle parent) {
    std::vector<WindowHandle> result;
    const auto found = children_.find(parent);
    if (found == children_.end()) return result;
    for (const WindowHandle child : found->second) {
        result.push_back(child);
        const auto below = DescendantWindows(child);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

std::string FakeDesktop::WindowTitle(WindowHandle window) {
    const auto found = windows_.find(window);
    // Titles and class names are cut to 254 characters.
    return found == windows_.end() ? std::string() : found->second.title.substr(0, 254);
}

std::string FakeDesktop::WindowClassName(WindowHandle window) {
    const auto found = windows_.find(window);
    return found == windows_.end() ? std::string() : found->second.className.substr(0, 254);
}

bool FakeDesktop::WindowVisible(WindowHandle window) {
    // A window counts as visible only if it and every ancestor are visible; an unknown handle
    // gives false.
    for (auto found = windows_.find(window); found != windows_.end(); found = windows_.find(found->second.parent)) {
        if (!found->second.visible) return false;
        if (found->second.parent == 0) return true;
    }
    return false;
}

std::optional<ScreenRect> FakeDesktop::WindowRect(WindowHandle window) {
    const auto found = windows_.find(window);
    if (found == windows_.end()) return std::nullopt;
    return found->second.rect;
}

WindowHandle FakeDesktop::WindowParent(WindowHandle window) {
    const auto found = windows_.find(window);
    return found == windows_.end() ? 0 : found->second.parent;
}

bool FakeDesktop::WindowMinimised(WindowHandle window) {
    const auto found = windows_.find(window);
    return found != windows_.end() && found->second.minimised;
}

bool FakeDesktop::WindowCloaked(WindowHandle window) {
    const auto found = windows_.find(window);
    return found != windows_.end() && found->second.cloaked;
}

// Takes the first sibling from the top that is visible and contains the point, then tries its
// children. If no child hits, the window itself is the answer. Children of a hidden window, or of
// one that misses the point, are never searched.
WindowHandle FakeDesktop::DeepestAt(const std::vector<WindowHandle>& siblings, ScreenPoint point) const {
    for (const WindowHandle handle : siblings) {
        const Window& window = windows_.at(handle);
        if (!window.visible || !window.rect.Contains(point)) continue;
        const auto children = children_.find(handle);
        if (children != children_.end()) {
            const WindowHandle inner = DeepestAt(children->second, point);
            if (inner != 0) return inner;
        }
        return handle;
    }
    return 0;
}

WindowHandle FakeDesktop::WindowAtPoint(ScreenPoint point) {
    // Every query is logged, including those that find nothing.
    pointQueries_.push_back(point);
    return DeepestAt(zOrder_, point);
}

void FakeDesktop::BringToTop(WindowHandle window) {
    // The call is recorded even for an unknown handle, which then changes nothing.
    Record(EventKind::BringToTop, window);
    if (WindowExists(window)) Raise(window);
}

void FakeDesktop::SetForeground(WindowHandle window) {
    Record(EventKind::SetForeground, window);
    if (!WindowExists(window)) return;
    // The foreground window is a top-level window; a child makes its top-level ancestor so.
    WindowHandle top = window;
    while (windows_.at(top).parent != 0) top = windows_.at(top).parent;
    // Only a top-level window becomes foreground, and it is raised in the Z order.
    foreground_ = top;
    Raise(top);
}

WindowHandle FakeDesktop::LastActivePopup(WindowHandle owner) {
    const auto found = windows_.find(owner);
    // An unknown owner, or one without a popup, answers with itself.
    if (found == windows_.end() || found->second.lastActivePopup == 0) return owner;
    return found->second.lastActivePopup;
}

void FakeDesktop::SetActive(WindowHandle window) {
    Record(EventKind::SetActive, window);
    if (WindowExists(window)) active_ = window;
}

void FakeDesktop::PostMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Messages are only logged; no window's state changes.
    Record(EventKind::Post, window, message, wParam, lParam);
}

void FakeDesktop::SendMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    Record(EventKind::Send, window, message, wParam, lParam);
}

void FakeDesktop::SetCursorPosition(ScreenPoint point) {
    Record(EventKind::SetCursor, 0, 0, 0, 0, point);
    cursor_ = point;
}

bool FakeDesktop::CaptureWindow(WindowHandle window, Picture& target) {
    const auto found = windows_.find(window);
    if (found == windows_.end()) return false;
    const Window& source = found->second;
    const int32_t width = source.rect.Width();
    const int32_t height = source.rect.Height();
    // An empty rectangle or a window marked captureFails fails without touching the target.
    if (width <= 0 || height <= 0 || source.captureFails) return false;
    target.Reshape(width, height, PixelFormat::Rgb24);
    const bool hasPixels = source.pixels.Format() == PixelFormat::Rgb24;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = target.Row(y);
        // Stored pixels are copied where they overlap the window, and the rest is filled in blue,
        // green, red byte order. For a window 100 wide with pixels 60 wide and 10 tall, rows 0 to
        // 9 copy 60 pixels and fill 40, and every later row is all fill.
        const int32_t drawn = hasPixels && y < source.pixels.Height() ? std::min(width, source.pixels.Width()) : 0;
        if (drawn > 0) std::memcpy(row, source.pixels.Row(y), 3 * static_cast<std::size_t>(drawn));
        for (int32_t x = drawn; x < width; ++x) {
            row[3 * x] = source.fillBlue;
            row[3 * x + 1] = source.fillGreen;
            row[3 * x + 2] = source.fillRed;
        }
    }
    return true;
}

std::vector<WindowHandle>& FakeDesktop::SiblingsOf(WindowHandle parent) {
    // Parent 0 means the top-level Z order; for any other parent, indexing creates an empty child
    // list if there is none.
    return parent == 0 ? zOrder_ : children_[parent];
}

void FakeDesktop::Raise(WindowHandle window) {
    // Moves the window to the front of its siblings; unknown handles throw, so callers check
    // existence first.
    auto& siblings = SiblingsOf(windows_.at(window).parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    siblings.insert(siblings.begin(), window);
}

void FakeDesktop::Record(EventKind kind, WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam,
                         ScreenPoint point) {
    // Without a clock the tick is 0.
    events_.push_back({kind, window, message, wParam, lParam, point, clock_ != nullptr ? clock_->TickCount() : 0});
}

}  // namespace kv::platform
