#include "core/TriggerRuleSettings.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Each rule's switch decides whether its numbers reach the decider and the event log's name of
// the rules that decided a trigger.
TEST(TriggerRuleSettings, OnlySwitchedOnRulesReachTheDeciderAndTheLog) {
    const TriggerRuleParams off{false, 3, false, 5, 12, false, 40, false, 4, false, 22, 6};
    EXPECT_EQ(TriggerRulesFrom(nullptr), TriggerRules{});
    TriggerRules expectedOff;
    expectedOff.noiseFloor = 12;
    expectedOff.activeFromMinute = 22 * 60;
    expectedOff.activeToMinute = 6 * 60;
    EXPECT_EQ(TriggerRulesFrom(&off), expectedOff);
    EXPECT_EQ(RulesInForce(nullptr), "threshold");
    EXPECT_EQ(RulesInForce(&off), "threshold");

    const TriggerRuleParams on{true, 3, true, 5, 12, true, 40, true, 4, true, 22, 6};
    const TriggerRules rules = TriggerRulesFrom(&on);
    EXPECT_EQ(rules.confirmTicks, 3);
    EXPECT_DOUBLE_EQ(rules.minChangedShare, 0.05);
    EXPECT_DOUBLE_EQ(rules.lightVetoShare, 0.40);
    EXPECT_EQ(rules.burstShots, 4);
    EXPECT_TRUE(rules.activeHoursOn);
    EXPECT_EQ(BurstShotsFrom(&on), 4);
    EXPECT_EQ(RulesInForce(&on), "threshold; confirm 3; min area 5%; light veto 40%; burst 4; hours 22:00-06:00");
}

}  // namespace
}  // namespace kv
