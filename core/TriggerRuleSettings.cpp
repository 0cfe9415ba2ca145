#include "core/TriggerRuleSettings.h"

#include <cstdio>

namespace kv {

TriggerRules TriggerRulesFrom(const TriggerRuleParams* params) {
    TriggerRules rules;
    if (!params) return rules;
    const TriggerRuleParams& p = *params;
    if (p.ConfirmOn) rules.confirmTicks = p.ConfirmTicks;
    if (p.MinAreaOn) rules.minChangedShare = p.MinAreaPercent / 100.0;
    rules.noiseFloor = p.NoiseFloor;
    if (p.LightVetoOn) rules.lightVetoShare = p.LightVetoPercent / 100.0;
    if (p.BurstOn) rules.burstShots = p.BurstShots;
    rules.activeHoursOn = p.ActiveHoursOn;
    rules.activeFromMinute = p.ActiveFromHour * 60;
    rules.activeToMinute = p.ActiveToHour * 60;
    return rules;
}

int32_t BurstShotsFrom(const TriggerRuleParams* params) { return TriggerRulesFrom(params).burstShots; }

std::string RulesInForce(const TriggerRuleParams* params) {
    std::string text = "threshold";
    if (!params) return text;
    const TriggerRuleParams& p = *params;
    const auto add = [&](const char* format, int32_t value) {
        char part[40];
        std::snprintf(part, sizeof part, format, static_cast<int>(value));
        text += part;
    };
    if (p.ConfirmOn) add("; confirm %d", p.ConfirmTicks);
    if (p.MinAreaOn) add("; min area %d%%", p.MinAreaPercent);
    if (p.LightVetoOn) add("; light veto %d%%", p.LightVetoPercent);
    if (p.BurstOn) add("; burst %d", p.BurstShots);
    if (p.ActiveHoursOn) text += "; hours " + HourText(p.ActiveFromHour) + "-" + HourText(p.ActiveToHour);
    return text;
}

std::string HourText(int32_t hour) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:00", static_cast<int>(hour));
    return text;
}

}  // namespace kv
