#pragma once

// Whether the live picture can be copied off the screen as the camera shows it, and where the
// program's own window goes so that it does not hide it. Pure geometry, no OS.
#include "platform/Desktop.h"
#include "texts/Language.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

using platform::ScreenRect;

// A live picture smaller than this (the part of it inside its window) tells nothing useful.
inline constexpr int32_t MinimumLivePictureWidth = 64;
inline constexpr int32_t MinimumLivePictureHeight = 48;

enum class LiveViewVisibility : uint8_t { Visible, Covered, OffScreen, TooSmall, Minimised, NoPicture };

struct LiveViewVerdict {
    LiveViewVisibility visibility = LiveViewVisibility::Visible;
    std::string coveredBy;  // the title of the covering window, for Covered
    bool Visible() const { return visibility == LiveViewVisibility::Visible; }
    friend bool operator==(const LiveViewVerdict&, const LiveViewVerdict&) = default;
};

// A top-level window higher in the Z order than the live view's.
struct WindowAbove {
    ScreenRect rect;
    std::string title;
    bool visible = true;  // shown and not minimised
};

// What the desktop shows of the live picture.
struct LiveViewScene {
    ScreenRect picture;       // the picture window's rectangle
    ScreenRect pictureShown;  // the part of it inside its ancestors' rectangles
    std::vector<ScreenRect> monitors;
    std::vector<WindowAbove> windowsAbove;  // top of the Z order first
    bool minimised = false;                 // the live-view window
};

bool Overlap(const ScreenRect& a, const ScreenRect& b);
ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b);
int64_t OverlapArea(const ScreenRect& a, const ScreenRect& b);
// True when every pixel of the rectangle lies on one monitor or another.
bool FullyOnMonitors(const ScreenRect& rect, const std::vector<ScreenRect>& monitors);

// Minimised, then too small, then off the screen, then covered by the topmost window above it.
LiveViewVerdict JudgeLiveView(const LiveViewScene& scene);

// The status bar's text for a verdict that is not Visible.
std::string LiveViewVerdictText(const LiveViewVerdict& verdict, Language language);

// Where a window of the size of `window` goes so that it does not overlap `liveView`: right of
// it, else left, else below, else above, inside the work area of the live view's monitor and
// as close to the live view as it fits. Without room anywhere, the place of these with the
// least overlap (kept inside the work area as far as the window's size allows).
ScreenRect PlaceBeside(const ScreenRect& window, const ScreenRect& liveView, const ScreenRect& workArea);

}  // namespace kv
