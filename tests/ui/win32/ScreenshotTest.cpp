#include "DemoForm.h"
#include "Win32Fixture.h"
#include "ui/win32/Screenshot.h"

#include <cstdlib>
#include <filesystem>

namespace kv::ui {
namespace {

// Where the demo's picture goes: $KV_SCREENSHOT_DIR, or screenshots/ below the working
// directory (the build tree when CTest runs it).
std::filesystem::path ScreenshotDirectory() {
    const char* dir = std::getenv("KV_SCREENSHOT_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("screenshots");
}

class Screenshot : public test::Win32Test {
protected:
    // A control's point, in the captured picture of the form's window.
    POINT InPicture(const Control& control, Point at) const {
        POINT p{at.x, at.y};
        ClientToScreen(WindowOf(control), &p);
        RECT outer;
        GetWindowRect(WindowOf(form), &outer);
        return {p.x - outer.left, p.y - outer.top};
    }

    bool HasColourNear(const win32::ScreenPicture& picture, POINT p, uint32_t colour) const {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (picture.At(p.x + dx, p.y + dy) == colour) return true;
        return false;
    }

    test::DemoForm form{backend};
};

TEST_F(Screenshot, DemoFormShowsEveryKindOfControl) {
    form.SetBounds({20, 20, form.Width(), form.Height()});
    form.Show();
    const HWND live = WindowOf(form.live);
    // A polygon being drawn, with its rubber band, over the closed one.
    const Point first = form.live.PictureToView({60, 200});
    const Point second = form.live.PictureToView({100, 300});
    SendMessageW(live, WM_LBUTTONDOWN, MK_LBUTTON, At(first.x, first.y));
    SendMessageW(live, WM_LBUTTONDOWN, MK_LBUTTON, At(second.x, second.y));
    SendMessageW(live, WM_MOUSEMOVE, 0, At(second.x + 60, second.y - 10));
    RedrawWindow(WindowOf(form), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpPending();

    const std::filesystem::path path = ScreenshotDirectory() / "ui-demo.png";
    win32::SaveWindowPng(WindowOf(form), path);
    EXPECT_TRUE(std::filesystem::exists(path));

    const win32::ScreenPicture picture = win32::CaptureWindow(WindowOf(form));
    EXPECT_EQ(picture.At(InPicture(form.connectedLamp, {7, 7}).x, InPicture(form.connectedLamp, {7, 7}).y), 0x00C800u)
        << "the lamp is filled with its colour";
    const Point vertex = form.live.PictureToView({360, 60});
    EXPECT_TRUE(HasColourNear(picture, InPicture(form.live, vertex), 0xFFE600u)) << "the area's outline is drawn";
    const Point disc = form.live.PictureToView({288, 128});
    const uint32_t discColour = picture.At(InPicture(form.live, disc).x, InPicture(form.live, disc).y);
    EXPECT_GE(discColour >> 16, 240u) << "the picture is drawn: its bright disc";
}

// A window reaching past the screen's right edge: the picture has the window's size, shows what
// is on the screen, and is black beyond the edge.
TEST_F(Screenshot, AWindowPartlyOffTheScreenShowsItsPartOnTheScreen) {
    form.Show();
    RECT outer;
    GetWindowRect(WindowOf(form), &outer);
    const int offScreen = 40;
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN) -
                     (outer.right - outer.left) + offScreen;
    SetWindowPos(WindowOf(form), HWND_TOP, left, 20, 0, 0, SWP_NOSIZE);
    RedrawWindow(WindowOf(form), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpPending();

    const win32::ScreenPicture picture = win32::CaptureWindow(WindowOf(form));
    EXPECT_EQ(picture.width, outer.right - outer.left);
    const POINT lamp = InPicture(form.connectedLamp, {7, 7});
    EXPECT_EQ(picture.At(lamp.x, lamp.y), 0x00C800u) << "the part on the screen is copied";
    EXPECT_EQ(picture.At(picture.width - offScreen / 2, picture.height / 2), 0u) << "black beyond the edge";
}

}  // namespace
}  // namespace kv::ui
