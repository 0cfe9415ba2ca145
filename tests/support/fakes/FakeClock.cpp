/*
 * Implements the fake clock on a millisecond UTC instant, with a map of UTC offsets keyed by the
 * instant each takes effect. Local times are the instant plus the offset in force at that instant,
 * and SetNow converts back. Advance moves the tick, the microsecond counter and the instant
 * together.
 */
#include "tests/support/fakes/FakeClock.h"

#include <iterator>
#include <stdexcept>

namespace kv::platform {
namespace {

using namespace std::chrono;

// year_month_day rejects dates such as 30 February with an exception; hours, minutes and seconds
// are added unchecked, so 25 o'clock rolls into the next day.
sys_time<milliseconds> ToTimePoint(const LocalDateTime& time) {
    const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                              day{static_cast<unsigned>(time.day)}};
    if (!date.ok()) throw std::invalid_argument("Not a valid calendar date");
    return sys_days{date} + hours{time.hour} + minutes{time.minute} + seconds{time.second} +
           milliseconds{time.millisecond};
}

// floor, not a truncating cast, keeps instants before 1970 on the right day; c_encoding numbers
// Sunday 0 through Saturday 6.
LocalDateTime FromTimePoint(sys_time<milliseconds> timePoint) {
    const sys_days dayStart = floor<days>(timePoint);
    const year_month_day date{dayStart};
    const hh_mm_ss<milliseconds> clockTime{timePoint - dayStart};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clockTime.hours().count()),
            static_cast<int>(clockTime.minutes().count()),
            static_cast<int>(clockTime.seconds().count()),
            static_cast<int>(clockTime.subseconds().count()),
            static_cast<int>(weekday{dayStart}.c_encoding())};
}

}  // namespace

// Starts at 2024-01-01 12:00 UTC; the last field 1 is Monday, that date's weekday.
FakeClock::FakeClock() : utc_(ToTimePoint({2024, 1, 1, 12, 0, 0, 0, 1})) {}

int32_t FakeClock::OffsetAt(Instant instant) const {
    // upper_bound finds the first change strictly after the instant, so the one before it is in
    // force; before any change the offset is 0.
    const auto after = offsets_.upper_bound(instant);
    return after == offsets_.begin() ? 0 : std::prev(after)->second;
}

LocalDateTime FakeClock::Now() const { return FromTimePoint(utc_ + minutes{OffsetAt(utc_)}); }

int64_t FakeClock::UnixTime() const { return floor<seconds>(utc_).time_since_epoch().count(); }

LocalDateTime FakeClock::LocalTimeAt(int64_t unixTime) const {
    const Instant instant{seconds{unixTime}};
    return FromTimePoint(instant + minutes{OffsetAt(instant)});
}

// The offset of the instant that local time names, which may differ from the present one's.
void FakeClock::SetNow(const LocalDateTime& time) {
    const Instant local = ToTimePoint(time);
    // First guess the UTC instant with the present offset, then use the offset at that guess. This
    // gives the named local time's own offset even when a clock change lies between now and it.
    const Instant guess = local - minutes{OffsetAt(utc_)};
    utc_ = local - minutes{OffsetAt(guess)};
}

void FakeClock::Advance(uint32_t milliseconds) {
    // The tick count is uint32_t and wraps past 4294967295 ms.
    tickCount_ += milliseconds;
    preciseMicroseconds_ += int64_t{milliseconds} * 1000;
    utc_ += std::chrono::milliseconds{milliseconds};
}

void FakeClock::SetUtcOffset(int32_t minutes) {
    // Later scheduled changes are dropped, so the new offset holds from now on.
    offsets_.erase(offsets_.upper_bound(utc_), offsets_.end());
    offsets_[utc_] = minutes;
}

// A change at an instant already in the map replaces that offset.
void FakeClock::ChangeUtcOffsetAt(int64_t unixTime, int32_t minutes) { offsets_[Instant{seconds{unixTime}}] = minutes; }

}  // namespace kv::platform
