#pragma once

#include <cstdint>

namespace kv {

// A place on the earth, in decimal degrees: north and east positive.
struct GeoPosition {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const GeoPosition&, const GeoPosition&) = default;
};

// An instant: seconds since 1970-01-01 00:00 UTC. Sunrise and sunset are instants, so the
// computer's time zone and daylight saving cannot shift them.
using UtcSeconds = int64_t;

// Sunrise and sunset of one solar day: the day whose noon falls on a given UTC date.
struct SunDay {
    enum class Kind : uint8_t {
        RisesAndSets,
        AlwaysUp,    // polar day: the sun does not set
        AlwaysDown,  // polar night: the sun does not rise
    };
    Kind kind = Kind::RisesAndSets;
    UtcSeconds noon = 0;     // the sun's highest point
    UtcSeconds sunrise = 0;  // RisesAndSets only
    UtcSeconds sunset = 0;   // RisesAndSets only
};

// The sun's day at a place, by the NOAA solar calculator's algorithm (after Meeus): the upper
// limb on the horizon with standard refraction (the sun's centre 0.833 degrees below it), as
// almanacs publish it; within a minute between the polar circles, a few minutes near them.
// utcDay counts days since 1970-01-01.
SunDay SunDayAt(int64_t utcDay, GeoPosition where);

// The sun's hours of the solar day whose noon is nearest the instant: from sunrise plus
// riseOffsetMinutes to sunset plus setOffsetMinutes; on a polar day the whole day around noon,
// on a polar night none (from and to stay 0).
struct SunWindow {
    SunDay::Kind kind = SunDay::Kind::RisesAndSets;
    UtcSeconds from = 0;
    UtcSeconds to = 0;
};
SunWindow SunWindowNear(UtcSeconds now, GeoPosition where, int32_t riseOffsetMinutes, int32_t setOffsetMinutes);

// Whether the instant lies from sunrise plus riseOffsetMinutes to sunset plus setOffsetMinutes
// (negative: before) of its solar day; on a polar day always, on a polar night never.
bool WithinSunHours(UtcSeconds now, GeoPosition where, int32_t riseOffsetMinutes, int32_t setOffsetMinutes);

}  // namespace kv
