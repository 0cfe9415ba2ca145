#include "ui/win32/Screenshot.h"

#include "ui/win32/GdiHandles.h"
#include "ui/win32/PngWriter.h"

#include <stdexcept>
#include <vector>

namespace kv::ui::win32 {

void SaveWindowPng(HWND window, const std::filesystem::path& path) {
    RECT r;
    if (!GetWindowRect(window, &r)) throw std::runtime_error("No window to take a picture of");
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) throw std::runtime_error("The window has no area");

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) throw std::runtime_error("Could not create a bitmap for the picture");
    {
        // The screen's DC works for our own windows under Wine, where a window DC of another
        // process would not.
        const WindowDc screen(nullptr);
        const MemoryDc memory(screen.Get());
        const Selection selected(memory.Get(), bitmap.get());
        if (!BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), r.left, r.top, SRCCOPY | CAPTUREBLT))
            throw std::runtime_error("Could not copy the window from the screen");
    }
    GdiFlush();
    const auto* bgrx = static_cast<const uint8_t*>(bits);
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        rgb[i * 3] = bgrx[i * 4 + 2];
        rgb[i * 3 + 1] = bgrx[i * 4 + 1];
        rgb[i * 3 + 2] = bgrx[i * 4];
    }
    std::filesystem::create_directories(path.parent_path().empty() ? "." : path.parent_path());
    WritePng(path, width, height, rgb);
}

}  // namespace kv::ui::win32
