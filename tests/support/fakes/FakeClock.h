#pragma once

#include "platform/Clock.h"

namespace kv::platform {

// A clock that moves only when told to. Advance (and Sleep, which returns at once) moves
// the tick count, which wraps like the real one, and the local time together.
class FakeClock : public Clock {
public:
    uint32_t TickCount() const override { return tickCount_; }
    LocalDateTime Now() const override { return now_; }
    void Sleep(uint32_t milliseconds) override { Advance(milliseconds); }

    void SetTickCount(uint32_t tickCount) { tickCount_ = tickCount; }
    // The day of the week is taken from the date, whatever time.dayOfWeek says.
    void SetNow(const LocalDateTime& time);
    void Advance(uint32_t milliseconds);

private:
    uint32_t tickCount_ = 0;
    LocalDateTime now_{2024, 1, 1, 12, 0, 0, 0, 1};
};

}  // namespace kv::platform
