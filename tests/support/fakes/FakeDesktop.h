#pragma once

#include "platform/Clock.h"
#include "platform/Desktop.h"

#include <map>
#include <string>
#include <vector>

namespace kv::platform {

// An in-memory desktop for tests: windows with titles, classes, visibility, outer rectangles,
// parents, Z order and pixels, and a log of everything done to them.
//
// New windows go on top of their siblings. Rectangles are screen coordinates for children
// too. Events carry the clock's tick when a clock is given.
class FakeDesktop : public Desktop {
public:
    struct Window {
        WindowHandle parent = 0;
        std::string title;
        std::string className;
        bool visible = true;
        ScreenRect rect;
        // Shown by captures; when empty, captures give the window's fill colour instead.
        Picture pixels;
        uint8_t fillBlue = 0, fillGreen = 0, fillRed = 0;
        // A window whose pixels cannot be read (captures return false).
        bool captureFails = false;
        bool minimised = false;
        bool cloaked = false;
        // A top-level window's last active owned window (its dialog), 0 for none.
        WindowHandle lastActivePopup = 0;
    };

    enum class EventKind { BringToTop, SetForeground, SetActive, Post, Send, SetCursor };

    struct Event {
        EventKind kind = EventKind::Post;
        WindowHandle window = 0;
        uint32_t message = 0;
        uintptr_t wParam = 0;
        intptr_t lParam = 0;
        ScreenPoint point;  // SetCursor only
        uint32_t tick = 0;
        friend bool operator==(const Event&, const Event&) = default;
    };

    explicit FakeDesktop(const Clock* clock = nullptr) : clock_(clock) {}

    // Adds a window on top of its siblings (parent 0: a top-level window) and returns its handle.
    WindowHandle AddWindow(WindowHandle parent, std::string title, std::string className, ScreenRect rect,
                           bool visible = true);
    // Destroys the window and its descendants.
    void Close(WindowHandle window);
    // The window's data, to change it; throws std::out_of_range for an unknown handle.
    Window& Get(WindowHandle window);
    // Top-level windows, top of the Z order first.
    const std::vector<WindowHandle>& ZOrder() const { return zOrder_; }
    // One 1920x1080 monitor with a 40-pixel task bar at the bottom until set.
    void SetMonitors(std::vector<MonitorArea> monitors) { monitors_ = std::move(monitors); }
    WindowHandle Foreground() const { return foreground_; }
    WindowHandle Active() const { return active_; }

    const std::vector<Event>& Events() const { return events_; }
    std::vector<Event> EventsOf(EventKind kind) const;
    void ClearEvents() { events_.clear(); }
    // Calls of WindowAtPoint, in order.
    const std::vector<ScreenPoint>& PointQueries() const { return pointQueries_; }

    // Desktop
    std::vector<WindowHandle> TopLevelWindows() override { return zOrder_; }
    std::vector<WindowHandle> DescendantWindows(WindowHandle parent) override;
    std::string WindowTitle(WindowHandle window) override;
    std::string WindowClassName(WindowHandle window) override;
    bool WindowVisible(WindowHandle window) override;
    bool WindowExists(WindowHandle window) override { return windows_.count(window) != 0; }
    std::optional<ScreenRect> WindowRect(WindowHandle window) override;
    WindowHandle WindowParent(WindowHandle window) override;
    bool WindowMinimised(WindowHandle window) override;
    bool WindowCloaked(WindowHandle window) override;
    std::vector<MonitorArea> Monitors() override { return monitors_; }
    WindowHandle WindowAtPoint(ScreenPoint point) override;
    void BringToTop(WindowHandle window) override;
    void SetForeground(WindowHandle window) override;
    void SetActive(WindowHandle window) override;
    WindowHandle LastActivePopup(WindowHandle owner) override;
    void PostMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void SendMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    ScreenPoint CursorPosition() override { return cursor_; }
    void SetCursorPosition(ScreenPoint point) override;
    bool CaptureWindow(WindowHandle window, Picture& target) override;

private:
    std::vector<WindowHandle>& SiblingsOf(WindowHandle parent);
    void Raise(WindowHandle window);
    WindowHandle DeepestAt(const std::vector<WindowHandle>& siblings, ScreenPoint point) const;
    void Record(EventKind kind, WindowHandle window, uint32_t message = 0, uintptr_t wParam = 0, intptr_t lParam = 0,
                ScreenPoint point = {});

    const Clock* clock_;
    WindowHandle next_ = 0x10010;
    std::map<WindowHandle, Window> windows_;
    std::vector<WindowHandle> zOrder_;                              // top-level, top first
    std::map<WindowHandle, std::vector<WindowHandle>> children_;  // per parent, top first
    WindowHandle foreground_ = 0;
    WindowHandle active_ = 0;
    ScreenPoint cursor_;
    std::vector<Event> events_;
    std::vector<ScreenPoint> pointQueries_;
    std::vector<MonitorArea> monitors_{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}};
};

}  // namespace kv::platform
