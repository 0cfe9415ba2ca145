#pragma once

#include "motion/TriggerRules.h"
#include "settings/TriggerRuleParams.h"

#include <string>

namespace kv {

// The rules the decider applies for the user's settings: a rule whose switch is off takes the
// value that turns it off; no settings at all is every rule off.
TriggerRules TriggerRulesFrom(const TriggerRuleParams* params);

// Shots per automatic trigger: 1 unless the burst rule is on.
int32_t BurstShotsFrom(const TriggerRuleParams* params);

// The rules that decided a trigger, as the event log names them: "threshold", then each rule
// that is on with its value, e.g. "threshold; confirm 2; min area 1%; light veto 25%".
std::string RulesInForce(const TriggerRuleParams* params);

// An hour of the active hours as the status bar shows it, "06:00".
std::string HourText(int32_t hour);

}  // namespace kv
