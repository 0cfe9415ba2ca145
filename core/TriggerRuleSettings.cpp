/*
 * Translates between the user's rule settings, each a switch with a whole number in the setting's
 * units, and the TriggerRules built from them, and names rules and sun hours as text.
 * TriggerRulesFrom turns settings into rules. ParamsWithRules goes back by comparing the new rules
 * with TriggerRulesFrom of the kept settings, so only rules that differ are written, each clamped
 * by SettingValue to its SettingRow bounds. RulesInForce names the rules in English. The sun-hour
 * functions take the window nearest the clock's instant and format its ends in local time.
 */
#include "core/TriggerRuleSettings.h"

#include "settings/NumberText.h"
#include "settings/SettingsTable.h"
#include "texts/Texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kv {

namespace {

// A value in a setting's units, rounded and clamped to the setting's bounds.
int32_t SettingValue(SettingId id, double value) {
    const SettingRow& row = SettingRowOf(id);
    // Clamping comes before rounding, so an out-of-range value lands on a bound rather than
    // overflowing int32_t; lround rounds halves away from zero, 12.5 giving 13.
    const double clamped = std::clamp(value, static_cast<double>(row.low), static_cast<double>(row.high));
    return static_cast<int32_t>(std::lround(clamped));
}

// A rule's switch and number as the rules have them, when they differ from the settings' own.
void TakeRule(bool& on, int32_t& number, SettingId id, bool ruleOn, double ruleValue, bool differs) {
    // A rule equal to what the kept settings already give keeps its switch and number untouched.
    if (!differs) return;
    on = ruleOn;
    // Turning a rule off leaves its number stored, so switching it on again brings the number
    // back.
    if (ruleOn) number = SettingValue(id, ruleValue);
}

}  // namespace

TriggerRules TriggerRulesFrom(const TriggerRuleParams* params) {
    TriggerRules rules;
    // Without settings the rules stay as TriggerRules builds them by default.
    if (!params) return rules;
    const TriggerRuleParams& p = *params;
    // A rule whose switch is off leaves its field at the TriggerRules default.
    if (p.ConfirmOn) rules.confirmTicks = p.ConfirmTicks;
    // Tenths of a percent to a share: 10 tenths give 10 / 1000 = 0.01.
    if (p.MinAreaOn) rules.minChangedShare = p.MinAreaTenths / 1000.0;
    rules.noiseFloor = p.NoiseFloor;
    if (p.LightVetoOn) rules.lightVetoShare = p.LightVetoTenths / 1000.0;
    if (p.BurstOn) rules.burstShots = p.BurstShots;
    rules.activeHoursOn = p.ActiveHoursOn;
    // Whole hours become minutes of the day: 6 gives 360.
    rules.activeFromMinute = p.ActiveFromHour * 60;
    rules.activeToMinute = p.ActiveToHour * 60;
    rules.perPixelBackground = p.PerPixelBackgroundOn;
    // Hundredths of a percent to a share: 50 gives 50 / 10000 = 0.005.
    if (p.VisitorSizeOn) rules.visitorMinShare = p.VisitorSizeHundredths / 10000.0;
    if (p.VisitorMaxOn) rules.visitorMaxShare = p.VisitorMaxPercent / 100.0;
    if (p.PersistOn) rules.persistTicks = p.PersistTicks;
    rules.busyAreas = p.BusyAreasOn;
    rules.hoursBySun = p.HoursBySunOn;
    // Stored in ten-thousandths: 523456 gives 52.3456.
    rules.place = {p.LatitudeTenThousandths / 10000.0, p.LongitudeTenThousandths / 10000.0};
    rules.sunriseOffsetMinutes = p.SunriseOffsetMinutes;
    rules.sunsetOffsetMinutes = p.SunsetOffsetMinutes;
    return rules;
}

TriggerRuleParams ParamsWithRules(TriggerRuleParams kept, const TriggerRules& rules) {
    // What the kept settings give now; each rule below is written only where the new rules differ
    // from it.
    const TriggerRules now = TriggerRulesFrom(&kept);
    TriggerRuleParams& p = kept;
    // A count above 1 counts as on: with confirmTicks 1 against 3 now, ConfirmOn becomes false and
    // ConfirmTicks keeps its number.
    TakeRule(p.ConfirmOn, p.ConfirmTicks, SettingId::ConfirmTicks, rules.confirmTicks > 1, rules.confirmTicks,
             rules.confirmTicks != now.confirmTicks);
    // A share goes back to the setting's units: 0.003 * 1000 = 3 tenths, then clamped.
    TakeRule(p.MinAreaOn, p.MinAreaTenths, SettingId::MinAreaTenths, rules.minChangedShare > 0,
             rules.minChangedShare * 1000, rules.minChangedShare != now.minChangedShare);
    if (rules.noiseFloor != now.noiseFloor) p.NoiseFloor = SettingValue(SettingId::NoiseFloor, rules.noiseFloor);
    TakeRule(p.LightVetoOn, p.LightVetoTenths, SettingId::LightVetoTenths, rules.lightVetoShare > 0,
             rules.lightVetoShare * 1000, rules.lightVetoShare != now.lightVetoShare);
    TakeRule(p.BurstOn, p.BurstShots, SettingId::BurstShots, rules.burstShots > 1, rules.burstShots,
             rules.burstShots != now.burstShots);
    // Plain switches are taken as they stand, without comparing.
    p.ActiveHoursOn = rules.activeHoursOn;
    if (rules.activeFromMinute != now.activeFromMinute)
        p.ActiveFromHour = SettingValue(SettingId::ActiveFromHour, rules.activeFromMinute / 60);
    if (rules.activeToMinute != now.activeToMinute)
        p.ActiveToHour = SettingValue(SettingId::ActiveToHour, rules.activeToMinute / 60);
    p.PerPixelBackgroundOn = rules.perPixelBackground;
    TakeRule(p.VisitorSizeOn, p.VisitorSizeHundredths, SettingId::VisitorSizeHundredths, rules.visitorMinShare > 0,
             rules.visitorMinShare * 10000, rules.visitorMinShare != now.visitorMinShare);
    TakeRule(p.VisitorMaxOn, p.VisitorMaxPercent, SettingId::VisitorMaxPercent, rules.visitorMaxShare > 0,
             rules.visitorMaxShare * 100, rules.visitorMaxShare != now.visitorMaxShare);
    TakeRule(p.PersistOn, p.PersistTicks, SettingId::PersistTicks, rules.persistTicks > 1, rules.persistTicks,
             rules.persistTicks != now.persistTicks);
    p.BusyAreasOn = rules.busyAreas;
    p.HoursBySunOn = rules.hoursBySun;
    // Latitude and longitude are both written whenever the place differs at all.
    if (rules.place != now.place) {
        p.LatitudeTenThousandths = SettingValue(SettingId::LatitudeTenThousandths, rules.place.latitude * 10000);
        p.LongitudeTenThousandths = SettingValue(SettingId::LongitudeTenThousandths, rules.place.longitude * 10000);
    }
    if (rules.sunriseOffsetMinutes != now.sunriseOffsetMinutes)
        p.SunriseOffsetMinutes = SettingValue(SettingId::SunriseOffsetMinutes, rules.sunriseOffsetMinutes);
    if (rules.sunsetOffsetMinutes != now.sunsetOffsetMinutes)
        p.SunsetOffsetMinutes = SettingValue(SettingId::SunsetOffsetMinutes, rules.sunsetOffsetMinutes);
    // The kept settings with only the differing rules replaced.
    return p;
}

int32_t BurstShotsFrom(const TriggerRuleParams* params) { return TriggerRulesFrom(params).burstShots; }

// In English, for the event log's file; the window shows it translated (EventDescription).
std::string RulesInForce(const TriggerRuleParams* params) {
    // Every name is the English text, whatever the user's language.
    const auto name = [](TextId id) { return Text(id, Language::English); };
    // Without settings only the threshold is named.
    if (!params) return name(TextId::RuleThreshold);
    const TriggerRuleParams& p = *params;
    // With the visitor size on, it leads in the threshold's place.
    std::string text = p.VisitorSizeOn ? name(TextId::RuleVisitorSize) + " " + HundredthsText(p.VisitorSizeHundredths) + "%"
                                       : name(TextId::RuleThreshold);
    // Each further rule follows "; ", its value after a space when it has one.
    const auto add = [&](TextId id, const std::string& value = "") {
        text += "; " + name(id) + (value.empty() ? "" : " " + value);
    };
    const auto number = [](int32_t value) { return std::to_string(value); };
    if (p.ConfirmOn) add(TextId::RuleConfirm, number(p.ConfirmTicks));
    // Whole percents as before, "5%"; others with their decimal, "0.3%".
    const auto tenthsPercent = [&](int32_t tenths) {
        // Whole percents: 50 tenths, 50 % 10 == 0, give 50 / 10 = 5.
        return (tenths % 10 == 0 ? number(tenths / 10) : FixedPointText(tenths, 1)) + "%";
    };
    if (p.MinAreaOn) add(TextId::RuleMinArea, tenthsPercent(p.MinAreaTenths));
    if (p.LightVetoOn) add(TextId::RuleLightVeto, tenthsPercent(p.LightVetoTenths));
    if (p.BurstOn) add(TextId::RuleBurst, number(p.BurstShots));
    // With both on, the sun's hours are named and the fixed hours are not.
    if (p.HoursBySunOn)
        add(TextId::RuleSunHours, number(p.SunriseOffsetMinutes) + "/" + number(p.SunsetOffsetMinutes) + " min");
    else if (p.ActiveHoursOn)
        add(TextId::RuleHours, HourText(p.ActiveFromHour) + "-" + HourText(p.ActiveToHour));
    if (p.PerPixelBackgroundOn) add(TextId::RulePerPixelBackground);
    if (p.VisitorMaxOn) add(TextId::RuleVisitorMax, number(p.VisitorMaxPercent) + "%");
    if (p.PersistOn) add(TextId::RulePersist, number(p.PersistTicks));
    if (p.BusyAreasOn) add(TextId::RuleBusyAreas);
    return text;
}

namespace {

// The same place and offsets the rules carry, so the times shown come from what TriggerRulesFrom
// derives.
SunWindow SunWindowFor(const TriggerRuleParams& params, const platform::Clock& clock) {
    const TriggerRules rules = TriggerRulesFrom(&params);
    return SunWindowNear(clock.UnixTime(), rules.place, rules.sunriseOffsetMinutes, rules.sunsetOffsetMinutes);
}

std::string ClockText(const platform::LocalDateTime& time) {
    char text[16];
    // Two digits each: 7 h 5 min gives "07:05".
    std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
    return text;
}

std::optional<std::pair<std::string, std::string>> EndsOf(const SunWindow& window, const platform::Clock& clock) {
    // Only a day on which the sun rises and sets has two ends.
    if (window.kind != SunDay::Kind::RisesAndSets) return std::nullopt;
    return std::pair{ClockText(clock.LocalTimeAt(window.from)), ClockText(clock.LocalTimeAt(window.to))};
}

}  // namespace

std::optional<std::pair<std::string, std::string>> SunHoursEnds(const TriggerRuleParams& params,
                                                                 const platform::Clock& clock) {
    return EndsOf(SunWindowFor(params, clock), clock);
}

std::string SunHoursToday(const TriggerRuleParams& params, const platform::Clock& clock, Language language) {
    const SunWindow window = SunWindowFor(params, clock);
    // A polar day or night is told in words; only RisesAndSets goes on to the times.
    switch (window.kind) {
        case SunDay::Kind::AlwaysUp: return Text(TextId::SunDoesNotSetToday, language);
        case SunDay::Kind::AlwaysDown: return Text(TextId::SunDoesNotRiseToday, language);
        case SunDay::Kind::RisesAndSets: break;
    }
    const auto ends = EndsOf(window, clock);
    // ends holds a value here, since EndsOf tests the same kind that the switch let through.
    return WithValues(Text(TextId::SunHoursToday, language), {ends->first, ends->second});
}

std::string HourText(int32_t hour) {
    char text[16];
    // Hour 6 gives "06:00".
    std::snprintf(text, sizeof text, "%02d:00", static_cast<int>(hour));
    return text;
}

}  // namespace kv
