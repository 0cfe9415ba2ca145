#pragma once

#include "platform/Clock.h"

namespace kv::platform::win32 {

class Win32Clock : public Clock {
public:
    // GetTickCount's count, kept to the millisecond by the performance counter (the first
    // call waits for a step of GetTickCount, up to about 16 ms, to align the two).
    uint32_t TickCount() const override;
    LocalDateTime Now() const override;
    int64_t UnixTime() const override;
    LocalDateTime LocalTimeAt(int64_t unixTime) const override;
    void Sleep(uint32_t milliseconds) override;
    // QueryPerformanceCounter.
    int64_t PreciseMicroseconds() const override;
};

}  // namespace kv::platform::win32
