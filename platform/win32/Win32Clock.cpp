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

// GetTickCount's value and the performance counter at the moment GetTickCount steps, so that
// the two agree to the millisecond from there on: waits for one step (at most 50 ms).
struct TickAnchor {
    uint32_t tick;
    int64_t microseconds;
};
TickAnchor AnchorAtStep() {
    const uint32_t first = GetTickCount();
    const int64_t giveUp = PerformanceCounterMicroseconds() + 50000;
    for (;;) {
        const uint32_t tick = GetTickCount();
        const int64_t now = PerformanceCounterMicroseconds();
        if (tick != first || now > giveUp) return {tick, now};
    }
}

}  // namespace

// GetTickCount's count, counted on by the performance counter: the count other programs see
// (traces and logs compare), without its steps. GetTickCount moves in steps of the system
// timer (about 15.6 ms), so a deadline timer firing on time could find it a step behind and a
// 100 ms press would be held up to a step longer.
uint32_t Win32Clock::TickCount() const {
    static const TickAnchor anchor = AnchorAtStep();
    return anchor.tick + static_cast<uint32_t>((PerformanceCounterMicroseconds() - anchor.microseconds) / 1000);
}

LocalDateTime Win32Clock::Now() const {
    SYSTEMTIME time{};
    GetLocalTime(&time);
    return {time.wYear, time.wMonth,  time.wDay,          time.wHour,
            time.wMinute, time.wSecond, time.wMilliseconds, time.wDayOfWeek};
}

// FILETIMEs count 100 ns from 1601.
constexpr int64_t FileTimeOf1970 = 116444736000000000;

int64_t Win32Clock::UnixTime() const {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const int64_t ticks = (static_cast<int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (ticks - FileTimeOf1970) / 10000000;
}

LocalDateTime Win32Clock::LocalTimeAt(int64_t unixTime) const {
    const int64_t ticks = unixTime * 10000000 + FileTimeOf1970;
    const FILETIME instant{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{}, local{};
    if (!FileTimeToSystemTime(&instant, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) return {};
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond, 0, local.wDayOfWeek};
}

void Win32Clock::Sleep(uint32_t milliseconds) { ::Sleep(milliseconds); }

int64_t Win32Clock::PreciseMicroseconds() const { return PerformanceCounterMicroseconds(); }

}  // namespace kv::platform::win32
