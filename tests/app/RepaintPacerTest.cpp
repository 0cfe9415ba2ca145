#include "app/RepaintPacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kv {
namespace {

// Ticks every 50 ms with a repaint asked at each: painted every other tick; a repaint held back
// is made by the next call that keeps to the period, also one that asks nothing new.
TEST(RepaintPacerTest, RepaintsAtMostOncePerPeriodAndMakesTheOwedOneLater) {
    struct Row {
        uint32_t at;
        bool ask;
        bool painted;
    };
    const uint32_t start = 0xFFFFFFFFu - 120;  // across the wrap of the tick counter
    const Row rows[] = {{0, true, true},     {50, true, false},  {99, false, false}, {100, true, true},
                        {150, true, false},  {200, false, true}, {250, true, false}, {300, false, true},
                        {1000, false, false}};
    RepaintPacer pacer(100);
    for (const Row& row : rows) {
        if (row.ask) pacer.Ask();
        EXPECT_EQ(pacer.Paint(start + row.at), row.painted) << "at " << row.at;
        EXPECT_FALSE(row.painted && pacer.Owed());
    }
}

}  // namespace
}  // namespace kv
