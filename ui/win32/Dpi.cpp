/*
 * Looks up the per-monitor DPI functions of user32 by name, once each, keeping them in
 * function-local statics. When a function is missing or returns nothing useful, the code falls
 * back to 96 DPI or to the plain call.
 */
#include "ui/win32/Dpi.h"

namespace kv::ui::win32 {

namespace {

template <typename Function>
Function User32Function(const char* name) {
    // GetProcAddress returns null for a missing function; the cast goes through void* to reach the
    // function pointer type.
    const FARPROC address = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

}  // namespace

UINT DpiOfWindow(HWND window) {
    using Function = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = User32Function<Function>("GetDpiForWindow");
    if (!getDpiForWindow || !window) return LogicalDpi;
    const UINT dpi = getDpiForWindow(window);
    // GetDpiForWindow returns 0 for an invalid window, which becomes 96.
    return dpi ? dpi : LogicalDpi;
}

UINT SystemDpi() {
    using Function = UINT(WINAPI*)();
    static const auto getDpiForSystem = User32Function<Function>("GetDpiForSystem");
    const UINT dpi = getDpiForSystem ? getDpiForSystem() : LogicalDpi;
    return dpi ? dpi : LogicalDpi;
}

RECT ToPhysical(const Rect& logical, UINT dpi) {
    // Left 1, width 1 at 144 DPI: the edges give 2 and 3, since MulDiv rounds 1.5 up. Scaling the
    // width would give 2 + 2 = 4, overlapping a neighbour that starts at 3.
    return {ToPhysical(logical.left, dpi), ToPhysical(logical.top, dpi), ToPhysical(logical.Right(), dpi),
            ToPhysical(logical.Bottom(), dpi)};
}

void AdjustWindowRectForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, UINT dpi) {
    using Function = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = User32Function<Function>("AdjustWindowRectExForDpi");
    // Falls back to the plain call also when the DPI call fails.
    if (adjustForDpi && adjustForDpi(&rect, style, menu, exStyle, dpi)) return;
    AdjustWindowRectEx(&rect, style, menu, exStyle);
}

}  // namespace kv::ui::win32
