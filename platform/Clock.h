#pragma once

#include <cstdint>

namespace kv::platform {

// A moment of local wall-clock time.
struct LocalDateTime {
    int year = 0;
    int month = 0;   // 1..12
    int day = 0;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 0;  // 0 = Sunday

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Time as the OS keeps it.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start; wraps around after 2^32 ms (about 49.7 days),
    // so compare ticks only by unsigned difference.
    virtual uint32_t TickCount() const = 0;
    virtual LocalDateTime Now() const = 0;
    // The present instant: seconds since 1970-01-01 00:00 UTC, whatever the time zone.
    virtual int64_t UnixTime() const = 0;
    // The local wall-clock time of an instant, with the time zone's rules for that date.
    virtual LocalDateTime LocalTimeAt(int64_t unixTime) const = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    // Microseconds since an arbitrary start from the finest counter the OS has, for
    // measuring spans shorter than the tick counter resolves; never wraps in practice.
    virtual int64_t PreciseMicroseconds() const { return int64_t{TickCount()} * 1000; }
};

}  // namespace kv::platform
