#pragma once

#include "picture/Picture.h"
#include "platform/Desktop.h"
#include "remote/ConnectionKind.h"
#include "remote/LiveViewVisibility.h"
#include "settings/UtilityInterfaceParams.h"
#include "remote/WindowDiscovery.h"
#include "platform/Services.h"
#include "texts/Texts.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// What a Connect found: ok, or the reason it failed, in the user's language.
struct ConnectResult {
    bool ok = false;
    std::string error;
};

// A connection to EOS Utility through its windows on the desktop: finds them by title and
// position, copies the live picture, and posts clicks to its buttons.
//
// The window handles are EOS Utility's, borrowed: stored and tested, never owned. Sleeps and
// ticks come from the services' clock, texts in the language their locale tells.
class TEosUtility : private UserTexts {
public:
    // The parameters are read anew by every Connect; desktop, services and parameters must
    // outlive this object.
    TEosUtility(platform::Desktop& desktop, platform::Services& services, const UtilityInterfaceParams& params);

    // The program's main window: raised again after every Connect, and given the foreground
    // back after every button press. 0 until set.
    void SetProgramWindow(WindowHandle window) { programWindow_ = window; }

    ConnectionKind Kind = ConnectionKind::LiveViewOnly;  // of the last successful Connect
    WindowHandle LiveViewWindow = 0;
    WindowHandle LiveViewPicture = 0;
    WindowHandle RemoteControlWindow = 0;
    WindowHandle ShutterButton = 0;
    WindowHandle MovieRecordWindow = 0;
    WindowHandle MovieRecordButton = 0;

    // Finds the windows the kind needs: ok, or not ok with the reason. Each handle is stored
    // as soon as its search returns; Kind changes only on success. Raises the program's window
    // last, whatever happened.
    ConnectResult Connect(ConnectionKind kind);
    // True while every window the current Kind needs still exists.
    bool CheckConnection();

    // Copies the picture window's whole outer rectangle into the picture (Rgb24, the window's
    // size). False, picture untouched, when there is no picture window, it is hidden, there is
    // no picture, or nothing could be copied.
    bool CaptureLiveView(Picture* picture);

    // Whether the picture window can be copied as the camera shows it: not minimised, not too
    // small, wholly on the monitors and under no other visible window. Visible when there is
    // no picture window; the capture tells about that.
    LiveViewVerdict CheckLiveView();
    // Where a window of this rectangle goes so that it does not cover the live-view window, on
    // the monitor that holds most of it; none without a live-view window.
    std::optional<platform::ScreenRect> PlaceBesideLiveView(const platform::ScreenRect& window);

    // Sends a left-button down (press) or up (release) to the shutter button's point (10, 10).
    // Throw std::runtime_error, nothing sent, unless Kind is Photo.
    void PressShutterButton();
    void ReleaseShutterButton();
    // Sends down, waits 150 ms, sends up to the movie record button's point (10, 10). Throws
    // std::runtime_error, nothing sent, unless Kind is Movie.
    void ClickMovieRecordButton();
    // Glides the mouse cursor to point (10, 10) of the window, to show where clicks land.
    // Does nothing for a window that does not exist.
    void ShowPosition(WindowHandle window, uint32_t durationMs);

    // Helpers, over the desktop this object works on.
    WindowHandle FindWindowByTitle(const std::string& wantedTitle);
    Offset ResolveWindowOffset(WindowHandle window, int32_t x, int32_t y);
    struct FoundWindow {
        WindowHandle window = 0;
        int32_t ox = 0;  // the point as an offset from the found window's top-left corner
        int32_t oy = 0;
    };
    // Brings the window to the foreground, waits 100 ms and returns the window lying at the
    // offset from its top-left corner (of whatever program, 0 when none).
    FoundWindow WindowAtOffset(WindowHandle window, int32_t dx, int32_t dy);
    bool WindowAlive(WindowHandle window);
    // Makes the window active and sends a left-button down or up to client point (x, y). Sent,
    // not posted: a posted up can be taken from EOS Utility's queue by the move loop of one of
    // its windows being dragged, and its button would stay pressed.
    void SendMouseButton(WindowHandle window, int32_t x, int32_t y, bool down);
    void GlideCursor(WindowHandle window, int32_t x, int32_t y, uint32_t durationMs);
    // Posts a mouse move to the window lying at offset (x, y) of the window and puts the
    // cursor there.
    void PointAt(WindowHandle window, int32_t x, int32_t y);

private:
    void HandForegroundBack();
    WindowHandle TopLevelOf(WindowHandle window);
    std::vector<WindowAbove> WindowsAbove(WindowHandle topLevel, const platform::ScreenRect& picture);
    bool FindAtPosition(WindowHandle window, int32_t x, int32_t y, WindowHandle& found, Offset& tried);

    platform::Desktop& desktop_;
    platform::Services& services_;
    const UtilityInterfaceParams& params_;
    WindowHandle programWindow_ = 0;
};

}  // namespace kv
