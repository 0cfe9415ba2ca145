#pragma once

#include "sun/SunTimes.h"

#include <cstdint>

namespace kv {

// The rules beyond the threshold that decide whether a tick's motion starts a shot (or an
// automatic movie). Each is off by default, so that the threshold alone decides.
struct TriggerRules {
    // Motion must be seen on this many consecutive ticks (1 to 10; 1 is off).
    int32_t confirmTicks = 1;
    // A tick is motion only when at least this share of the monitored pixels changed by more
    // than the noise floor (0 to 1; 0 is off).
    double minChangedShare = 0;
    // Grey levels (0 to 255) a pixel must change by to count as changed.
    int32_t noiseFloor = 10;
    // A tick whose changed share exceeds this is a change of light, not motion, and the
    // background is taken anew (0 to 1; 0 is off).
    double lightVetoShare = 0;
    // Shots per trigger (1 to 20), separated by the after-shot pause.
    int32_t burstShots = 1;
    // Outside the active hours the run stays armed but does not shoot. The hours run from
    // activeFromMinute to activeToMinute (minutes after local midnight, 0 to 1439) and may span
    // midnight; equal ends mean the whole day.
    bool activeHoursOn = false;
    int32_t activeFromMinute = 0;
    int32_t activeToMinute = 0;
    // Active from sunrise plus its offset to sunset plus its offset (minutes) at the place,
    // compared as instants; when on, it decides alone and the hours above do not matter.
    bool hoursBySun = false;
    GeoPosition place;
    int32_t sunriseOffsetMinutes = 0;
    int32_t sunsetOffsetMinutes = 0;

    // Rules on regions of changed pixels: a visitor is one compact region that arrives and
    // stays, leaves in the wind change scattered places again and again. Each is off by default.
    // Changed pixels are those beyond each pixel's own usual range in the quiet scene.
    bool perPixelBackground = false;
    // The largest region must cover at least this share of the monitored area (0 to 1; 0 is
    // off). When on, it decides in the threshold's place.
    double visitorMinShare = 0;
    // A largest region above this share is a change of light, not a visitor (0 to 1; 0 is off).
    double visitorMaxShare = 0;
    // A region of a visitor's size must be seen on this many consecutive ticks at overlapping
    // places (1 to 10; 1 is off).
    int32_t persistTicks = 1;
    // Places that keep changing while no region persists are left out until they calm down.
    bool busyAreas = false;

    bool RegionsOn() const {
        return perPixelBackground || visitorMinShare > 0 || visitorMaxShare > 0 || persistTicks > 1 || busyAreas;
    }

    friend bool operator==(const TriggerRules&, const TriggerRules&) = default;
};

// What one tick measured, as the rules see it.
struct TickMeasure {
    bool overThreshold = false;  // the level exceeded the threshold against previous and background
    double level = 0;
    double changedShare = 0;
    int32_t minuteOfDay = 0;  // local time, minutes after midnight
    double regionShare = 0;   // the largest region's share of the monitored area
    int32_t regionTicks = 0;  // consecutive ticks with a visitor-sized region at overlapping places
    UtcSeconds utcNow = 0;    // the moment of minuteOfDay as an instant, for the sun's hours
};

// Why a tick is or is not motion, in the order the rules are asked.
enum class TriggerVerdict : uint8_t {
    LightChange,   // the light veto: the caller takes the background anew
    OutsideHours,  // motion or not, outside the active hours nothing is shot
    Quiet,         // under the threshold
    TooSmall,      // over the threshold, but too few pixels changed
    Confirming,    // motion, not yet on enough consecutive ticks
    StillThere,    // the visitor whose region started a shot is still there: shot once is enough
    Motion,        // start the shot sequence (or the automatic movie)
};

bool WithinActiveHours(const TriggerRules& rules, int32_t minuteOfDay, UtcSeconds utcNow);

// Decides tick by tick; keeps the count of consecutive motion ticks. A Motion verdict starts
// the count afresh, so the next trigger needs its own confirmation.
//
// When the visitor size decides, a visitor is shot once: while the region that started a shot
// is followed on from tick to tick, it is StillThere. A still bird gives the plain threshold
// no motion either; under the visitor size it would stay a region of visitor size until the
// scene takes it in. That memory outlives Reset, as the run's states change with every shot.
class TriggerDecider {
public:
    TriggerVerdict Decide(const TriggerRules& rules, const TickMeasure& tick);
    // Forget the motion seen so far (the run paused, stabilised or changed state).
    void Reset() { consecutiveMotion_ = 0; }
    int32_t ConsecutiveMotion() const { return consecutiveMotion_; }

private:
    TriggerVerdict DecideByTheRules(const TriggerRules& rules, const TickMeasure& tick);

    int32_t consecutiveMotion_ = 0;
    int32_t lastRegionTicks_ = 0;   // the region followed on the last tick decided
    bool visitorShot_ = false;      // that region (and the one it goes on from) started a shot
};

}  // namespace kv
