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

int64_t Win32Clock::PreciseMicroseconds() const {
    static const int64_t frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return f.QuadPart > 0 ? f.QuadPart : 1;
    }();
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    // Split so that the product stays within 64 bits for any uptime.
    return count.QuadPart / frequency * 1000000 + count.QuadPart % frequency * 1000000 / frequency;
}

}  // namespace kv::platform::win32
