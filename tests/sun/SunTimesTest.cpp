/*
 * Checks the sun's daily times against almanac values: a UTC text parser turns each expected time
 * into seconds since 1970, and DayOf gives the day number that SunDayAt takes. The first test
 * compares rise and set, or the polar kind, within 120 seconds. The second feeds instants to
 * WithinSunHours with minute offsets added to sunrise and sunset. The expected times show that a
 * day number is not a UTC-date window: Sydney's sunrise falls on the previous UTC date, Fairbanks'
 * summer sunset on the next.
 */
#include "sun/SunTimes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace kv {
namespace {

// Seconds since 1970 of a UTC date and time, "2026-06-21 02:43:08".
UtcSeconds Utc(const char* text) {
    // Fields default to zero, so a date without a time, or any field sscanf cannot read, counts as
    // zero.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
    // Days since 1970 from the civil date (Howard Hinnant's days_from_civil).
    year -= month <= 2;
    // Floor division for negative years, so a year before 0 falls in the era below rather than era
    // 0.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // Day of a March-based year, for example 1 January: month 1 gives 10, (1530 + 2) / 5 = 306,
    // plus day 1 - 1, so 306.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const int64_t days = int64_t(era) * 146097 + dayOfEra - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

// Days since 1970 of the date's UTC midnight; the division is exact because the time added is
// zero.
int64_t DayOf(const char* date) { return Utc((std::string(date) + " 00:00:00").c_str()) / 86400; }

// The almanac's times (the upper limb on the horizon, 34' of refraction, as the US Naval
// Observatory publishes them), here from an independent ephemeris (PyEphem 4.1), in UTC: the
// equator, mid-latitudes north and south on the days their clocks change, above the polar
// circle in summer and winter, and a day whose sunset falls on the next UTC date.
TEST(SunTimes, SunriseAndSunsetWithinTwoMinutesOfTheAlmanac) {
    const struct {
        const char* place;
        GeoPosition where;
        const char* date;
        // For polar day or night both times are null, and only the kind is checked.
        const char* sunrise;  // nullptr: polar day or night
        const char* sunset;
        SunDay::Kind kind;
    } cases[] = {
        {"Quito, equinox", {-0.1807, -78.4678}, "2026-03-20", "2026-03-20 11:17:59", "2026-03-20 23:24:29", SunDay::Kind::RisesAndSets},
        {"Quito, June", {-0.1807, -78.4678}, "2026-06-21", "2026-06-21 11:12:23", "2026-06-21 23:19:04", SunDay::Kind::RisesAndSets},
        {"Berlin, clocks forward", {52.52, 13.405}, "2026-03-29", "2026-03-29 04:48:04", "2026-03-29 17:35:16", SunDay::Kind::RisesAndSets},
        {"Berlin, midsummer", {52.52, 13.405}, "2026-06-21", "2026-06-21 02:43:08", "2026-06-21 19:33:14", SunDay::Kind::RisesAndSets},
        {"Berlin, clocks back", {52.52, 13.405}, "2026-10-25", "2026-10-25 05:49:40", "2026-10-25 15:50:26", SunDay::Kind::RisesAndSets},
        {"Berlin, midwinter", {52.52, 13.405}, "2026-12-21", "2026-12-21 07:14:52", "2026-12-21 14:53:58", SunDay::Kind::RisesAndSets},
        {"Sydney, clocks back", {-33.8688, 151.2093}, "2026-04-05", "2026-04-04 20:09:58", "2026-04-05 07:45:24", SunDay::Kind::RisesAndSets},
        {"Sydney, midwinter", {-33.8688, 151.2093}, "2026-06-21", "2026-06-20 20:59:58", "2026-06-21 06:53:47", SunDay::Kind::RisesAndSets},
        {"Sydney, clocks forward", {-33.8688, 151.2093}, "2026-10-04", "2026-10-03 19:28:46", "2026-10-04 07:59:47", SunDay::Kind::RisesAndSets},
        {"Sydney, midsummer", {-33.8688, 151.2093}, "2026-12-21", "2026-12-20 18:40:37", "2026-12-21 09:05:25", SunDay::Kind::RisesAndSets},
        {"New York, clocks forward", {40.7128, -74.0060}, "2026-03-08", "2026-03-08 11:18:52", "2026-03-08 22:55:11", SunDay::Kind::RisesAndSets},
        {"New York, clocks back", {40.7128, -74.0060}, "2026-11-01", "2026-11-01 11:26:26", "2026-11-01 21:52:14", SunDay::Kind::RisesAndSets},
        {"Tromsø, equinox", {69.6492, 18.9553}, "2026-03-20", "2026-03-20 04:43:54", "2026-03-20 17:01:31", SunDay::Kind::RisesAndSets},
        {"Tromsø, midsummer", {69.6492, 18.9553}, "2026-06-21", nullptr, nullptr, SunDay::Kind::AlwaysUp},
        {"Tromsø, midwinter", {69.6492, 18.9553}, "2026-12-21", nullptr, nullptr, SunDay::Kind::AlwaysDown},
        {"Fairbanks, midsummer", {64.8378, -147.7164}, "2026-06-21", "2026-06-21 10:57:50", "2026-06-22 08:47:34", SunDay::Kind::RisesAndSets},
        {"Fairbanks, midwinter", {64.8378, -147.7164}, "2026-12-21", "2026-12-21 19:58:20", "2026-12-21 23:39:55", SunDay::Kind::RisesAndSets},
    };
    for (const auto& c : cases) {
        // Each failure message names the case, because the loop shares one test.
        SCOPED_TRACE(c.place);
        const SunDay day = SunDayAt(DayOf(c.date), c.where);
        // ASSERT returns from the whole test, so the first case with a wrong kind skips all later
        // cases.
        ASSERT_EQ(day.kind, c.kind);
        if (!c.sunrise) continue;
        // 120 s is the two-minute tolerance; the message gives the signed difference, positive
        // when the computed time is late.
        EXPECT_NEAR(double(day.sunrise), double(Utc(c.sunrise)), 120.0) << "sunrise off by " << day.sunrise - Utc(c.sunrise) << " s";
        EXPECT_NEAR(double(day.sunset), double(Utc(c.sunset)), 120.0) << "sunset off by " << day.sunset - Utc(c.sunset) << " s";
    }
}

// Instants against the hours with their offsets: the day's window is an interval of instants,
// whatever the clocks of the place say.
TEST(SunTimes, TheSunHoursRunFromSunrisePlusItsOffsetToSunsetPlusItsOffset) {
    const GeoPosition berlin{52.52, 13.405}, sydney{-33.8688, 151.2093}, tromso{69.6492, 18.9553};
    const struct {
        const char* what;
        GeoPosition where;
        const char* now;
        // Offsets are in minutes, added to sunrise and sunset respectively; negative values move
        // the edge earlier.
        int32_t riseOffset, setOffset;
        bool within;
    } cases[] = {
        {"Berlin before sunrise", berlin, "2026-06-21 02:40:00", 0, 0, false},
        {"Berlin after sunrise", berlin, "2026-06-21 02:46:00", 0, 0, true},
        {"Berlin, half an hour before sunrise counts", berlin, "2026-06-21 02:20:00", -30, 0, true},
        {"Berlin, before that does not", berlin, "2026-06-21 02:05:00", -30, 0, false},
        {"Berlin before sunset", berlin, "2026-06-21 19:30:00", 0, 0, true},
        {"Berlin after sunset", berlin, "2026-06-21 19:36:00", 0, 0, false},
        {"Berlin, an hour before sunset ends it", berlin, "2026-06-21 18:40:00", 0, -60, false},
        {"Berlin at night, three hours after sunset counts", berlin, "2026-12-21 17:50:00", 0, 180, true},
        {"Sydney's day across UTC midnight: the morning", sydney, "2026-06-20 23:00:00", 0, 0, true},
        {"Sydney's day across UTC midnight: the afternoon", sydney, "2026-06-21 06:00:00", 0, 0, true},
        {"Sydney at night", sydney, "2026-06-21 12:00:00", 0, 0, false},
        {"Tromsø, polar day at midnight", tromso, "2026-06-21 23:00:00", 0, 0, true},
        {"Tromsø, polar night at noon", tromso, "2026-12-21 11:00:00", 0, 0, false},
    };
    // Worked edges from the table above: Berlin midsummer sunrise 02:43:08 with -30 opens at
    // 02:13:08, so 02:20 is in and 02:05 is out; sunset 19:33:14 with -60 closes at 18:33:14, so
    // 18:40 is out; midwinter sunset 14:53:58 with +180 closes at 17:53:58, so 17:50 is in.
    for (const auto& c : cases)
        EXPECT_EQ(WithinSunHours(Utc(c.now), c.where, c.riseOffset, c.setOffset), c.within) << c.what;
}

}  // namespace
}  // namespace kv
