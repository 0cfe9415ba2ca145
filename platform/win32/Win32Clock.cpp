#include "platform/win32/Win32Clock.h"

#include <windows.h>

namespace kv::platform::win32 {

uint32_t Win32Clock::TickCount() const { return GetTickCount(); }

LocalDateTime Win32Clock::Now() const {
    SYSTEMTIME time{};
    GetLocalTime(&time);
    return {time.wYear, time.wMonth,  time.wDay,          time.wHour,
            time.wMinute, time.wSecond, time.wMilliseconds, time.wDayOfWeek};
}

void Win32Clock::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

}  // namespace kv::platform::win32
