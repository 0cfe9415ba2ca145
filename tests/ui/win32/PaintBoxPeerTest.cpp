// The paint box and the list box as real windows: the box paints through its canvas into its
// window and reports the mouse in its own coordinates; the list shows its lines.
#include "Win32Fixture.h"
#include "platform/win32/Utf.h"
#include "ui/ListBox.h"
#include "ui/PaintBox.h"
#include "ui/win32/GdiHandles.h"

#include <string>
#include <vector>

namespace kv::ui {
namespace {

const Colour Red = Colour::Rgb(255, 0, 0);
const Colour Blue = Colour::Rgb(0, 0, 255);

// The box fills the top 200 x 100 with white; the list sits below it from y 110.
struct GraphForm : Form {
    PaintBox box{this, "Box"};
    ListBox list{this, "List"};

    explicit GraphForm(Backend& backend) : Form(backend, "GraphForm") {
        box.SetBounds({0, 0, 200, 100});
        box.SetColour(Colour::White());
        list.SetBounds({0, 110, 200, 80});
        SetClientSize({220, 200});
    }
};

class PaintBoxPeer : public test::Win32Test {
protected:
    PaintBoxPeer() {
        // size is the box's client size, here 200 x 100.
        form.box.OnPaint = [](Canvas& canvas, Size size) {
            canvas.FillRect({10, 10, 20, 20}, Red);
            // With height 100 the line lies at y 95 across the full width, two pixels thick.
            canvas.Line({0, size.height - 5}, {size.width, size.height - 5}, Blue, 2);
            canvas.Text({50, 10}, "Schwelle", Font{});
        };
        form.Show();
        PumpPending();
    }

    // The window's pixels as it paints them now.
    COLORREF PixelAt(int x, int y) {
        // Asks the window to paint into a bitmap the size of its client area, so the result does
        // not depend on what covers the window on screen.
        const HWND window = WindowOf(form.box);
        RECT client;
        GetClientRect(window, &client);
        const win32::WindowDc screen(window);
        const win32::MemoryDc memory(screen.Get());
        const win32::BitmapHandle bitmap(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
        const win32::Selection selected(memory.Get(), bitmap.get());
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT);
        return GetPixel(memory.Get(), x, y);
    }

    GraphForm form{backend};
};

TEST_F(PaintBoxPeer, PaintsTheBackgroundAndWhatOnPaintDrawsAtItsPlace) {
    // (2, 2) lies outside the rectangle, which starts at (10, 10).
    EXPECT_EQ(PixelAt(2, 2), RGB(255, 255, 255)) << "the box's colour";
    // The rectangle spans x and y 10 to 29, so (20, 20) is inside it.
    EXPECT_EQ(PixelAt(20, 20), RGB(255, 0, 0)) << "the filled rectangle";
    EXPECT_EQ(PixelAt(100, 95), RGB(0, 0, 255)) << "the line near the bottom";
    // The middle is left untouched by OnPaint.
    EXPECT_EQ(PixelAt(100, 50), RGB(255, 255, 255));
}

TEST_F(PaintBoxPeer, ReportsTheMouseInItsOwnCoordinatesAndHoldsItFromPressToRelease) {
    const HWND box = WindowOf(form.box);
    std::vector<std::string> events;
    auto text = [](Point at) { return std::to_string(at.x) + "," + std::to_string(at.y); };
    form.box.OnMouseDown = [&](MouseButton b, Point at) { events.push_back((b == MouseButton::Left ? "down " : "other ") + text(at)); };
    form.box.OnMouseMove = [&](Point at, bool left) { events.push_back((left ? "drag " : "move ") + text(at)); };
    form.box.OnMouseUp = [&](MouseButton, Point at) { events.push_back("up " + text(at)); };
    // The press captures the mouse, so the box keeps its moves until the release.
    SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 40));
    EXPECT_EQ(GetCapture(), box);
    // MK_LBUTTON in wParam makes this a drag, with left true.
    SendMessageW(box, WM_MOUSEMOVE, MK_LBUTTON, At(35, 10));
    SendMessageW(box, WM_LBUTTONUP, 0, At(35, 10));
    // The release frees the capture.
    EXPECT_NE(GetCapture(), box);
    SendMessageW(box, WM_MOUSEMOVE, 0, At(1, 2));
    // A disabled box reports nothing more, so the right press adds no event.
    form.box.SetEnabled(false);
    SendMessageW(box, WM_RBUTTONDOWN, MK_RBUTTON, At(7, 8));
    EXPECT_EQ(events, (std::vector<std::string>{"down 30,40", "drag 35,10", "up 35,10", "move 1,2"}));
}

// The system list holds the model's lines in order through lines added at the top, lines
// dropped at the bottom and a list replaced whole.
TEST_F(PaintBoxPeer, TheListShowsItsLinesInOrder) {
    const HWND list = WindowOf(form.list);
    const auto shown = [&] {
        std::vector<std::string> lines;
        // Reads the count, then each line by index; the 100-character buffer holds every line used
        // here.
        const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t line[100] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
            // Converted back to UTF-8 to compare with the model's lines.
            lines.push_back(platform::win32::WideToUtf8(line));
        }
        return lines;
    };
    // Lines added at the top, lines dropped at the bottom, a list replaced whole, an empty list,
    // then one line again.
    const std::vector<std::vector<std::string>> steps{
        {"05:07:09  Aufnahme: IMG_0001.jpg", "05:07:08  Bewegung: 5.2 % > 3.0 %"},
        {"c", "05:07:09  Aufnahme: IMG_0001.jpg", "05:07:08  Bewegung: 5.2 % > 3.0 %"},
        {"e", "d", "c", "05:07:09  Aufnahme: IMG_0001.jpg"},
        {"x", "y"},
        {},
        {"z"}};
    for (const std::vector<std::string>& lines : steps) {
        form.list.SetItems(lines);
        EXPECT_EQ(shown(), lines);
    }
}

}  // namespace
}  // namespace kv::ui
