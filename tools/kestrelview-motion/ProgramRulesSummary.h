#pragma once

#include "motion/TriggerRules.h"

#include <ostream>

namespace kv {

// The program's trigger rule settings that give these rules, as the Trigger rules dialog
// shows them (its labels, its units), ready to be typed in: a line per rule that is on, with
// its number, and the noise floor. Lines "program settings ...", then "  [x] label value".
void WriteProgramRules(std::ostream& out, const TriggerRules& rules);

}  // namespace kv
