/*
 * Drives EOS Utility through its windows. Connect finds each needed window by title, then the
 * child lying at a configured offset, and stores the handles that CheckConnection,
 * CaptureLiveView, CheckLiveView and the button methods use afterwards. Button presses go as mouse
 * messages to point (10, 10) of the stored button window, and the foreground is then handed back
 * to the program's own window. CheckLiveView gathers the picture's clipped rectangle, the monitors
 * and the covering windows into a scene that JudgeLiveView decides on.
 */
#include "remote/EosUtility.h"

#include "platform/Services.h"
#include "remote/CursorGlide.h"
#include "texts/Texts.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace kv {
namespace {

// A text with "%d/%d" filled in.
std::string WithOffset(const std::string& pattern, Offset offset) {
    // Replaces the first "%d/%d" (5 characters) with the offset's dx and dy, so "at %d/%d" with
    // (10, 20) becomes "at 10/20".
    const std::size_t at = pattern.find("%d/%d");
    return pattern.substr(0, at) + std::to_string(offset.dx) + "/" + std::to_string(offset.dy) + pattern.substr(at + 5);
}

intptr_t PackPoint(int32_t x, int32_t y) {
    // Packs a client point the way mouse messages carry it: x in the low 16 bits and y above them,
    // so (10, 10) gives 0x000A000A. Masking x keeps a negative x out of y's bits.
    return static_cast<intptr_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

// Raises the program's window when Connect ends, also by an error.
class RaiseOnExit {
public:
    // The handle's value is taken at construction, and a zero handle raises nothing.
    RaiseOnExit(platform::Desktop& desktop, WindowHandle window) : desktop_(desktop), window_(window) {}
    ~RaiseOnExit() {
        if (window_ != 0) desktop_.BringToTop(window_);
    }
    RaiseOnExit(const RaiseOnExit&) = delete;
    RaiseOnExit& operator=(const RaiseOnExit&) = delete;

private:
    platform::Desktop& desktop_;
    WindowHandle window_;
};

// The client point that every click and every "show" glide aims at.
constexpr int32_t ClickX = 10;
constexpr int32_t ClickY = 10;

}  // namespace

TEosUtility::TEosUtility(platform::Desktop& desktop, platform::Services& services,
                         const UtilityInterfaceParams& params)
    : UserTexts(services.locale), desktop_(desktop), services_(services), params_(params) {}

bool TEosUtility::FindAtPosition(WindowHandle window, int32_t x, int32_t y, WindowHandle& found, Offset& tried) {
    // tried is filled even when nothing is found, so the caller's error text can show the offset
    // that was looked at.
    tried = ResolveWindowOffset(window, x, y);
    found = WindowAtOffset(window, tried.dx, tried.dy).window;
    return found != 0;
}

ConnectResult TEosUtility::Connect(ConnectionKind kind) {
    const auto failed = [](std::string error) { return ConnectResult{false, std::move(error)}; };
    // Declared before every return, so its destructor raises the program's window after success,
    // after each failed search and after any exception alike.
    const RaiseOnExit raise(desktop_, programWindow_);
    Offset tried;

    const std::string liveTitle = params_.LiveViewWindowTitle;
    // Each handle is stored before it is checked, so a failed Connect still leaves fields updated
    // while Kind keeps its old value.
    LiveViewWindow = FindWindowByTitle(liveTitle);
    if (LiveViewWindow == 0) {
        return failed(WithValue(Text(TextId::LiveViewWindowNotFound), liveTitle));
    }
    // Raised first so the live-view window lies on top when WindowAtOffset looks up what is at the
    // configured point.
    desktop_.BringToTop(LiveViewWindow);
    if (!FindAtPosition(LiveViewWindow, params_.LiveWindowPositionX, params_.LiveWindowPositionY, LiveViewPicture,
                        tried)) {
        return failed(WithOffset(Text(TextId::PictureWindowNotFound), tried));
    }

    // At most one of the two extra branches runs; LiveViewOnly needs only the live-view pair
    // above.
    if (kind == ConnectionKind::Photo) {
        const std::string remoteTitle = params_.RemoteControlWindowTitle;
        RemoteControlWindow = FindWindowByTitle(remoteTitle);
        if (RemoteControlWindow == 0) {
            return failed(WithValue(Text(TextId::RemoteControlWindowNotFound), remoteTitle));
        }
        if (!FindAtPosition(RemoteControlWindow, params_.ShutterButtonX, params_.ShutterButtonY, ShutterButton,
                            tried)) {
            return failed(WithOffset(Text(TextId::TriggerButtonNotFound), tried));
        }
    }

    if (kind == ConnectionKind::Movie) {
        const std::string movieTitle = params_.MovieRecordButtonWindowTitle;
        MovieRecordWindow = FindWindowByTitle(movieTitle);
        if (MovieRecordWindow == 0) {
            return failed(WithValue(Text(TextId::MovieButtonWindowNotFound), movieTitle));
        }
        if (!FindAtPosition(MovieRecordWindow, params_.MovieRecordButtonX, params_.MovieRecordButtonY,
                            MovieRecordButton, tried)) {
            return failed(WithOffset(Text(TextId::MovieButtonNotFound), tried));
        }
    }

    // Set only here, after every search for the kind has succeeded; the button methods test it
    // before sending anything.
    Kind = kind;
    return {true, {}};
}

bool TEosUtility::CheckConnection() {
    // Every kind needs the live-view pair; LiveViewOnly needs nothing more.
    if (!WindowAlive(LiveViewWindow) || !WindowAlive(LiveViewPicture)) return false;
    if (Kind == ConnectionKind::Photo) return WindowAlive(RemoteControlWindow) && WindowAlive(ShutterButton);
    if (Kind == ConnectionKind::Movie) return WindowAlive(MovieRecordWindow) && WindowAlive(MovieRecordButton);
    return true;
}

// A hidden picture window has no live picture: copied from the screen, it would give whatever
// lies behind it.
bool TEosUtility::CaptureLiveView(Picture* picture) {
    if (LiveViewPicture == 0 || picture == nullptr || !desktop_.WindowVisible(LiveViewPicture)) return false;
    return desktop_.CaptureWindow(LiveViewPicture, *picture);
}

WindowHandle TEosUtility::TopLevelOf(WindowHandle window) {
    // Climbs parents until WindowParent returns 0, ending on the top-level window, or on the
    // window itself when it has no parent.
    for (WindowHandle parent = desktop_.WindowParent(window); parent != 0; parent = desktop_.WindowParent(window))
        window = parent;
    return window;
}

// Top-level windows above the given one in the Z order, top first. Only those over the picture
// are asked for their title: that asks their program, which may not answer at once.
std::vector<WindowAbove> TEosUtility::WindowsAbove(WindowHandle topLevel, const platform::ScreenRect& picture) {
    std::vector<WindowAbove> above;
    for (const WindowHandle window : desktop_.TopLevelWindows()) {
        // The list runs from the top, so reaching the live view's own top-level window ends the
        // windows that can lie over it.
        if (window == topLevel) break;
        const bool shown =
            desktop_.WindowVisible(window) && !desktop_.WindowMinimised(window) && !desktop_.WindowCloaked(window);
        // A window whose rectangle cannot be read gets a default rectangle, and the Overlap test
        // below decides whether it is listed.
        const platform::ScreenRect rect = desktop_.WindowRect(window).value_or(platform::ScreenRect{});
        if (shown && Overlap(rect, picture)) above.push_back({rect, desktop_.WindowTitle(window)});
    }
    return above;
}

LiveViewVerdict TEosUtility::CheckLiveView() {
    const auto picture = desktop_.WindowRect(LiveViewPicture);
    // No picture window, or no readable rectangle, gives the default verdict.
    if (LiveViewPicture == 0 || !picture) return {};
    LiveViewScene scene;
    scene.picture = *picture;
    scene.pictureShown = *picture;
    WindowHandle top = LiveViewPicture;
    // Each ancestor clips the shown part, so a picture lying partly outside a parent ends with
    // pictureShown differing from picture. A minimised ancestor marks the picture minimised too.
    for (WindowHandle parent = desktop_.WindowParent(top); parent != 0; parent = desktop_.WindowParent(top)) {
        scene.pictureShown = Intersection(scene.pictureShown, desktop_.WindowRect(parent).value_or(platform::ScreenRect{}));
        scene.minimised = scene.minimised || desktop_.WindowMinimised(parent);
        top = parent;
    }
    scene.minimised = scene.minimised || desktop_.WindowMinimised(top);
    for (const platform::MonitorArea& monitor : desktop_.Monitors()) scene.monitors.push_back(monitor.bounds);
    // Only windows over the shown part are gathered, and top is where the walk down the Z order
    // stops.
    scene.windowsAbove = WindowsAbove(top, scene.pictureShown);
    return JudgeLiveView(scene);
}

std::optional<platform::ScreenRect> TEosUtility::PlaceBesideLiveView(const platform::ScreenRect& window) {
    const auto liveView = desktop_.WindowRect(TopLevelOf(LiveViewWindow));
    if (LiveViewWindow == 0 || !liveView) return std::nullopt;
    const std::vector<platform::MonitorArea> monitors = desktop_.Monitors();
    if (monitors.empty()) return std::nullopt;
    // Picks the monitor overlapping the top-level live-view window most; because the comparison is
    // strict, ties keep the earlier monitor.
    const platform::MonitorArea* home = &monitors.front();
    for (const platform::MonitorArea& monitor : monitors)
        if (OverlapArea(monitor.bounds, *liveView) > OverlapArea(home->bounds, *liveView)) home = &monitor;
    // The window is placed within that monitor's work area, not its full bounds.
    return PlaceBeside(window, *liveView, home->workArea);
}

void TEosUtility::PressShutterButton() {
    // Kind is checked before anything is sent, so after a Connect of another kind the press throws
    // instead of clicking a stale handle.
    if (Kind != ConnectionKind::Photo) {
        throw std::runtime_error(Text(TextId::NotInPhotoModeToPress));
    }
    SendMouseButton(ShutterButton, ClickX, ClickY, true);
    // SendMouseButton made EOS Utility's window active; this hands the foreground back to the
    // program.
    HandForegroundBack();
}

void TEosUtility::ReleaseShutterButton() {
    if (Kind != ConnectionKind::Photo) {
        throw std::runtime_error(Text(TextId::NotInPhotoModeToRelease));
    }
    SendMouseButton(ShutterButton, ClickX, ClickY, false);
    HandForegroundBack();
}

void TEosUtility::ClickMovieRecordButton() {
    if (Kind != ConnectionKind::Movie) {
        throw std::runtime_error(Text(TextId::NotInMovieMode));
    }
    SendMouseButton(MovieRecordButton, ClickX, ClickY, true);
    // Holds the button down for 150 ms between the sent down and up.
    services_.clock.Sleep(150);
    SendMouseButton(MovieRecordButton, ClickX, ClickY, false);
    HandForegroundBack();
}

void TEosUtility::ShowPosition(WindowHandle window, uint32_t durationMs) {
    GlideCursor(window, ClickX, ClickY, durationMs);
}

WindowHandle TEosUtility::FindWindowByTitle(const std::string& wantedTitle) {
    return kv::FindWindowByTitle(desktop_, wantedTitle);
}

Offset TEosUtility::ResolveWindowOffset(WindowHandle window, int32_t x, int32_t y) {
    return kv::ResolveWindowOffset(desktop_.WindowRect(window).value_or(platform::ScreenRect{}), x, y);
}

TEosUtility::FoundWindow TEosUtility::WindowAtOffset(WindowHandle window, int32_t dx, int32_t dy) {
    // Foreground first, then a 100 ms wait, so the hit test below sees this window on top rather
    // than whatever covered it.
    desktop_.SetForeground(window);
    services_.clock.Sleep(100);
    FoundWindow found;
    const auto rect = desktop_.WindowRect(window);
    if (!rect) return found;
    // Offsets count from the window's outer top-left corner, in screen coordinates.
    const platform::ScreenPoint point{rect->left + dx, rect->top + dy};
    found.window = desktop_.WindowAtPoint(point);
    if (found.window == 0) return found;
    // When the found window's rectangle cannot be read, ox and oy stay 0.
    if (const auto foundRect = desktop_.WindowRect(found.window)) {
        found.ox = point.x - foundRect->left;
        found.oy = point.y - foundRect->top;
    }
    return found;
}

bool TEosUtility::WindowAlive(WindowHandle window) { return window != 0 && desktop_.WindowExists(window); }

void TEosUtility::SendMouseButton(WindowHandle window, int32_t x, int32_t y, bool down) {
    desktop_.SetActive(window);
    if (down) {
        // The down carries the left-button flag as held; the up carries no buttons.
        desktop_.SendMessageTo(window, platform::MessageLeftButtonDown, platform::MouseKeyLeftButton, PackPoint(x, y));
    } else {
        desktop_.SendMessageTo(window, platform::MessageLeftButtonUp, 0, PackPoint(x, y));
    }
}

void TEosUtility::GlideCursor(WindowHandle window, int32_t x, int32_t y, uint32_t durationMs) {
    // A zero handle or an unreadable rectangle ends the glide before the cursor moves.
    const auto rect = window != 0 ? desktop_.WindowRect(window) : std::nullopt;
    if (!rect) return;
    auto& clock = services_.clock;
    // Each step sleeps 5 ms, and each point actually pointed at adds WindowAtOffset's 100 ms wait,
    // so the glide takes longer than durationMs.
    const GlidePlan plan = PlanGlide(desktop_.CursorPosition(), *rect, x, y, durationMs);
    for (const GlidePlan::Step& step : plan.steps) {
        clock.Sleep(5);
        if (step.inside) PointAt(window, step.offset.x, step.offset.y);
    }
    clock.Sleep(5);
    // These last two moves are made even when every step fell outside the window.
    PointAt(window, plan.shortOfTarget.x, plan.shortOfTarget.y);
    clock.Sleep(5);
    PointAt(window, plan.target.x, plan.target.y);
}

void TEosUtility::PointAt(WindowHandle window, int32_t x, int32_t y) {
    const FoundWindow found = WindowAtOffset(window, x, y);
    // The move goes to the child under the point, in that child's own coordinates. The real cursor
    // is set in screen coordinates from the outer window's corner.
    if (found.window != 0) desktop_.PostMessageTo(found.window, platform::MessageMouseMove, 0, PackPoint(found.ox, found.oy));
    if (const auto rect = desktop_.WindowRect(window)) desktop_.SetCursorPosition({rect->left + x, rect->top + y});
}

// To the program's dialog when one is open (a press made from it), else its main window.
void TEosUtility::HandForegroundBack() {
    // Nothing happens until SetProgramWindow has given a handle.
    if (programWindow_ == 0) return;
    const WindowHandle back = desktop_.LastActivePopup(programWindow_);
    desktop_.SetActive(back);
    desktop_.SetForeground(back);
}

}  // namespace kv
