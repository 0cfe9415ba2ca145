#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <map>

namespace kv::platform {

// A clock that moves only when told to. Advance (and Sleep, which returns at once) moves
// the tick count, which wraps like the real one, the fine counter and the time together.
// The time is kept as an instant; the local time is it plus the time zone's offset, which is
// 0 (UTC) until set and may change at given instants, as clocks do for daylight saving.
class FakeClock : public Clock {
public:
    FakeClock();
    uint32_t TickCount() const override { return tickCount_; }
    LocalDateTime Now() const override;
    int64_t UnixTime() const override;
    LocalDateTime LocalTimeAt(int64_t unixTime) const override;
    void Sleep(uint32_t milliseconds) override { Advance(milliseconds); }
    int64_t PreciseMicroseconds() const override { return preciseMicroseconds_; }

    void SetTickCount(uint32_t tickCount) { tickCount_ = tickCount; }
    // The local time now, with the offset in force. The day of the week is taken from the
    // date, whatever time.dayOfWeek says.
    void SetNow(const LocalDateTime& time);
    void Advance(uint32_t milliseconds);
    // Moves only the fine counter: time that passes within one call, too short for the tick.
    void AdvanceMicroseconds(int64_t microseconds) { preciseMicroseconds_ += microseconds; }
    // The local time's offset from UTC from now on, in minutes (east positive), keeping the
    // instant; and an offset that takes over at an instant (a clock change).
    void SetUtcOffset(int32_t minutes);
    void ChangeUtcOffsetAt(int64_t unixTime, int32_t minutes);

private:
    using Instant = std::chrono::sys_time<std::chrono::milliseconds>;
    int32_t OffsetAt(Instant instant) const;

    uint32_t tickCount_ = 0;
    int64_t preciseMicroseconds_ = 0;
    Instant utc_;  // the present instant
    std::map<Instant, int32_t> offsets_;  // from each instant on, minutes
};

}  // namespace kv::platform
