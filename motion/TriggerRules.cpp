/*
 * Decides per tick whether motion counts: WithinActiveHours tests the time by sun or by clock
 * minutes, and TriggerDecider applies the rules in a fixed order of vetoes and conditions. The
 * decider keeps state across calls, the previous tick's region count, whether the current visitor
 * already gave Motion, and a streak of candidate ticks, so Decide must see every tick once and in
 * order.
 */
#include "motion/TriggerRules.h"

namespace kv {

bool WithinActiveHours(const TriggerRules& rules, int32_t minuteOfDay, UtcSeconds utcNow) {
    if (rules.hoursBySun)
        return WithinSunHours(utcNow, rules.place, rules.sunriseOffsetMinutes, rules.sunsetOffsetMinutes);
    // Equal start and end minutes mean active all day.
    if (!rules.activeHoursOn || rules.activeFromMinute == rules.activeToMinute) return true;
    if (rules.activeFromMinute < rules.activeToMinute)
        return minuteOfDay >= rules.activeFromMinute && minuteOfDay < rules.activeToMinute;
    // From 1320 to 360: minutes 1400 and 100 are active, 720 is not.
    return minuteOfDay >= rules.activeFromMinute || minuteOfDay < rules.activeToMinute;  // across midnight
}

TriggerVerdict TriggerDecider::Decide(const TriggerRules& rules, const TickMeasure& tick) {
    // The region counts as the same visitor only when its tick count rose by exactly one since the
    // previous call.
    const bool sameRegion = tick.regionTicks > 0 && tick.regionTicks == lastRegionTicks_ + 1;
    lastRegionTicks_ = tick.regionTicks;
    if (!sameRegion || rules.visitorMinShare <= 0) visitorShot_ = false;
    const TriggerVerdict verdict = DecideByTheRules(rules, tick);
    // Every verdict but Confirming ends the streak, Motion included, so a new Motion needs
    // confirmTicks candidates again.
    if (verdict != TriggerVerdict::Confirming) consecutiveMotion_ = 0;
    // Later ticks of the same region then give StillThere rather than a second Motion.
    if (verdict == TriggerVerdict::Motion && rules.visitorMinShare > 0) visitorShot_ = true;
    return verdict;
}

TriggerVerdict TriggerDecider::DecideByTheRules(const TriggerRules& rules, const TickMeasure& tick) {
    // Light checks come before active hours, so a light change is reported even outside them.
    if (rules.lightVetoShare > 0 && tick.changedShare > rules.lightVetoShare) return TriggerVerdict::LightChange;
    if (rules.visitorMaxShare > 0 && tick.regionShare > rules.visitorMaxShare) return TriggerVerdict::LightChange;
    if (!WithinActiveHours(rules, tick.minuteOfDay, tick.utcNow)) return TriggerVerdict::OutsideHours;
    const bool candidate = rules.visitorMinShare > 0 ? tick.regionShare >= rules.visitorMinShare : tick.overThreshold;
    if (!candidate) return TriggerVerdict::Quiet;
    if (rules.minChangedShare > 0 && tick.changedShare < rules.minChangedShare) return TriggerVerdict::TooSmall;
    if (rules.persistTicks > 1 && tick.regionTicks < rules.persistTicks) return TriggerVerdict::Confirming;
    if (visitorShot_) return TriggerVerdict::StillThere;
    // With confirmTicks 3 the streak gives Confirming, Confirming, then Motion; with 0 or 1 the
    // first candidate gives Motion.
    return ++consecutiveMotion_ < rules.confirmTicks ? TriggerVerdict::Confirming : TriggerVerdict::Motion;
}

}  // namespace kv
