/*
 * Drives a live image view as a real window by sending it mouse, character and key messages, then
 * checks the polygons it records, the selection callbacks it fires, the keys it passes on and the
 * pixels it paints. The fixture gives the view a 200 x 100 client area over a 50 x 50 picture and
 * counts selection-changing and selection-change events. It shows the form and handles pending
 * messages before taking the view's window handle, which every test sends to. Click sends a press
 * and a release at one client point.
 */
#include "Win32Fixture.h"
#include "ui/LiveImageView.h"
#include "ui/win32/GdiHandles.h"

#include <cstdlib>
#include <cstring>

#include <vector>

namespace kv::ui {
namespace {

class LiveImageViewPeer : public test::Win32Test {
protected:
    LiveImageViewPeer() {
        view.SetBounds({0, 0, 200, 100});  // the 50 x 50 picture is zoomed by 2 and centred
        live.PictureToFill() = Picture(50, 50);
        view.OnSelectionChanging = [this] { ++changing; };
        view.OnSelectionChange = [this] { ++changed; };
        form.SetClientSize({200, 100});
        form.Show();
        PumpPending();
        window = WindowOf(view);
    }

    // keys adds modifier flags such as MK_SHIFT to both messages; only the press carries
    // MK_LBUTTON, as the button is up at the release.
    void Click(int x, int y, WPARAM keys = 0) {
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(x, y));
        SendMessageW(window, WM_LBUTTONUP, keys, At(x, y));
    }

    Form form{backend, "Form"};
    LiveView live;
    LiveImageView view{&form, "LiveView", live};
    HWND window = nullptr;
    int changing = 0, changed = 0;
};

TEST_F(LiveImageViewPeer, ClicksAndADoubleClickDrawAPolygon) {
    // The picture is shown 100 pixels wide, centred in 200, so it starts at x 50: client (70, 20)
    // maps to ((70 - 50) / 2, 20 / 2) = (10, 10).
    Click(70, 20);  // picture (10, 10)
    SendMessageW(window, WM_MOUSEMOVE, 0, At(100, 20));
    Click(130, 20);  // (40, 10)
    Click(130, 80);  // (40, 40)
    // A double click at the last vertex, in place of a further press, ends the polygon without
    // adding a fourth vertex.
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(130, 80));
    SendMessageW(window, WM_LBUTTONUP, 0, At(130, 80));
    EXPECT_EQ(view.Polygons(), (std::vector<Vertex>{{10, 10}, {40, 10}, {40, 40}}));
    EXPECT_EQ(changing, 4) << "three presses and one move while drawing";
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(GetFocus(), window) << "a click takes the focus, for the keys";
}

TEST_F(LiveImageViewPeer, ShiftAtTheFirstClickAddsAPolygon) {
    // A polygon is already in the view, so the shift-click must start a second one beside it.
    view.DrawPolygon({{0, 0}, {10, 0}, {10, 10}}, false);
    Click(90, 40, MK_SHIFT);  // (20, 20)
    Click(110, 40);
    Click(110, 60);
    // Closing on the first vertex ends this polygon, as a double click would.
    Click(90, 40);  // on the first vertex: closes
    // Three vertices each plus one separator entry make 7.
    EXPECT_EQ(view.Polygons().size(), 7u) << "two polygons and their separator";
    EXPECT_EQ(changed, 2);
}

TEST_F(LiveImageViewPeer, TypedKeysReachOnKeyPressEscIncluded) {
    std::vector<char32_t> keys;
    view.OnKeyPress = [&](char32_t key) { keys.push_back(key); };
    SendMessageW(window, WM_CHAR, 27, 0);
    // High surrogate 0xD83D and low 0xDE00 combine as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    SendMessageW(window, WM_CHAR, 0xD83D, 0);  // a surrogate pair is one key
    SendMessageW(window, WM_CHAR, 0xDE00, 0);
    EXPECT_EQ(keys, (std::vector<char32_t>{27, 0x1F600}));

    // Esc typed on the view goes through the loop's dialog handling to the view.
    keys.clear();
    SetFocus(window);
    const auto scan = MapVirtualKeyW(VK_ESCAPE, MAPVK_VK_TO_VSC);
    // Posted, not sent, so the key passes through the message loop's dialog handling. lParam holds
    // a repeat count of 1 and the scan code in bits 16 to 23.
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, MAKELPARAM(1, scan));
    // The top two bits mark a release of a key that was down.
    PostMessageW(window, WM_KEYUP, VK_ESCAPE, MAKELPARAM(1, scan) | 0xC0000000);
    EXPECT_TRUE(PumpUntil([&] { return !keys.empty(); }));
    EXPECT_EQ(keys, std::vector<char32_t>{27});
}

// The program's marks go through the canvas over the picture: a tint colours only the pixels its
// mask has set, partly covering them, and a line lies where it is drawn.
TEST_F(LiveImageViewPeer, TheProgramsMarksArePaintedOverThePictureAndATintOnlyWhereItsMaskIsSet) {
    Picture& picture = live.PictureToFill();
    std::memset(picture.Data(), 255, picture.SizeBytes());  // white, shown at x 50 to 150
    view.Repaint();
    // A 2 x 1 mask stretched over the picture's rectangle: each mask pixel covers half the
    // picture.
    Picture mask(2, 1, PixelFormat::Grey8);
    mask.Row(0)[0] = 255;  // the picture's left half
    mask.Row(0)[1] = 0;
    view.OnPaintMarks = [&](Canvas& canvas) {
        // Red at 128 of 255 over white leaves green and blue near 255 * 127 / 255 = 127.
        canvas.TintMask(view.PictureRect(), mask, Colour::Rgb(255, 0, 0), 128);
        canvas.Line({60, 90}, {140, 90}, Colour::Rgb(0, 0, 255), 2);
    };
    RECT client;
    GetClientRect(window, &client);
    const win32::WindowDc screen(window);
    const win32::MemoryDc memory(screen.Get());
    const win32::BitmapHandle bitmap(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
    const win32::Selection selected(memory.Get(), bitmap.get());
    // WM_PRINTCLIENT paints into the memory bitmap, so pixels are read from what the view draws,
    // not from the screen.
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT);
    // x 75 lies in the picture's left half, x 50 to 100 on screen.
    const COLORREF tinted = GetPixel(memory.Get(), 75, 50);
    EXPECT_EQ(GetRValue(tinted), 255);
    EXPECT_NEAR(GetGValue(tinted), 127, 2) << "half covering the white";
    EXPECT_NEAR(GetBValue(tinted), 127, 2);
    EXPECT_EQ(GetPixel(memory.Get(), 125, 50), RGB(255, 255, 255)) << "the mask's unset half";
    EXPECT_EQ(GetPixel(memory.Get(), 100, 90), RGB(0, 0, 255)) << "the line";
}

}  // namespace
}  // namespace kv::ui
