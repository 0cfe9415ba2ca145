/*
 * Sends each line to the attached debugger, converted from UTF-8 to UTF-16 first.
 */
#include "platform/win32/Win32DebugOutput.h"

#include "platform/win32/Utf.h"

#include <windows.h>

namespace kv::platform::win32 {

void Win32DebugOutput::Write(std::string_view line) { OutputDebugStringW(Utf8ToWide(line).c_str()); }

}  // namespace kv::platform::win32
