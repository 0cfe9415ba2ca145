#include "ui/win32/Screenshot.h"

#include "ui/win32/GdiHandles.h"
#include "ui/win32/PngWriter.h"

#include <stdexcept>

namespace kv::ui::win32 {

uint32_t ScreenPicture::At(int32_t x, int32_t y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return (uint32_t{rgb.at(i)} << 16) | (uint32_t{rgb.at(i + 1)} << 8) | rgb.at(i + 2);
}

ScreenPicture CaptureWindow(HWND window) {
    RECT r;
    if (!GetWindowRect(window, &r)) throw std::runtime_error("No window to take a picture of");
    ScreenPicture picture;
    picture.width = r.right - r.left;
    picture.height = r.bottom - r.top;
    if (picture.width <= 0 || picture.height <= 0) throw std::runtime_error("The window has no area");

    BITMAPINFO info = TopDown32BitInfo(picture.width, picture.height);
    void* bits = nullptr;
    const BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) throw std::runtime_error("Could not create a bitmap for the picture");
    // Only the part on the screen is copied, the rest stays black: Wine copies nothing at all
    // when the rectangle reaches past the screen's edge.
    const RECT screenArea{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                          GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                          GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT shown{};
    if (IntersectRect(&shown, &r, &screenArea)) {
        // The screen's DC: under Wine a window DC of another process would not work, and this
        // one shows the windows as they are composed on screen.
        const WindowDc screen(nullptr);
        const MemoryDc memory(screen.Get());
        const Selection selected(memory.Get(), bitmap.get());
        if (!BitBlt(memory.Get(), shown.left - r.left, shown.top - r.top, shown.right - shown.left,
                    shown.bottom - shown.top, screen.Get(), shown.left, shown.top, SRCCOPY | CAPTUREBLT))
            throw std::runtime_error("Could not copy the window from the screen");
    }
    GdiFlush();
    const auto* bgrx = static_cast<const uint8_t*>(bits);
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    picture.rgb.resize(pixels * 3);
    for (std::size_t i = 0; i < pixels; ++i) {
        picture.rgb[i * 3] = bgrx[i * 4 + 2];
        picture.rgb[i * 3 + 1] = bgrx[i * 4 + 1];
        picture.rgb[i * 3 + 2] = bgrx[i * 4];
    }
    return picture;
}

void SaveWindowPng(HWND window, const std::filesystem::path& path) {
    const ScreenPicture picture = CaptureWindow(window);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    WritePng(path, picture.width, picture.height, picture.rgb);
}

}  // namespace kv::ui::win32
