/*
 * Exercises Win32Desktop against real windows. Two window classes, registered once per suite,
 * paint known patterns: four coloured quadrants, or one colour per row. Captured pixels can then
 * be checked against the formula that drew them. Make creates each window, records it so the
 * fixture's destructor can destroy it, and pumps messages so the window is painted and listed
 * before any query or capture. H turns an HWND into the WindowHandle the desktop takes.
 */
#include "platform/win32/Win32Desktop.h"

#include "platform/win32/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include <windows.h>

namespace kv::platform::win32 {
namespace {

// A window class that fills its window with four coloured quadrants.
constexpr COLORREF Quadrants[4] = {RGB(200, 30, 40), RGB(20, 180, 60), RGB(10, 40, 220), RGB(250, 240, 10)};

// Paints a window by filling rectangles: fill(client, rect) is given the client rectangle and
// a function that fills one rectangle with a colour.
template <typename Fill>
LRESULT PaintedBy(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Fill fill) {
    // BeginPaint and EndPaint must bracket the painting so the update region is validated; without
    // them WM_PAINT would keep arriving.
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // Each fill creates and deletes its own brush, so no GDI object outlives one rectangle.
    fill(client, [dc](const RECT& part, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &part, brush);
        DeleteObject(brush);
    });
    EndPaint(window, &paint);
    return 0;
}

LRESULT CALLBACK QuadrantProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PaintedBy(window, message, wParam, lParam, [](const RECT& client, auto rect) {
        // Client rectangles start at 0,0, so right and bottom are the width and height. A 160 x
        // 120 client splits at x 80 and y 60, and with an odd size the extra column or row goes to
        // the right or lower parts.
        const int midX = client.right / 2, midY = client.bottom / 2;
        const RECT parts[4] = {{0, 0, midX, midY}, {midX, 0, client.right, midY},
                               {0, midY, midX, client.bottom}, {midX, midY, client.right, client.bottom}};
        for (int i = 0; i < 4; ++i) rect(parts[i], Quadrants[i]);
    });
}

// A window class that paints each row y in its own colour, RowColour(y).
COLORREF RowColour(int y) { return RGB(y % 256, (y / 256) * 60, 255 - y % 200); }

LRESULT CALLBACK RowsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PaintedBy(window, message, wParam, lParam, [](const RECT& client, auto rect) {
        // One rectangle one pixel high per row. With red from y % 256 and green from y / 256, each
        // of the 610 rows used below gets its own colour; for example, rows 0 and 256 differ in
        // green (0 against 60).
        for (int y = 0; y < client.bottom; ++y) rect(RECT{0, y, client.right, y + 1}, RowColour(y));
    });
}

class Win32DesktopTest : public testing::Test {
protected:
    // Runs once before the suite. One WNDCLASSW is reused, with only the procedure and name
    // changed. The classes belong to the process's module handle, which Make also passes to
    // CreateWindowExW so they are found.
    static void SetUpTestSuite() {
        WNDCLASSW type{};
        type.lpfnWndProc = QuadrantProc;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        type.lpszClassName = L"KvDesktopTestQuadrants";
        RegisterClassW(&type);
        type.lpfnWndProc = RowsProc;
        type.lpszClassName = L"KvDesktopTestRows";
        RegisterClassW(&type);
    }

    // A test may already have destroyed a window, directly or by destroying its parent, so
    // IsWindow guards each DestroyWindow.
    ~Win32DesktopTest() override {
        for (HWND window : made_) {
            if (IsWindow(window)) DestroyWindow(window);
        }
    }

    HWND Make(HWND parent, const std::string& title, int x, int y, int width, int height, DWORD style = 0,
              const wchar_t* windowClass = L"KvDesktopTestQuadrants") {
        // A child gets WS_CHILD and is placed in its parent's client coordinates. A top-level
        // window gets caption and border, so its outer rectangle is larger than its client area.
        const DWORD base = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        HWND window = CreateWindowExW(0, windowClass, Utf8ToWide(title).c_str(), base | style, x, y, width,
                                      height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        EXPECT_NE(window, nullptr);
        made_.push_back(window);
        // Pumping lets WM_PAINT run before a test reads pixels or window lists.
        Pump();
        return window;
    }

    // Handles what is queued, paints included, for a moment.
    static void Pump() {
        // It pumps for a fixed 150 ms rather than until the queue first looks empty, because paint
        // and activation messages can still arrive after one empty peek.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        while (std::chrono::steady_clock::now() < end) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            Sleep(10);
        }
    }

    // WindowHandle is an integer type (parents are compared with 0u), so the pointer is
    // reinterpreted rather than converted.
    static WindowHandle H(HWND window) { return reinterpret_cast<WindowHandle>(window); }

    Win32Desktop desktop;
    std::vector<HWND> made_;
};

TEST_F(Win32DesktopTest, ListsWindowsWithTitlesClassesVisibilityAndRectangles) {
    // A non-ASCII UTF-8 title checks that WindowTitle converts the wide title back to the same
    // UTF-8 bytes.
    const std::string title = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x93 Remote Live View window";
    HWND frame = Make(nullptr, title, 50, 60, 400, 300);
    HWND child = Make(frame, "child", 10, 10, 200, 150);
    HWND grandChild = Make(child, "grand child", 5, 5, 50, 40);

    const auto top = desktop.TopLevelWindows();
    EXPECT_NE(std::find(top.begin(), top.end(), H(frame)), top.end());
    EXPECT_EQ(std::find(top.begin(), top.end(), H(child)), top.end());
    // Parent comes before its own child, and the frame itself is not among its descendants.
    EXPECT_EQ(desktop.DescendantWindows(H(frame)), (std::vector<WindowHandle>{H(child), H(grandChild)}));
    EXPECT_EQ(desktop.WindowTitle(H(frame)), title);
    EXPECT_EQ(desktop.WindowClassName(H(child)), "KvDesktopTestQuadrants");
    EXPECT_TRUE(desktop.WindowVisible(H(grandChild)));

    RECT rect;
    GetWindowRect(child, &rect);
    EXPECT_EQ(desktop.WindowRect(H(child)), (ScreenRect{rect.left, rect.top, rect.right, rect.bottom}));
    // The grandchild covers 5..55 by 5..45 of the child's client area, so 100,100 inside the child
    // misses it and finds the child, while 10,10 lands in it and the deepest window wins.
    EXPECT_EQ(desktop.WindowAtPoint({rect.left + 100, rect.top + 100}), H(child));
    EXPECT_EQ(desktop.WindowAtPoint({rect.left + 10, rect.top + 10}), H(grandChild));

    SetWindowTextW(frame, std::wstring(300, L'x').c_str());
    // The truncation length is fixed here: 300 characters in, 254 out.
    EXPECT_EQ(desktop.WindowTitle(H(frame)), std::string(254, 'x'));

    ShowWindow(frame, SW_HIDE);
    EXPECT_FALSE(desktop.WindowVisible(H(frame)));
    // Hiding the frame makes the grandchild count as not visible too, so visibility takes
    // ancestors into account and not only the window's own style bit.
    EXPECT_FALSE(desktop.WindowVisible(H(grandChild)));

    EXPECT_TRUE(desktop.WindowExists(H(grandChild)));
    DestroyWindow(frame);
    // Destroying the frame takes its descendants with it. Queries on a window that is gone then
    // give no rectangle and empty text instead of failing.
    EXPECT_FALSE(desktop.WindowExists(H(frame)));
    EXPECT_FALSE(desktop.WindowExists(H(grandChild)));
    EXPECT_FALSE(desktop.WindowExists(0));
    EXPECT_EQ(desktop.WindowRect(H(child)), std::nullopt);
    EXPECT_EQ(desktop.WindowTitle(H(frame)), "");
}

TEST_F(Win32DesktopTest, ParentsMinimisedWindowsAndTheMonitors) {
    HWND frame = Make(nullptr, "frame", 50, 60, 400, 300);
    HWND child = Make(frame, "child", 10, 10, 200, 150);
    HWND grandChild = Make(child, "grand child", 5, 5, 50, 40);
    EXPECT_EQ(desktop.WindowParent(H(grandChild)), H(child));
    EXPECT_EQ(desktop.WindowParent(H(child)), H(frame));
    EXPECT_EQ(desktop.WindowParent(H(frame)), 0u) << "the desktop counts as no parent";
    EXPECT_EQ(desktop.WindowParent(0), 0u);

    EXPECT_FALSE(desktop.WindowMinimised(H(frame)));
    EXPECT_FALSE(desktop.WindowCloaked(H(frame)));
    ShowWindow(frame, SW_MINIMIZE);
    Pump();
    EXPECT_TRUE(desktop.WindowMinimised(H(frame)));
    ShowWindow(frame, SW_RESTORE);
    Pump();
    EXPECT_FALSE(desktop.WindowMinimised(H(frame)));

    const auto monitors = desktop.Monitors();
    ASSERT_FALSE(monitors.empty());
    // The virtual screen spans all monitors, so each monitor's bounds must lie within it.
    const ScreenRect virtualScreen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                                   GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                                   GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    for (const MonitorArea& monitor : monitors) {
        EXPECT_GT(monitor.bounds.Width(), 0);
        EXPECT_LE(virtualScreen.left, monitor.bounds.left);
        EXPECT_GE(virtualScreen.right, monitor.bounds.right);
        EXPECT_LE(monitor.bounds.left, monitor.workArea.left) << "the work area lies on its monitor";
        EXPECT_GE(monitor.bounds.bottom, monitor.workArea.bottom);
    }
}

TEST_F(Win32DesktopTest, ZOrderForegroundAndActivation) {
    HWND first = Make(nullptr, "first", 100, 100, 300, 200);
    HWND second = Make(nullptr, "second", 150, 150, 300, 200);
    // Index in TopLevelWindows, which is read as z-order with the topmost first; a window that is
    // not listed gets the list's size.
    const auto position = [&](HWND window) {
        const auto top = desktop.TopLevelWindows();
        return std::find(top.begin(), top.end(), H(window)) - top.begin();
    };
    desktop.BringToTop(H(first));
    Pump();
    EXPECT_LT(position(first), position(second));
    RECT rect;
    GetWindowRect(first, &rect);
    // BringToTop only changes the z-order: the rectangle is still the one given to Make, 100,100
    // to 400,300.
    EXPECT_EQ(desktop.WindowRect(H(first)), (ScreenRect{100, 100, 400, 300}));  // not moved or sized

    desktop.SetForeground(H(second));
    Pump();
    EXPECT_EQ(GetForegroundWindow(), second);
    // Making second the foreground window also raises it above first in the z-order.
    EXPECT_LT(position(second), position(first));
    desktop.SetActive(H(first));
    // No Pump here, so activation must already hold when SetActive returns.
    EXPECT_EQ(GetActiveWindow(), first);
}

TEST_F(Win32DesktopTest, PostedMessagesArriveAsPosted) {
    HWND frame = Make(nullptr, "target", 100, 100, 300, 200);
    // lParam carries y in the high word and x in the low word, as mouse messages do: x 10, y 20,
    // which MAKELPARAM(10, 20) rebuilds below.
    desktop.PostMessageTo(H(frame), MessageLeftButtonDown, MouseKeyLeftButton, (20 << 16) | 10);
    MSG message{};
    // Make's last Pump ran before the post, so the message is still queued for the frame.
    // MessageLeftButtonDown and MouseKeyLeftButton must match WM_LBUTTONDOWN and MK_LBUTTON.
    ASSERT_TRUE(PeekMessageW(&message, frame, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(message.wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(message.lParam, MAKELPARAM(10, 20));
}

TEST_F(Win32DesktopTest, CursorPosition) {
    const ScreenPoint before = desktop.CursorPosition();
    desktop.SetCursorPosition({321, 234});
    EXPECT_EQ(desktop.CursorPosition(), (ScreenPoint{321, 234}));
    desktop.SetCursorPosition(before);  // where other tests' windows expect no cursor
}

TEST_F(Win32DesktopTest, CaptureCopiesTheWholeOuterRectangleFrameIncluded) {
    HWND frame = Make(nullptr, "capture", 80, 80, 500, 400);
    HWND picture = Make(frame, "", 20, 20, 162, 122, WS_BORDER);  // a one-pixel frame around 160 x 120
    Picture target;
    ASSERT_TRUE(desktop.CaptureWindow(H(picture), target));
    // 162 x 122 is the outer size given to Make, border included, not the 160 x 120 client area.
    ASSERT_EQ(target.Width(), 162);
    ASSERT_EQ(target.Height(), 122);
    ASSERT_EQ(target.Format(), PixelFormat::Rgb24);
    // Each pixel takes three bytes in blue, green, red order, so the bytes are reversed into RGB.
    const auto pixel = [&](int x, int y) {
        const uint8_t* p = target.Row(y) + 3 * x;
        return RGB(p[2], p[1], p[0]);
    };
    // The offset of 1 skips the border. The 160 x 120 client splits at 80 and 60, so x 40 and 120
    // with y 30 and 90 are the centres of the four quadrants.
    EXPECT_EQ(pixel(1 + 40, 1 + 30), Quadrants[0]);
    EXPECT_EQ(pixel(1 + 120, 1 + 30), Quadrants[1]);
    EXPECT_EQ(pixel(1 + 40, 1 + 90), Quadrants[2]);
    EXPECT_EQ(pixel(1 + 120, 1 + 90), Quadrants[3]);
    EXPECT_NE(pixel(0, 0), Quadrants[0]);  // the frame

    // Each failing capture that follows (zero width, destroyed window, null handle) must leave the
    // earlier picture untouched; this copy is compared at the end.
    const Picture captured = target;
    HWND empty = Make(frame, "", 300, 20, 0, 50);
    EXPECT_FALSE(desktop.CaptureWindow(H(empty), target));
    DestroyWindow(picture);
    EXPECT_FALSE(desktop.CaptureWindow(H(picture), target));
    EXPECT_FALSE(desktop.CaptureWindow(0, target));
    EXPECT_EQ(target, captured);
}

// The copy buffer is kept between captures: each capture still has its window's size and
// pixels when sizes alternate, and a capture after a failed one is whole again.
TEST_F(Win32DesktopTest, RepeatedCapturesOfDifferentSizesEachGetTheirOwnPixels) {
    HWND frame = Make(nullptr, "captures", 80, 80, 500, 400);
    HWND large = Make(frame, "", 10, 10, 200, 160);
    HWND small = Make(frame, "", 260, 10, 60, 40);
    const auto topLeftAndBottomRight = [](const Picture& p) {
        const uint8_t* first = p.Row(0);
        // Bottom-right pixel: the last row, then three bytes for each of the columns before the
        // last.
        const uint8_t* last = p.Row(p.Height() - 1) + 3 * (p.Width() - 1);
        return std::pair{RGB(first[2], first[1], first[0]), RGB(last[2], last[1], last[0])};
    };
    // Alternating sizes with a kept buffer: a leftover 200 x 160 buffer would give the small
    // capture the wrong size or wrong corner colours, and the reverse.
    for (HWND window : {large, small, large, small, large}) {
        Picture target;
        ASSERT_TRUE(desktop.CaptureWindow(H(window), target));
        RECT rect;
        GetWindowRect(window, &rect);
        EXPECT_EQ(target.Width(), rect.right - rect.left);
        EXPECT_EQ(target.Height(), rect.bottom - rect.top);
        EXPECT_EQ(topLeftAndBottomRight(target), std::pair(Quadrants[0], Quadrants[3]));
        Picture unchanged = target;
        // A failed capture between good ones must neither touch the target nor spoil the capture
        // that follows it.
        EXPECT_FALSE(desktop.CaptureWindow(0, target));
        EXPECT_EQ(target, unchanged);
    }
}

// A large picture is copied in bands (under Wine): every row lands where it belongs, the
// last, shorter band included, and repeated copies stay whole.
TEST_F(Win32DesktopTest, LargeCapturesHaveEveryRowInItsPlace) {
    // The frame is big enough to hold the 900 x 610 child without clipping it.
    HWND frame = Make(nullptr, "large capture", 0, 0, 1000, 760);
    HWND rows = Make(frame, "", 5, 5, 900, 610, 0, L"KvDesktopTestRows");
    // The second round reuses whatever the first round left kept between captures.
    for (int round = 0; round < 2; ++round) {
        Picture target;
        ASSERT_TRUE(desktop.CaptureWindow(H(rows), target));
        ASSERT_EQ(target.Width(), 900);
        ASSERT_EQ(target.Height(), 610);
        for (int y = 0; y < target.Height(); ++y) {
            // Left edge, middle and right edge of each row, so a band copied with a wrong offset
            // or width shows up.
            for (int x : {0, 450, 899}) {
                const uint8_t* p = target.Row(y) + 3 * x;
                // RowColour(y) identifies each row, so a row that lands at another y fails and
                // reports where it did.
                ASSERT_EQ(RGB(p[2], p[1], p[0]), RowColour(y)) << "row " << y << ", column " << x;
            }
        }
    }
}

}  // namespace
}  // namespace kv::platform::win32
