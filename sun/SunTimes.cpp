#include "sun/SunTimes.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <numbers>

namespace kv {
namespace {

constexpr double JulianDayOf1970 = 2440587.5;
constexpr double J2000 = 2451545.0;
constexpr double SunCentreAtRiseDegrees = 90.833;  // zenith: refraction 34', the sun's radius 16'

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The sun's declination (degrees) and the equation of time (minutes) at an instant, given in
// Julian centuries since J2000.
struct SunPosition {
    double declination = 0;
    double equationOfTime = 0;
};

SunPosition SunAt(double centuries) {
    const double t = centuries;
    const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double m = Radians(meanAnomaly);
    const double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
    const double omega = Radians(125.04 - 1934.136 * t);
    const double apparentLongitude = meanLongitude + centre - 0.00569 - 0.00478 * std::sin(omega);
    const double seconds = 21.448 - t * (46.8150 + t * (0.00059 - t * 0.001813));
    const double obliquity = 23.0 + (26.0 + seconds / 60.0) / 60.0 + 0.00256 * std::cos(omega);

    SunPosition position;
    position.declination =
        Degrees(std::asin(std::sin(Radians(obliquity)) * std::sin(Radians(apparentLongitude))));
    const double y = std::pow(std::tan(Radians(obliquity) / 2), 2);
    const double l0 = Radians(meanLongitude);
    const double e = eccentricity;
    const double equation = y * std::sin(2 * l0) - 2 * e * std::sin(m) + 4 * e * y * std::sin(m) * std::cos(2 * l0) -
                            0.5 * y * y * std::sin(4 * l0) - 1.25 * e * e * std::sin(2 * m);
    position.equationOfTime = 4 * Degrees(equation);
    return position;
}

double CenturiesAt(double julianDay) { return (julianDay - J2000) / 36525.0; }

// Minutes after the UTC date's midnight.
double NoonMinutes(double dayStart, double longitude) {
    const double first = 720 - 4 * longitude - SunAt(CenturiesAt(dayStart - longitude / 360)).equationOfTime;
    return 720 - 4 * longitude - SunAt(CenturiesAt(dayStart + first / 1440)).equationOfTime;
}

// The cosine of the hour angle at which the sun's centre stands at the rising zenith; beyond
// [-1, 1] it never reaches it.
double RiseHourAngleCosine(double latitude, double declination) {
    const double lat = Radians(latitude), dec = Radians(declination);
    return std::cos(Radians(SunCentreAtRiseDegrees)) / (std::cos(lat) * std::cos(dec)) - std::tan(lat) * std::tan(dec);
}

// Sunrise (rise) or sunset in minutes after the date's midnight, with the sun's position at
// `atMinutes`; nothing when the sun does not cross the horizon then.
bool CrossingMinutes(double dayStart, GeoPosition where, bool rise, double atMinutes, double& minutes) {
    const SunPosition sun = SunAt(CenturiesAt(dayStart + atMinutes / 1440));
    const double cosine = RiseHourAngleCosine(where.latitude, sun.declination);
    if (cosine < -1 || cosine > 1) return false;
    const double hourAngle = Degrees(std::acos(cosine)) * (rise ? 1 : -1);
    minutes = 720 - 4 * (where.longitude + hourAngle) - sun.equationOfTime;
    return true;
}

UtcSeconds Instant(int64_t utcDay, double minutes) {
    return utcDay * 86400 + static_cast<UtcSeconds>(std::llround(minutes * 60));
}

int64_t DayOf(UtcSeconds instant) { return instant >= 0 ? instant / 86400 : (instant - 86399) / 86400; }

SunWindow WindowOf(const SunDay& sun, int32_t riseOffsetMinutes, int32_t setOffsetMinutes) {
    SunWindow window{sun.kind};
    switch (sun.kind) {
        case SunDay::Kind::AlwaysDown: break;
        case SunDay::Kind::AlwaysUp: window = {sun.kind, sun.noon - 43200, sun.noon + 43200}; break;
        case SunDay::Kind::RisesAndSets:
            window = {sun.kind, sun.sunrise + riseOffsetMinutes * 60, sun.sunset + setOffsetMinutes * 60};
            break;
    }
    return window;
}

}  // namespace

SunDay SunDayAt(int64_t utcDay, GeoPosition where) {
    const double dayStart = JulianDayOf1970 + static_cast<double>(utcDay);
    SunDay day;
    const double noon = NoonMinutes(dayStart, where.longitude);
    day.noon = Instant(utcDay, noon);
    const SunPosition atNoon = SunAt(CenturiesAt(dayStart + noon / 1440));
    const double cosine = RiseHourAngleCosine(where.latitude, atNoon.declination);
    if (cosine > 1) {
        day.kind = SunDay::Kind::AlwaysDown;
        return day;
    }
    if (cosine < -1) {
        day.kind = SunDay::Kind::AlwaysUp;
        return day;
    }
    // First with the sun's position at noon (it crosses then, as found above), then again with
    // its position at that crossing, as the sun moves on; near the polar circle it may not cross
    // at the crossing's time, and the first stays.
    const auto crossing = [&](bool rise) {
        double minutes = 0;
        CrossingMinutes(dayStart, where, rise, noon, minutes);
        CrossingMinutes(dayStart, where, rise, minutes, minutes);
        return Instant(utcDay, minutes);
    };
    day.sunrise = crossing(true);
    day.sunset = crossing(false);
    return day;
}

SunWindow SunWindowNear(UtcSeconds now, GeoPosition where, int32_t riseOffsetMinutes, int32_t setOffsetMinutes) {
    SunDay nearest = SunDayAt(DayOf(now), where);
    for (const int64_t day : {DayOf(now) - 1, DayOf(now) + 1}) {
        const SunDay other = SunDayAt(day, where);
        if (std::llabs(other.noon - now) < std::llabs(nearest.noon - now)) nearest = other;
    }
    return WindowOf(nearest, riseOffsetMinutes, setOffsetMinutes);
}

bool WithinSunHours(UtcSeconds now, GeoPosition where, int32_t riseOffsetMinutes, int32_t setOffsetMinutes) {
    // The solar days around the instant: offsets of up to three hours may reach into the next.
    for (int64_t day = DayOf(now) - 1; day <= DayOf(now) + 1; ++day) {
        const SunWindow window = WindowOf(SunDayAt(day, where), riseOffsetMinutes, setOffsetMinutes);
        if (window.kind != SunDay::Kind::AlwaysDown && now >= window.from && now < window.to) return true;
    }
    return false;
}

}  // namespace kv
