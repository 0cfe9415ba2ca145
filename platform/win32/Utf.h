#pragma once

#include <string>
#include <string_view>

namespace kv::platform::win32 {

// UTF-8 inside the program, UTF-16 at the Win32 call. Invalid sequences become U+FFFD.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

}  // namespace kv::platform::win32
