/*
 * Checks that the fake clock's tick count wraps at 32 bits, that Advance carries milliseconds
 * through day, month, year and leap-day boundaries, and that SetNow refuses dates that do not
 * exist.
 */
#include "tests/support/fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::platform {
namespace {

TEST(FakeClockTest, TickCountWrapsLikeTheRealOne) {
    FakeClock clock;
    clock.SetTickCount(0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 is 0x100000010, which 32 bits truncate to 0x10.
    clock.Sleep(0x20);
    EXPECT_EQ(clock.TickCount(), 0x10u);
}

TEST(FakeClockTest, AdvanceMovesTheLocalTimeAcrossDaysMonthsAndYears) {
    FakeClock clock;
    clock.SetNow({2023, 12, 31, 23, 59, 59, 900, 0});
    clock.Advance(250);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 1, 1, 0, 0, 0, 150, 1}));  // a Monday

    clock.SetNow({2024, 2, 28, 12, 0, 0, 0, 0});
    // The weekday 0 given to SetNow does not carry over; the expected 4 is the real weekday of the
    // new date.
    clock.Advance(24u * 3600 * 1000);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 2, 29, 12, 0, 0, 0, 4}));  // leap day, a Thursday
}

TEST(FakeClockTest, SetNowRejectsImpossibleDates) {
    FakeClock clock;
    EXPECT_THROW(clock.SetNow({2023, 2, 29, 0, 0, 0, 0, 0}), std::invalid_argument);
}

}  // namespace
}  // namespace kv::platform
