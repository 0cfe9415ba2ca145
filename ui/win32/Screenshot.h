#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <windows.h>

namespace kv::ui::win32 {

struct ScreenPicture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top-down, packed
    // The pixel at x, y as 0xRRGGBB.
    uint32_t At(int32_t x, int32_t y) const;
};

// What the screen shows of a window (frame included), black where it lies off the screen; the
// window should be on top and painted. Throws std::runtime_error on failure.
ScreenPicture CaptureWindow(HWND window);
// The same, saved as a PNG file.
void SaveWindowPng(HWND window, const std::filesystem::path& path);

}  // namespace kv::ui::win32
