#pragma once

#include "platform/win32/Utf.h"

#include <string>
#include <string_view>

#include <windows.h>

namespace kv::ui::win32 {

// UTF-8 inside the control tree, UTF-16 at the Win32 call.
inline std::wstring Widen(std::string_view text) { return platform::win32::Utf8ToWide(text); }
inline std::string Narrow(std::wstring_view text) { return platform::win32::WideToUtf8(text); }

// The text of a window, as UTF-8.
std::string WindowText(HWND window);

}  // namespace kv::ui::win32
