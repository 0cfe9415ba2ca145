#include "platform/win32/Win32Clock.h"

#include <windows.h>

namespace kv::platform::win32 {

namespace {

int64_t PerformanceCounterMicroseconds() {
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

}  // namespace

// GetTickCount's value at the first call, then counted on by the performance counter: the
// count other programs see (traces and logs compare), without its steps. GetTickCount moves
// in steps of the system timer (about 15.6 ms on Windows), so a deadline timer firing on time
// could find it a step behind and a 100 ms press would be held up to a step longer.
uint32_t Win32Clock::TickCount() const {
    static const uint32_t startTick = GetTickCount();
    static const int64_t startMicroseconds = PerformanceCounterMicroseconds();
    return startTick + static_cast<uint32_t>((PerformanceCounterMicroseconds() - startMicroseconds) / 1000);
}

LocalDateTime Win32Clock::Now() const {
    SYSTEMTIME time{};
    GetLocalTime(&time);
    return {time.wYear, time.wMonth,  time.wDay,          time.wHour,
            time.wMinute, time.wSecond, time.wMilliseconds, time.wDayOfWeek};
}

void Win32Clock::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

int64_t Win32Clock::PreciseMicroseconds() const { return PerformanceCounterMicroseconds(); }

}  // namespace kv::platform::win32
