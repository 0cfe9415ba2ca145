#pragma once

#include <filesystem>

#include <windows.h>

namespace kv::ui::win32 {

// Saves what the screen shows of a window (frame included) as a PNG file. The window should
// be on top and painted. Throws std::runtime_error on failure.
void SaveWindowPng(HWND window, const std::filesystem::path& path);

}  // namespace kv::ui::win32
