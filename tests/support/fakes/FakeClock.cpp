#include "tests/support/fakes/FakeClock.h"

#include <chrono>
#include <stdexcept>

namespace kv::platform {
namespace {

using namespace std::chrono;

sys_time<milliseconds> ToTimePoint(const LocalDateTime& time) {
    const year_month_day date{year{time.year}, month{static_cast<unsigned>(time.month)},
                              day{static_cast<unsigned>(time.day)}};
    if (!date.ok()) throw std::invalid_argument("Not a valid calendar date");
    return sys_days{date} + hours{time.hour} + minutes{time.minute} + seconds{time.second} +
           milliseconds{time.millisecond};
}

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

void FakeClock::SetNow(const LocalDateTime& time) { now_ = FromTimePoint(ToTimePoint(time)); }

void FakeClock::Advance(uint32_t milliseconds) {
    tickCount_ += milliseconds;
    preciseMicroseconds_ += int64_t{milliseconds} * 1000;
    now_ = FromTimePoint(ToTimePoint(now_) + std::chrono::milliseconds{milliseconds});
}

}  // namespace kv::platform
