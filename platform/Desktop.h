#pragma once

#include "picture/Picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::platform {

// A window of any program on the desktop, as the OS numbers it; 0 is no window.
// The handles are borrowed: nothing here creates or destroys the windows they name.
using WindowHandle = std::uintptr_t;

struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A window's outer rectangle in screen pixels (frame and title bar included); right and
// bottom lie just outside.
struct ScreenRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool Contains(ScreenPoint p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// A monitor: its whole rectangle and the part of it not taken by task bars.
struct MonitorArea {
    ScreenRect bounds;
    ScreenRect workArea;
    friend bool operator==(const MonitorArea&, const MonitorArea&) = default;
};

// The mouse messages posted to other programs' windows, with their standard values.
inline constexpr uint32_t MessageMouseMove = 0x0200;
inline constexpr uint32_t MessageLeftButtonDown = 0x0201;
inline constexpr uint32_t MessageLeftButtonUp = 0x0202;
inline constexpr uintptr_t MouseKeyLeftButton = 0x0001;

// The shared desktop: other programs' windows, their pixels, posted messages and the cursor.
// Queries on a window that no longer exists return empty values, never throw.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Every top-level window, visible or not, top of the Z order first.
    virtual std::vector<WindowHandle> TopLevelWindows() = 0;
    // Every descendant of a window (children, their children, ...), parents before children.
    virtual std::vector<WindowHandle> DescendantWindows(WindowHandle parent) = 0;
    // Title and class name, UTF-8, each at most 254 characters.
    virtual std::string WindowTitle(WindowHandle window) = 0;
    virtual std::string WindowClassName(WindowHandle window) = 0;
    // True when the window and all its ancestors are shown.
    virtual bool WindowVisible(WindowHandle window) = 0;
    // True while the handle names an existing window (false for 0).
    virtual bool WindowExists(WindowHandle window) = 0;
    // The outer rectangle; none for a window that does not exist.
    virtual std::optional<ScreenRect> WindowRect(WindowHandle window) = 0;
    // The window's parent; 0 for a top-level window or one that does not exist.
    virtual WindowHandle WindowParent(WindowHandle window) = 0;
    // True for a minimised (iconic) window.
    virtual bool WindowMinimised(WindowHandle window) = 0;
    // True for a window the system keeps from the screen although it counts as visible (a
    // suspended app's, one on another virtual desktop).
    virtual bool WindowCloaked(WindowHandle window) = 0;
    // The monitors of the desktop; their union is the virtual screen.
    virtual std::vector<MonitorArea> Monitors() = 0;
    // The deepest visible window at a screen point, or 0.
    virtual WindowHandle WindowAtPoint(ScreenPoint point) = 0;

    // Puts a top-level window at the top of the Z order without moving, sizing or
    // activating it.
    virtual void BringToTop(WindowHandle window) = 0;
    virtual void SetForeground(WindowHandle window) = 0;
    virtual void SetActive(WindowHandle window) = 0;
    // Of a top-level window and the windows it owns (its dialogs), the one active last: the
    // window to give the foreground back to. The window itself when it owns none.
    virtual WindowHandle LastActivePopup(WindowHandle owner) = 0;

    // Queues a message for the window's thread; does not wait for it to be handled.
    virtual void PostMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    // Hands a message to the window's procedure past its thread's posted queue, so that no
    // loop of that thread (the system's move loop of a window being dragged takes any button-up
    // from the queue) can swallow it; messages sent so are handled in the order sent, each
    // exactly once. Does not wait for it to be handled (a wait with a time limit would drop a
    // message the window's thread had not taken by then).
    virtual void SendMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;

    virtual ScreenPoint CursorPosition() = 0;
    virtual void SetCursorPosition(ScreenPoint point) = 0;

    // Copies the window's whole outer rectangle, pixel for pixel, into an Rgb24 picture of
    // the same size; false (picture untouched) when the window is gone, empty, or no pixels
    // could be read.
    virtual bool CaptureWindow(WindowHandle window, Picture& target) = 0;
};

}  // namespace kv::platform
