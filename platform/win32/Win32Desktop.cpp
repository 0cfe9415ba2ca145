/*
 * Implements Desktop over user32, DWM and GDI: window queries and activation or input calls map
 * WindowHandle to HWND and pass straight through to the system. CaptureWindow is the one path with
 * state: it keeps a reusable 32-bit DIB section in capture_ and copies the window's pixels into
 * it, from the window's own DC or else from the screen DC, in row bands under Wine. It then
 * converts each row into the target picture. screenCopyWindow_ remembers the last window whose own
 * DC copy failed, so later captures of it go straight to the screen.
 */
#include "platform/win32/Win32Desktop.h"

#include "picture/BgrxRows.h"
#include "platform/win32/Utf.h"

#include <algorithm>
#include <memory>

#include <windows.h>

#include <dwmapi.h>

namespace kv::platform::win32 {
namespace {

// Carries an HWND through WindowHandle with its value unchanged, so 0 stands for no window.
HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle ToHandle(HWND window) { return reinterpret_cast<WindowHandle>(window); }

ScreenRect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// EnumDisplayMonitors callback, where list is the caller's vector; a monitor whose info can't be
// read is skipped and enumeration goes on.
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<MonitorArea>*>(list)->push_back({FromRect(info.rcMonitor), FromRect(info.rcWork)});
    return TRUE;
}

// Returning TRUE keeps EnumWindows or EnumChildWindows going through every window.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(ToHandle(window));
    return TRUE;
}

// A DC from GetWindowDC (or GetDC for the screen), released on scope exit.
class ReleasedDc {
public:
    // window must be the HWND the DC came from (nullptr for the screen DC), since ReleaseDC is
    // given the same pair.
    ReleasedDc(HWND window, HDC dc) : window_(window), dc_(dc) {}
    ~ReleasedDc() {
        if (dc_ != nullptr) ReleaseDC(window_, dc_);
    }
    ReleasedDc(const ReleasedDc&) = delete;
    ReleasedDc& operator=(const ReleasedDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

class MemoryDc {
public:
    // The DC is compatible with like and is null if creation fails, which CaptureBuffer::Ok
    // reports.
    explicit MemoryDc(HDC like) : dc_(CreateCompatibleDC(like)) {}
    ~MemoryDc() {
        if (dc_ != nullptr) DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

class Bitmap {
public:
    explicit Bitmap(HBITMAP bitmap) : bitmap_(bitmap) {}
    ~Bitmap() {
        if (bitmap_ != nullptr) DeleteObject(bitmap_);
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    HBITMAP Get() const { return bitmap_; }

private:
    HBITMAP bitmap_;
};

class Selection {
public:
    // Keeps the object that SelectObject replaced so the destructor can put it back; nullptr or
    // HGDI_ERROR marks a failed selection, which is neither restored nor Ok.
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    bool Ok() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace

// A 32-bit top-down DIB section selected into a memory DC, kept from one capture to the next
// while the size stays: a new one per capture costs fresh pages at every monitor tick. 32 bits
// as the screen has them: the copy is then a plain one, and dropping the fourth byte is ours.
class Win32Desktop::CaptureBuffer {
public:
    // Members are built in declaration order: bits_ is nulled before Create writes the section's
    // address into it, and the selection needs both the DC and the bitmap. Destruction runs the
    // other way, so the bitmap is deselected before it is deleted and the DC goes last.
    CaptureBuffer(HDC like, int32_t width, int32_t height)
        : width_(width),
          height_(height),
          memory_(like),
          bitmap_(Create(like, width, height, &bits_)),
          selection_(memory_.Get(), bitmap_.Get()) {}
    // Any failed step leaves a null or a failed selection, and CaptureWindow then drops the
    // buffer.
    bool Ok() const { return memory_.Get() != nullptr && bitmap_.Get() != nullptr && bits_ != nullptr && selection_.Ok(); }
    bool Fits(int32_t width, int32_t height) const { return width == width_ && height == height_; }
    HDC Dc() const { return memory_.Get(); }
    const uint8_t* Bits() const { return static_cast<const uint8_t*>(bits_); }

private:
    static HBITMAP Create(HDC like, int32_t width, int32_t height, void** bits) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // With this row order, row y starts at Bits() + y * width * 4 and needs no flip.
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        return CreateDIBSection(like, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    }

    int32_t width_, height_;
    void* bits_ = nullptr;
    MemoryDc memory_;
    Bitmap bitmap_;
    Selection selection_;
};

namespace {

// Computed once, on the first call, by asking whether ntdll exports wine_get_version.
bool RunningUnderWine() {
    static const bool wine = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

// Under Wine every copy from a window or the screen goes through one X image, whose buffer
// the C library maps afresh and hands back each time: at 1024x680 those page faults were most
// of a monitor tick's CPU. Bands of at most 256 KB of X image (4 bytes a pixel) stay in its
// heap and cost less than half. Windows copies the rectangle in one piece.
int32_t RowsPerCopy(int32_t width, int32_t height) {
    // Example under Wine: width 1024 gives 262144 / 4096 = 64 rows a band, so a height of 680
    // takes 11 BitBlt calls, ten of 64 rows and one of 40. The clamp keeps at least one row even
    // for very wide rectangles.
    if (!RunningUnderWine()) return height;
    constexpr int32_t BandBytes = 256 * 1024;
    return std::clamp(BandBytes / (4 * std::max(width, 1)), 1, std::max(height, 1));
}

// Copies the width x height rectangle at (x, y) of source to (0, 0) of target. Returns false on a
// null source or at the first failed band, and bands copied before that stay in target.
bool CopyFrom(HDC source, int32_t x, int32_t y, HDC target, int32_t width, int32_t height) {
    if (source == nullptr) return false;
    // Flushes the thread's batched GDI calls so the copy sees drawing queued before it.
    GdiFlush();
    const int32_t band = RowsPerCopy(width, height);
    for (int32_t top = 0; top < height; top += band) {
        const int32_t rows = std::min(band, height - top);
        if (!BitBlt(target, 0, top, width, rows, source, x, y + top, SRCCOPY)) return false;
    }
    return true;
}

}  // namespace

Win32Desktop::Win32Desktop() = default;
Win32Desktop::~Win32Desktop() = default;

std::vector<WindowHandle> Win32Desktop::TopLevelWindows() {
    std::vector<WindowHandle> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<WindowHandle> Win32Desktop::DescendantWindows(WindowHandle parent) {
    std::vector<WindowHandle> windows;
    // A zero parent gives an empty list.
    if (parent != 0) EnumChildWindows(ToHwnd(parent), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string Win32Desktop::WindowTitle(WindowHandle window) {
    // The buffer holds at most 254 characters plus the null, so longer titles come back cut; a
    // failed call or an empty title gives an empty string.
    wchar_t text[255] = {};
    const int length = GetWindowTextW(ToHwnd(window), text, 255);
    return WideToUtf8(std::wstring_view(text, length > 0 ? static_cast<std::size_t>(length) : 0));
}

std::string Win32Desktop::WindowClassName(WindowHandle window) {
    wchar_t text[255] = {};
    // Same limit as WindowTitle: up to 254 characters, and an empty string on failure.
    const int length = GetClassNameW(ToHwnd(window), text, 255);
    return WideToUtf8(std::wstring_view(text, length > 0 ? static_cast<std::size_t>(length) : 0));
}

bool Win32Desktop::WindowVisible(WindowHandle window) { return IsWindowVisible(ToHwnd(window)) != FALSE; }

bool Win32Desktop::WindowExists(WindowHandle window) {
    if (window == 0) return false;
    WINDOWINFO info{};
    info.cbSize = sizeof(info);
    // The call is used only as an existence test: it fails for a handle that no longer names a
    // window.
    return GetWindowInfo(ToHwnd(window), &info) != FALSE;
}

std::optional<ScreenRect> Win32Desktop::WindowRect(WindowHandle window) {
    RECT rect{};
    if (window == 0 || !GetWindowRect(ToHwnd(window), &rect)) return std::nullopt;
    return ScreenRect{rect.left, rect.top, rect.right, rect.bottom};
}

WindowHandle Win32Desktop::WindowParent(WindowHandle window) {
    if (window == 0) return 0;
    const HWND parent = GetAncestor(ToHwnd(window), GA_PARENT);
    // For a top-level window GetAncestor returns the desktop window, which is reported as 0, no
    // parent.
    return parent == GetDesktopWindow() ? 0 : ToHandle(parent);
}

bool Win32Desktop::WindowMinimised(WindowHandle window) { return window != 0 && IsIconic(ToHwnd(window)) != FALSE; }

bool Win32Desktop::WindowCloaked(WindowHandle window) {
    DWORD cloaked = 0;
    // A failed DWM query counts as not cloaked.
    return window != 0 &&
           SUCCEEDED(DwmGetWindowAttribute(ToHwnd(window), DWMWA_CLOAKED, &cloaked, sizeof(cloaked))) && cloaked != 0;
}

std::vector<MonitorArea> Win32Desktop::Monitors() {
    std::vector<MonitorArea> monitors;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

WindowHandle Win32Desktop::WindowAtPoint(ScreenPoint point) { return ToHandle(WindowFromPoint(POINT{point.x, point.y})); }

void Win32Desktop::BringToTop(WindowHandle window) {
    SetWindowPos(ToHwnd(window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void Win32Desktop::SetForeground(WindowHandle window) { SetForegroundWindow(ToHwnd(window)); }

void Win32Desktop::SetActive(WindowHandle window) { SetActiveWindow(ToHwnd(window)); }

WindowHandle Win32Desktop::LastActivePopup(WindowHandle owner) {
    const HWND popup = GetLastActivePopup(ToHwnd(owner));
    // Falls back to owner itself when there is no popup handle.
    return popup ? ToHandle(popup) : owner;
}

void Win32Desktop::PostMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    PostMessageW(ToHwnd(window), message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

void Win32Desktop::SendMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // SendNotifyMessageW returns at once for a window on another thread, without waiting for the
    // message to be handled.
    SendNotifyMessageW(ToHwnd(window), message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

ScreenPoint Win32Desktop::CursorPosition() {
    POINT point{};
    GetCursorPos(&point);
    return {point.x, point.y};
}

void Win32Desktop::SetCursorPosition(ScreenPoint point) { SetCursorPos(point.x, point.y); }

// The size comes from GetWindowRect, so the window frame is included, and an empty or inverted
// rect fails. Example: a rect of (100, 50, 1124, 730) gives 1024 x 680, and the buffer is rebuilt
// only when that size changes.
bool Win32Desktop::CaptureWindow(WindowHandle window, Picture& target) {
    if (window == 0) return false;
    const HWND hwnd = ToHwnd(window);
    RECT rect{};
    if (!GetWindowRect(hwnd, &rect)) return false;
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;

    // The screen DC is both the template for the buffer and the fallback source.
    const ReleasedDc screen(nullptr, GetDC(nullptr));
    if (screen.Get() == nullptr) return false;
    if (!capture_ || !capture_->Fits(width, height)) {
        capture_.reset();  // the old DIB section goes before the new one is made
        capture_ = std::make_unique<CaptureBuffer>(screen.Get(), width, height);
    }
    if (!capture_->Ok()) {
        capture_.reset();
        return false;
    }

    bool copied = false;
    // Only one window is remembered: a failure on another window replaces it, and the earlier
    // window tries its own DC again on its next capture.
    if (window != screenCopyWindow_) {
        const ReleasedDc own(hwnd, GetWindowDC(hwnd));
        copied = CopyFrom(own.Get(), 0, 0, capture_->Dc(), width, height);
        if (!copied) screenCopyWindow_ = window;
    }
    // The fallback reads the same rectangle from the screen, so anything covering the window there
    // is copied as well.
    if (!copied) copied = CopyFrom(screen.Get(), rect.left, rect.top, capture_->Dc(), width, height);
    if (!copied) return false;
    // Makes the BitBlt writes reach the DIB bits before they are read directly below.
    GdiFlush();

    target.Reshape(width, height, PixelFormat::Rgb24);
    // 32-bit rows need no padding, so a width of 1024 gives 4096 bytes a row.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int32_t y = 0; y < height; ++y)
        BgrxRowToBgr(capture_->Bits() + stride * static_cast<std::size_t>(y), target.Row(y), static_cast<std::size_t>(width));
    return true;
}

}  // namespace kv::platform::win32
