#include "tools/kestrelview-motion/ProgramRulesSummary.h"

#include "motion/TriggerPresets.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kv {
namespace {

std::string Written(const TriggerRules& rules) {
    std::ostringstream out;
    WriteProgramRules(out, rules);
    return out.str();
}

// The analyser's rules as the dialog takes them: its labels, its units, a decimal where the
// setting has one; rules left off are not named.
TEST(ProgramRulesSummary, TheRulesGivenReadAsTheDialogShowsThem) {
    TriggerRules today;
    today.confirmTicks = 2;
    today.minChangedShare = 0.003;
    today.noiseFloor = 16;
    today.lightVetoShare = 0.2;
    EXPECT_EQ(Written(today),
              "program settings (Settings, Trigger rules; a rule not named is off):\n"
              "  [x] Confirm motion over monitor intervals: 2\n"
              "  [x] Minimum changed area [%]: 0.3\n"
              "      Pixel changed above [grey levels]: 16\n"
              "  [x] Light change above changed area [%]: 20.0\n");
    EXPECT_EQ(Written(WithFoliagePreset(TriggerRules{})),
              "program settings (Settings, Trigger rules; a rule not named is off):\n"
              "      Pixel changed above [grey levels]: 10\n"
              "  [x] Compare each pixel with its own usual range\n"
              "  [x] Visitor: one region of at least [% of area]: 0.25\n"
              "  [x] Light change above region size [%]: 25\n"
              "  [x] Leave out places that keep moving\n");
}

}  // namespace
}  // namespace kv
