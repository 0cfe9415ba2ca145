/*
 * Tests TriggerDecider, which turns one tick's measurements under a TriggerRules into a
 * TriggerVerdict, and tests WithinActiveHours. Rules are built by changing default rules through a
 * small helper, and ticks come from Tick with a fixed value that matches the over flag. The table
 * tests give each case a fresh decider, so no earlier tick can affect its verdict. The sequence
 * tests feed one decider several ticks to show the state it carries: the consecutive-motion count,
 * the region that started a shot, and what Reset clears.
 */
#include "motion/TriggerRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// A captureless lambda converts to this function pointer and changes default-constructed rules.
TriggerRules Rules(void (*change)(TriggerRules&)) {
    TriggerRules rules;
    change(rules);
    return rules;
}

// The second value is 0.08 when over and 0.01 otherwise, so it agrees with the flag; the default
// minute of 600 lies inside the hours used below.
TickMeasure Tick(bool over, double changedShare = 0, int32_t minute = 600) {
    return {over, over ? 0.08 : 0.01, changedShare, minute};
}

// One tick with a fresh decider: each rule on its own and the order in which they are asked.
TEST(TriggerDecider, DecidesOneTickByTheRulesInTheirOrder) {
    const TriggerRules none;
    const TriggerRules small = Rules([](TriggerRules& r) { r.minChangedShare = 0.02; });
    const TriggerRules veto = Rules([](TriggerRules& r) { r.lightVetoShare = 0.5; });
    // Active from 360 to 1200, that is 6:00 to 20:00.
    const TriggerRules hours = Rules([](TriggerRules& r) {
        r.activeHoursOn = true;
        r.activeFromMinute = 6 * 60;
        r.activeToMinute = 20 * 60;
    });
    const TriggerRules all = Rules([](TriggerRules& r) {
        r.minChangedShare = 0.02;
        r.lightVetoShare = 0.5;
        r.activeHoursOn = true;
        r.activeFromMinute = 6 * 60;
        r.activeToMinute = 20 * 60;
    });
    struct Case {
        const char* what;
        TriggerRules rules;
        TickMeasure tick;
        TriggerVerdict verdict;
    };
    // The cases show that a share exactly at the minimum passes, a veto share exactly at its limit
    // does not, and minute 1200 already lies outside. They also show that the veto is asked before
    // the hours, and the hours before both the threshold and the share.
    const Case cases[] = {
        {"no rules, over the threshold", none, Tick(true), TriggerVerdict::Motion},
        {"no rules, under the threshold", none, Tick(false), TriggerVerdict::Quiet},
        {"no rules: any changed share", none, Tick(true, 1.0), TriggerVerdict::Motion},
        {"no rules: any hour", none, Tick(true, 0, 1439), TriggerVerdict::Motion},
        {"too few pixels changed", small, Tick(true, 0.019), TriggerVerdict::TooSmall},
        {"exactly the minimum share", small, Tick(true, 0.02), TriggerVerdict::Motion},
        {"under the threshold though many changed", small, Tick(false, 0.3), TriggerVerdict::Quiet},
        {"light veto over its share", veto, Tick(true, 0.51), TriggerVerdict::LightChange},
        {"light veto also under the threshold", veto, Tick(false, 0.9), TriggerVerdict::LightChange},
        {"light veto at its share is not a change", veto, Tick(true, 0.5), TriggerVerdict::Motion},
        {"inside the hours, at their start", hours, Tick(true, 0, 360), TriggerVerdict::Motion},
        {"outside the hours, at their end", hours, Tick(true, 0, 1200), TriggerVerdict::OutsideHours},
        {"outside the hours, quiet", hours, Tick(false, 0, 100), TriggerVerdict::OutsideHours},
        {"the veto before the hours", all, Tick(true, 0.8, 100), TriggerVerdict::LightChange},
        {"the hours before the threshold", all, Tick(false, 0, 100), TriggerVerdict::OutsideHours},
        {"the hours before the share", all, Tick(true, 0.001, 1300), TriggerVerdict::OutsideHours},
        {"all rules pass", all, Tick(true, 0.1, 700), TriggerVerdict::Motion},
        {"all rules, too small", all, Tick(true, 0.01, 700), TriggerVerdict::TooSmall},
    };
    for (const Case& c : cases) {
        // A fresh decider per case keeps the verdicts independent.
        TriggerDecider decider;
        EXPECT_EQ(decider.Decide(c.rules, c.tick), c.verdict) << c.what;
    }
}

// The rules on regions: the visitor size decides in the threshold's place, a region above the
// maximum is a change of light, and persistence holds motion back until the region has been
// followed long enough.
TEST(TriggerDecider, DecidesByTheLargestRegionWhenItsRulesAreOn) {
    // Builds a tick with the largest region's share and the number of ticks it has been followed.
    const auto tick = [](bool over, double regionShare, int32_t regionTicks) {
        TickMeasure measure = Tick(over);
        measure.regionShare = regionShare;
        measure.regionTicks = regionTicks;
        return measure;
    };
    const TriggerRules size = Rules([](TriggerRules& r) { r.visitorMinShare = 0.003; });
    const TriggerRules sized = Rules([](TriggerRules& r) {
        r.visitorMinShare = 0.003;
        r.visitorMaxShare = 0.2;
        r.persistTicks = 3;
    });
    struct Case {
        const char* what;
        TriggerRules rules;
        TickMeasure tick;
        TriggerVerdict verdict;
    };
    // With a visitor size set, the region share decides in place of the over flag: 0.004 gives
    // motion under the threshold, and 0.002 stays quiet above it.
    const Case cases[] = {
        {"a visitor under the threshold", size, tick(false, 0.004, 1), TriggerVerdict::Motion},
        {"the threshold alone is not enough", size, tick(true, 0.002, 1), TriggerVerdict::Quiet},
        {"exactly the visitor size", size, tick(false, 0.003, 1), TriggerVerdict::Motion},
        {"larger than the maximum", sized, tick(true, 0.3, 5), TriggerVerdict::LightChange},
        {"not yet followed long enough", sized, tick(false, 0.01, 2), TriggerVerdict::Confirming},
        {"followed long enough", sized, tick(false, 0.01, 3), TriggerVerdict::Motion},
        {"region rules off: the threshold decides", TriggerRules{}, tick(true, 0, 0), TriggerVerdict::Motion},
    };
    for (const Case& c : cases) {
        TriggerDecider decider;
        EXPECT_EQ(decider.Decide(c.rules, c.tick), c.verdict) << c.what;
    }
}

// Under the visitor size a visitor is shot once: the region followed on from the one that
// started a shot is still there, whatever the run's states did in between; a region that is
// lost, or a new one, may start a shot again.
TEST(TriggerDecider, AVisitorThatStaysIsShotOnce) {
    const TriggerRules size = Rules([](TriggerRules& r) { r.visitorMinShare = 0.003; });
    const auto region = [](int32_t ticks) {
        TickMeasure measure = Tick(false);
        // A count of 0 stands for no region, with a share of 0.
        measure.regionShare = ticks > 0 ? 0.01 : 0;
        measure.regionTicks = ticks;
        return measure;
    };
    TriggerDecider decider;
    std::string verdicts;
    // The trace is 1 M for a new region, then 2 S, then 3 S after Reset, since the region is still
    // followed; 0 Q for the lost region; 1 M and 2 S for a new one; 1 M, as the count started
    // again; and 5 M for the jump.
    for (const int32_t ticks : {1, 2, 3, 0, 1, 2, 1, 5}) {
        if (ticks == 3) decider.Reset();  // a state change between two ticks
        const TriggerVerdict verdict = decider.Decide(size, region(ticks));
        verdicts += verdict == TriggerVerdict::Motion ? 'M' : verdict == TriggerVerdict::StillThere ? 'S' : 'Q';
    }
    EXPECT_EQ(verdicts, "MSSQMSMM") << "a new region (1 after 2) and a jump in the count (5 after 1) are new visitors";
    // Without region rules, every tick over the threshold shoots again.
    TriggerDecider plain;
    EXPECT_EQ(plain.Decide(TriggerRules{}, Tick(true)), TriggerVerdict::Motion);
    EXPECT_EQ(plain.Decide(TriggerRules{}, Tick(true)), TriggerVerdict::Motion) << "the threshold shoots on";
}

// Motion must be seen on confirmTicks consecutive ticks; anything else in between starts the
// count again, and every trigger needs its own confirmation.
TEST(TriggerDecider, ConfirmsOnConsecutiveMotionTicks) {
    using V = TriggerVerdict;
    const TriggerRules rules = Rules([](TriggerRules& r) {
        r.confirmTicks = 3;
        r.minChangedShare = 0.02;
        r.lightVetoShare = 0.5;
    });
    // motion is over with a share of 0.1, quiet is under, small has a share of 0.01 below the 0.02
    // minimum, and light has 0.9 above the 0.5 veto.
    const TickMeasure motion = Tick(true, 0.1), quiet = Tick(false, 0.1), small = Tick(true, 0.01),
                      light = Tick(true, 0.9);
    struct Case {
        const char* what;
        std::vector<TickMeasure> ticks;
        std::vector<TriggerVerdict> verdicts;
    };
    // After the light change the count starts again, so the last two motion ticks only confirm.
    const Case cases[] = {
        {"three in a row", {motion, motion, motion}, {V::Confirming, V::Confirming, V::Motion}},
        {"a quiet tick between",
         {motion, motion, quiet, motion, motion, motion},
         {V::Confirming, V::Confirming, V::Quiet, V::Confirming, V::Confirming, V::Motion}},
        {"a small change between",
         {motion, small, motion, motion, motion},
         {V::Confirming, V::TooSmall, V::Confirming, V::Confirming, V::Motion}},
        {"a light change between",
         {motion, motion, light, motion, motion},
         {V::Confirming, V::Confirming, V::LightChange, V::Confirming, V::Confirming}},
        {"the next trigger confirms anew",
         {motion, motion, motion, motion, motion, motion},
         {V::Confirming, V::Confirming, V::Motion, V::Confirming, V::Confirming, V::Motion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TriggerDecider decider;
        std::vector<TriggerVerdict> verdicts;
        for (const TickMeasure& tick : c.ticks) verdicts.push_back(decider.Decide(rules, tick));
        EXPECT_EQ(verdicts, c.verdicts);
    }

    // Reset forgets the ticks seen; one tick confirms itself.
    TriggerDecider decider;
    decider.Decide(rules, motion);
    decider.Decide(rules, motion);
    // Two motion ticks with no trigger yet leave a count of 2.
    EXPECT_EQ(decider.ConsecutiveMotion(), 2);
    decider.Reset();
    EXPECT_EQ(decider.Decide(rules, motion), V::Confirming);
    const TriggerRules once;
    // With default rules, a single tick triggers, and the count is 0 after a trigger.
    EXPECT_EQ(decider.Decide(once, motion), V::Motion);
    EXPECT_EQ(decider.ConsecutiveMotion(), 0);
}

TEST(TriggerRules, ActiveHoursMayRunAcrossMidnight) {
    const auto hours = [](bool on, int32_t from, int32_t to) {
        TriggerRules rules;
        rules.activeHoursOn = on;
        rules.activeFromMinute = from;
        rules.activeToMinute = to;
        return rules;
    };
    struct Case {
        TriggerRules rules;
        int32_t minute;
        bool within;
    };
    // Equal ends mean the whole day; when from is below to, the hours are half-open, so 600 is
    // inside and 700 outside; when from is above to, they wrap past midnight, as 1320 to 360 does;
    // 0 to 1439 leaves out 1439, while 1439 to 0 takes in only 1439.
    const Case cases[] = {
        {hours(false, 600, 700), 0, true},    {hours(true, 600, 600), 0, true},
        {hours(true, 600, 600), 1439, true},  {hours(true, 600, 700), 599, false},
        {hours(true, 600, 700), 600, true},   {hours(true, 600, 700), 699, true},
        {hours(true, 600, 700), 700, false},  {hours(true, 1320, 360), 1319, false},
        {hours(true, 1320, 360), 1320, true}, {hours(true, 1320, 360), 1439, true},
        {hours(true, 1320, 360), 0, true},    {hours(true, 1320, 360), 359, true},
        {hours(true, 1320, 360), 360, false}, {hours(true, 1320, 360), 720, false},
        {hours(true, 0, 1439), 1439, false},  {hours(true, 1439, 0), 1439, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithinActiveHours(c.rules, c.minute, 0), c.within)
            << c.rules.activeFromMinute << "-" << c.rules.activeToMinute << " at " << c.minute;
}

}  // namespace
}  // namespace kv
