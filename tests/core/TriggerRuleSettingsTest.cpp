#include "core/TriggerRuleSettings.h"

#include "motion/TriggerPresets.h"

#include <gtest/gtest.h>

#include <functional>

namespace kv {
namespace {

// Each rule's switch decides whether its numbers reach the decider and the event log's name of
// the rules that decided a trigger.
TEST(TriggerRuleSettings, OnlySwitchedOnRulesReachTheDeciderAndTheLog) {
    const TriggerRuleParams off{false, 3, false, 50, 12, false, 400, false, 4, false, 22, 6};
    EXPECT_EQ(TriggerRulesFrom(nullptr), TriggerRules{});
    TriggerRules expectedOff;
    expectedOff.noiseFloor = 12;
    expectedOff.activeFromMinute = 22 * 60;
    expectedOff.activeToMinute = 6 * 60;
    EXPECT_EQ(TriggerRulesFrom(&off), expectedOff);
    EXPECT_EQ(RulesInForce(nullptr), "threshold");
    EXPECT_EQ(RulesInForce(&off), "threshold");

    const TriggerRuleParams on{true, 3, true, 50, 12, true, 400, true, 4, true, 22, 6};
    const TriggerRules rules = TriggerRulesFrom(&on);
    EXPECT_EQ(rules.confirmTicks, 3);
    EXPECT_DOUBLE_EQ(rules.minChangedShare, 0.05);
    EXPECT_DOUBLE_EQ(rules.lightVetoShare, 0.40);
    EXPECT_EQ(rules.burstShots, 4);
    EXPECT_TRUE(rules.activeHoursOn);
    EXPECT_EQ(BurstShotsFrom(&on), 4);
    EXPECT_EQ(RulesInForce(&on), "threshold; confirm 3; min area 5%; light veto 40%; burst 4; hours 22:00-06:00");
}

// The rules on regions reach the decider in its units only when switched on; with the visitor
// size on, it names what decided in the threshold's place.
TEST(TriggerRuleSettings, TheRegionRulesReachTheDeciderInItsUnitsAndTheLog) {
    TriggerRuleParams p{false, 3, false, 50, 12, false, 400, false, 4, false, 22, 6};
    p.VisitorSizeHundredths = 30;
    p.VisitorMaxPercent = 25;
    p.PersistTicks = 4;
    EXPECT_FALSE(TriggerRulesFrom(&p).RegionsOn()) << "numbers alone turn nothing on";
    p.PerPixelBackgroundOn = p.VisitorSizeOn = p.VisitorMaxOn = p.PersistOn = p.BusyAreasOn = true;
    const TriggerRules rules = TriggerRulesFrom(&p);
    EXPECT_TRUE(rules.perPixelBackground);
    EXPECT_DOUBLE_EQ(rules.visitorMinShare, 0.003);
    EXPECT_DOUBLE_EQ(rules.visitorMaxShare, 0.25);
    EXPECT_EQ(rules.persistTicks, 4);
    EXPECT_TRUE(rules.busyAreas);
    EXPECT_EQ(RulesInForce(&p), "visitor size 0.3%; per-pixel background; visitor max 25%; persist 4; busy areas");
}

// The one way from rules back to the settings, as the dialog's preset takes it: each rule the
// rules change takes their value in the settings' units, clamped to its bounds; a rule they turn
// off keeps its number; a rule they leave as the settings give it keeps its switch and number.
TEST(TriggerRuleSettings, RulesGoBackIntoTheSettingsUnitsChangingOnlyWhatDiffers) {
    const TriggerRuleParams kept{true, 3, true, 50, 12, false, 400, true, 1, false, 22, 6};
    struct Case {
        const char* name;
        std::function<void(TriggerRules&)> change;
        std::function<void(TriggerRuleParams&)> expected;
    };
    const Case cases[] = {
        {"nothing", [](TriggerRules&) {}, [](TriggerRuleParams&) {}},
        {"confirming off keeps its number", [](TriggerRules& r) { r.confirmTicks = 1; },
         [](TriggerRuleParams& p) { p.ConfirmOn = false; }},
        {"min area off", [](TriggerRules& r) { r.minChangedShare = 0; }, [](TriggerRuleParams& p) { p.MinAreaOn = false; }},
        {"light veto on", [](TriggerRules& r) { r.lightVetoShare = 0.3; },
         [](TriggerRuleParams& p) { p.LightVetoOn = true; p.LightVetoTenths = 300; }},
        {"visitor size in hundredths", [](TriggerRules& r) { r.visitorMinShare = 0.0025; },
         [](TriggerRuleParams& p) { p.VisitorSizeOn = true; p.VisitorSizeHundredths = 25; }},
        {"visitor size rounded to hundredths", [](TriggerRules& r) { r.visitorMinShare = 0.00333; },
         [](TriggerRuleParams& p) { p.VisitorSizeOn = true; p.VisitorSizeHundredths = 33; }},
        {"visitor size below its bounds", [](TriggerRules& r) { r.visitorMinShare = 0.00001; },
         [](TriggerRuleParams& p) { p.VisitorSizeOn = true; p.VisitorSizeHundredths = 1; }},
        {"visitor max", [](TriggerRules& r) { r.visitorMaxShare = 0.2; },
         [](TriggerRuleParams& p) { p.VisitorMaxOn = true; p.VisitorMaxPercent = 20; }},
        {"persistence above its bounds", [](TriggerRules& r) { r.persistTicks = 12; },
         [](TriggerRuleParams& p) { p.PersistOn = true; p.PersistTicks = 10; }},
        {"switches", [](TriggerRules& r) { r.perPixelBackground = r.busyAreas = true; },
         [](TriggerRuleParams& p) { p.PerPixelBackgroundOn = p.BusyAreasOn = true; }},
        {"noise floor and hours", [](TriggerRules& r) { r.noiseFloor = 20; r.activeHoursOn = true; r.activeToMinute = 8 * 60 + 30; },
         [](TriggerRuleParams& p) { p.NoiseFloor = 20; p.ActiveHoursOn = true; p.ActiveToHour = 8; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerRules rules = TriggerRulesFrom(&kept);
        c.change(rules);
        TriggerRuleParams expected = kept;
        c.expected(expected);
        EXPECT_EQ(ParamsWithRules(kept, rules), expected);
    }
}

// The preset goes into the settings and comes back out as itself: its numbers fit the
// settings' units, whatever the user had set before.
TEST(TriggerRuleSettings, TheFoliagePresetSurvivesTheWayThroughTheSettings) {
    TriggerRuleParams mixed{true, 4, true, 20, 15, true, 300, true, 3, true, 6, 21};
    mixed.VisitorMaxOn = true;
    mixed.VisitorMaxPercent = 80;
    for (const TriggerRuleParams& before : {TriggerRuleParams{false, 2, false, 10, 10, false, 250, false, 3, false, 6, 21}, mixed}) {
        const TriggerRules preset = WithFoliagePreset(TriggerRulesFrom(&before));
        const TriggerRuleParams after = ParamsWithRules(before, preset);
        EXPECT_EQ(TriggerRulesFrom(&after), preset);
        EXPECT_EQ(after.BurstShots, before.BurstShots) << "the preset keeps the bursts";
        EXPECT_EQ(after.ActiveHoursOn, before.ActiveHoursOn) << "and the active hours";
    }
}

}  // namespace
}  // namespace kv
