/*
 * Checks the interval text helpers. WordAt(n, text, delimiters) returns the n-th run of characters
 * that are not delimiters, counting from one, or an empty string past the last run. Every
 * delimiter character counts alone, and leading or repeated delimiters are skipped. Each list item
 * maps to its own milliseconds, and any text not in the list throws std::invalid_argument.
 */
#include "app/MonitorInterval.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv {
namespace {

TEST(MonitorIntervalTest, WordAtCountsRunsBetweenDelimiters) {
    EXPECT_EQ(WordAt(1, "1/4 sec", " "), "1/4");
    EXPECT_EQ(WordAt(2, "  10   sec ", " "), "sec");
    EXPECT_EQ(WordAt(3, "10 sec", " "), "");
    EXPECT_EQ(WordAt(1, "", " "), "");
    EXPECT_EQ(WordAt(2, "a,b;c", ",;"), "b");
}

// The order is fixed: index 0 is "1/20 sec" at 50 ms, and the last item is 60000 ms.
TEST(MonitorIntervalTest, EveryItemHasItsMilliseconds) {
    const int32_t expected[] = {50, 100, 250, 333, 500, 1000, 2000, 3000, 4000, 5000, 10000, 20000, 30000, 60000};
    ASSERT_EQ(MonitorIntervalItems().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(MonitorIntervalMsFor(MonitorIntervalItems()[i]), expected[i]) << MonitorIntervalItems()[i];
}

TEST(MonitorIntervalTest, TextsThatAreNoIntervalAreRefused) {
    for (const char* text : {"", "sec", "1/5 sec", "1/30 sec", "-2 sec", "0 sec", "99999999 sec"})
        EXPECT_THROW(MonitorIntervalMsFor(text), std::invalid_argument) << text;
}

}  // namespace
}  // namespace kv
