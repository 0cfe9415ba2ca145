#pragma once

#include <cstdint>

namespace kv {

// The trigger rules as the user sets them in the "Trigger rules" dialog: each rule has its own
// switch, off at the first start, and its numbers, clamped to the bounds below. Held by the
// program's settings and loaded through the settings table like the shooting parameters; 0
// (and off) before the first load.
struct TriggerRuleParams {
    // Motion must be seen on this many consecutive monitor ticks (1 to 10).
    bool ConfirmOn = false;
    int32_t ConfirmTicks = 0;
    // At least this share of the monitored pixels must have changed, in tenths of a percent (1 to
    // 1000: 0.1 % to 100 %); a pixel counts as changed when its grey value moved by more than
    // the noise floor (0 to 255).
    bool MinAreaOn = false;
    int32_t MinAreaTenths = 0;
    int32_t NoiseFloor = 0;
    // A tick on which more than this share of the pixels changed is a change of light, in tenths
    // of a percent (1 to 1000): not motion, and the background is taken anew.
    bool LightVetoOn = false;
    int32_t LightVetoTenths = 0;
    // Shots per trigger (1 to 20), separated by the after-shot pause.
    bool BurstOn = false;
    int32_t BurstShots = 0;
    // Shooting only from the first hour (0 to 23, local time) up to the second; across midnight
    // when the second is smaller, the whole day when both are equal.
    bool ActiveHoursOn = false;
    int32_t ActiveFromHour = 0;
    int32_t ActiveToHour = 0;

    // The rules on regions of changed pixels, for a visitor among leaves that move in the wind.
    // Changed pixels are those beyond each pixel's own usual range in the quiet scene.
    bool PerPixelBackgroundOn = false;
    // The largest region must cover at least this share of the monitored area, in hundredths of
    // a percent (1 to 10000: 0.01 % to 100 %); it then decides in the threshold's place.
    bool VisitorSizeOn = false;
    int32_t VisitorSizeHundredths = 0;
    // A largest region above this share, percent (1 to 100), is a change of light.
    bool VisitorMaxOn = false;
    int32_t VisitorMaxPercent = 0;
    // A region of a visitor's size must be seen on this many consecutive monitor ticks at
    // overlapping places (2 to 10).
    bool PersistOn = false;
    int32_t PersistTicks = 0;
    // Places that keep changing while no region persists are left out until they calm down.
    bool BusyAreasOn = false;

    // Shooting only from sunrise to sunset at a place, each moved by its offset in minutes
    // (-180 to 180; negative: before); when on, it decides alone and the hours above do not.
    // The place in ten-thousandths of a degree, north and east positive.
    bool HoursBySunOn = false;
    int32_t LatitudeTenThousandths = 0;
    int32_t LongitudeTenThousandths = 0;
    int32_t SunriseOffsetMinutes = 0;
    int32_t SunsetOffsetMinutes = 0;

    friend bool operator==(const TriggerRuleParams&, const TriggerRuleParams&) = default;
};

}  // namespace kv
