#pragma once

#include "platform/Clock.h"

namespace kv::platform {

// A clock that moves only when told to. Advance (and Sleep, which returns at once) moves
// the tick count, which wraps like the real one, the fine counter and the local time together.
class FakeClock : public Clock {
public:
    uint32_t TickCount() const override { return tickCount_; }
    LocalDateTime Now() const override { return now_; }
    void Sleep(uint32_t milliseconds) override { Advance(milliseconds); }
    int64_t PreciseMicroseconds() const override { return preciseMicroseconds_; }

    void SetTickCount(uint32_t tickCount) { tickCount_ = tickCount; }
    // The day of the week is taken from the date, whatever time.dayOfWeek says.
    void SetNow(const LocalDateTime& time);
    void Advance(uint32_t milliseconds);
    // Moves only the fine counter: time that passes within one call, too short for the tick.
    void AdvanceMicroseconds(int64_t microseconds) { preciseMicroseconds_ += microseconds; }

private:
    uint32_t tickCount_ = 0;
    int64_t preciseMicroseconds_ = 0;
    LocalDateTime now_{2024, 1, 1, 12, 0, 0, 0, 1};
};

}  // namespace kv::platform
