#pragma once

#include "motion/TriggerRules.h"
#include "platform/Clock.h"
#include "settings/TriggerRuleParams.h"
#include "texts/Language.h"

#include <optional>
#include <string>
#include <utility>

namespace kv {

// The rules the decider applies for the user's settings: a rule whose switch is off takes the
// value that turns it off; no settings at all is every rule off.
TriggerRules TriggerRulesFrom(const TriggerRuleParams* params);

// The user's settings that give these rules, in the settings' units (percent, hundredths of
// a percent, hours), each number clamped to its setting's bounds: what a preset of rules makes
// of the settings. A rule whose value the rules leave as the settings give it keeps its switch
// and numbers; a rule they turn off keeps its numbers, so that turning it on brings them back.
TriggerRuleParams ParamsWithRules(TriggerRuleParams kept, const TriggerRules& rules);

// Shots per automatic trigger: 1 unless the burst rule is on.
int32_t BurstShotsFrom(const TriggerRuleParams* params);

// The rules that decided a trigger, as the event log names them: "threshold" (or, with the
// visitor size on, the visitor size that decides in its place), then each rule that is on with
// its value, e.g. "threshold; confirm 2; min area 1%; light veto 25%".
std::string RulesInForce(const TriggerRuleParams* params);

// An hour of the active hours as the status bar shows it, "06:00".
std::string HourText(int32_t hour);

// The sun's hours of the day nearest the clock's present instant, from and to in local time as
// the status bar and the dialog show them ("07:58"); nothing on a polar day or night, which
// SunHoursToday names.
std::optional<std::pair<std::string, std::string>> SunHoursEnds(const TriggerRuleParams& params,
                                                                 const platform::Clock& clock);
// "today 07:58 to 16:21", or that the sun does not rise or set today.
std::string SunHoursToday(const TriggerRuleParams& params, const platform::Clock& clock, Language language);

}  // namespace kv
