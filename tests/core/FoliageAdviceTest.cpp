// When the window suggests the "Foliage in wind" preset: most of the last triggers scattered
// over several small regions, once.
#include "core/FoliageAdvice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

RegionMeasure Region(int32_t regions, double share, double changedShare) {
    RegionMeasure region;
    region.regions = regions;
    region.share = share;
    region.changedShare = changedShare;
    if (regions > 0) region.box = {10, 10, 20, 20};
    return region;
}

const RegionMeasure Leaves = Region(6, 0.001, 0.01);  // six specks, the largest a tenth of what changed
const RegionMeasure Bird = Region(2, 0.008, 0.01);    // one region holds most of it
const RegionMeasure Unmeasured = Region(0, 0, 0);     // no region rule on: nothing measured

TEST(FoliageAdvice, AChangeIsScatteredWhenSeveralRegionsAndNoneHoldsHalfOfIt) {
    struct Case {
        RegionMeasure region;
        bool scattered;
    };
    const Case cases[] = {
        {Leaves, true},
        {Bird, false},
        {Region(3, 0.0049, 0.01), true},
        {Region(3, 0.005, 0.01), false},  // the largest holds half
        {Region(2, 0.001, 0.01), false},  // two regions are no scatter
        {Unmeasured, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScatteredChange(c.region), c.scattered)
            << c.region.regions << " regions, largest " << c.region.share << " of " << c.region.changedShare;
}

// Each row: the triggers in order, and after which of them (1-based) the advice comes, 0 never.
TEST(FoliageAdvice, MostOfTheLastEightTriggersScatteredAdviseOnceAndUnmeasuredOnesCountForNothing) {
    struct Case {
        const char* name;
        std::vector<RegionMeasure> triggers;
        int advisedAfter;
    };
    const Case cases[] = {
        {"eight leaves", std::vector<RegionMeasure>(8, Leaves), 8},
        {"seven leaves are too few to tell", std::vector<RegionMeasure>(7, Leaves), 0},
        {"six of eight", {Leaves, Bird, Leaves, Leaves, Bird, Leaves, Leaves, Leaves}, 8},
        {"five of eight, then six as the birds leave the window",
         {Leaves, Bird, Bird, Bird, Leaves, Leaves, Leaves, Leaves, Leaves, Leaves}, 10},
        {"birds", std::vector<RegionMeasure>(12, Bird), 0},
        {"unmeasured triggers in between",
         {Leaves, Unmeasured, Leaves, Leaves, Unmeasured, Leaves, Leaves, Leaves, Leaves, Leaves}, 10},
        {"only unmeasured", std::vector<RegionMeasure>(20, Unmeasured), 0},
        {"once", std::vector<RegionMeasure>(24, Leaves), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FoliageAdvice advice;
        std::vector<int> advised;
        for (std::size_t i = 0; i < c.triggers.size(); ++i)
            if (advice.Trigger(c.triggers[i])) advised.push_back(static_cast<int>(i) + 1);
        EXPECT_EQ(advised, c.advisedAfter ? std::vector<int>{c.advisedAfter} : std::vector<int>{});
    }
}

}  // namespace
}  // namespace kv
