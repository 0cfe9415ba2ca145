/*
 * Checks the settings' conversions between text and numbers: ParseInt32 with decimal or $ and 0x
 * hexadecimal, ParseDecimalInt32, fixed-point parsing with a point or a comma and a set number of
 * decimals, the texts written back for such values, and TrimBlanks.
 */
#include "settings/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

namespace kv {
namespace {

TEST(NumberText, ParseInt32AcceptsDecimalAndHexadecimalWithinThirtyTwoBits) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // Blanks and line breaks around the number are trimmed, and a sign may precede $ ("-$10" gives
    // -16). Hexadecimal needs its prefix ("1F" fails). Values past 32 bits fail instead of
    // wrapping, so $80000000 is not read as INT32_MIN.
    const Case cases[] = {
        {"6000", 6000},          {"  42 \t", 42},        {"\r\n7\n", 7},         {"+5", 5},
        {"-5", -5},              {"$1F", 31},            {"0x1f", 31},           {"0X10", 16},
        {"-$10", -16},           {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt}, {"$80000000", std::nullopt}, {"99999999999", std::nullopt},
        {"", std::nullopt},      {"   ", std::nullopt},  {"12a", std::nullopt},  {"1 2", std::nullopt},
        {"-", std::nullopt},     {"$", std::nullopt},    {"0x", std::nullopt},   {"1e3", std::nullopt},
        {"- 5", std::nullopt},   {"1F", std::nullopt},   {"٣", std::nullopt},
    };
    // The quotes make leading and trailing blanks visible in a failure message.
    for (const Case& c : cases) EXPECT_EQ(ParseInt32(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberText, ParseDecimalInt32TakesNoHexadecimal) {
    EXPECT_EQ(ParseDecimalInt32(" -15 "), -15);
    EXPECT_EQ(ParseDecimalInt32("+80"), 80);
    EXPECT_EQ(ParseDecimalInt32("$10"), std::nullopt);
    EXPECT_EQ(ParseDecimalInt32("0x10"), std::nullopt);
    EXPECT_EQ(ParseDecimalInt32("1.5"), std::nullopt);
    EXPECT_EQ(ParseDecimalInt32("abc"), std::nullopt);
}

// A share in percent with up to two decimals: a point or a comma (as typed in German), nothing else.
TEST(NumberText, ParseHundredthsTakesAtMostTwoDecimalsAfterAPointOrAComma) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // Fewer decimals are scaled up (".5" gives 50, "0.3" gives 30), and a separator needs a digit
    // after it ("1." fails). The largest accepted text is 21474836.47, which is INT32_MAX
    // hundredths.
    const Case cases[] = {
        {"0.25", 25},     {"0,25", 25},      {"0.3", 30},        {"0,3", 30},        {" 12 ", 1200},
        {"12.0", 1200},   {"12.00", 1200},   {".5", 50},         {"-0.05", -5},      {"-.5", -50},
        {"+1.5", 150},    {"100", 10000},    {"21474836.47", INT32_MAX},             {"21474836.48", std::nullopt},
        {"0.255", std::nullopt}, {"1.", std::nullopt}, {".", std::nullopt},  {"", std::nullopt},
        {"-", std::nullopt}, {"1.2.3", std::nullopt}, {"1 .5", std::nullopt}, {"1. 5", std::nullopt},
        {"$1.5", std::nullopt}, {"0x1", std::nullopt}, {"1e3", std::nullopt}, {"abc", std::nullopt},
        {"0.a", std::nullopt}, {"0.2a", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHundredths(c.text), c.expected) << '"' << c.text << '"';
}

// Tenths for shares typed to 0.1 %, ten-thousandths for degrees of a place: the same rules.
TEST(NumberText, FixedPointTakesAsManyDecimalsAsItsRowAllows) {
    // With one decimal, "0.25" fails for its second decimal. Written back, a whole value gets ".0"
    // ("1" becomes "1.0") and trailing zeros are dropped down to one digit, so 134050 with four
    // decimals is written "13.405".
    const struct {
        const char* text;
        int decimals;
        std::optional<int32_t> expected;
        const char* written;  // nullptr: as typed
    } cases[] = {
        {"0.3", 1, 3, nullptr},           {"1", 1, 10, "1.0"},            {"12,5", 1, 125, "12.5"},
        {"0.25", 1, std::nullopt, nullptr}, {"52.52", 4, 525200, nullptr}, {"13.405", 4, 134050, nullptr},
        {"-78.4678", 4, -784678, nullptr}, {"-0.1807", 4, -1807, nullptr}, {"180", 4, 1800000, "180.0"},
        {"52.52001", 4, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFixedPoint(c.text, c.decimals), c.expected);
        if (c.expected) {
            EXPECT_EQ(FixedPointText(*c.expected, c.decimals), c.written ? c.written : c.text);
        }
    }
}

TEST(NumberText, HundredthsTextWritesOneDigitAfterAPointOrTwoWhereTheSecondCounts) {
    const std::pair<int32_t, const char*> cases[] = {{30, "0.3"},     {25, "0.25"},  {5, "0.05"},
                                                     {0, "0.0"},      {1200, "12.0"}, {-5, "-0.05"},
                                                     {10000, "100.0"}, {INT32_MIN, "-21474836.48"}};
    // INT32_MIN writes as -21474836.48 and reads back, although its positive counterpart would not
    // fit.
    for (const auto& [hundredths, text] : cases) {
        EXPECT_EQ(HundredthsText(hundredths), text);
        EXPECT_EQ(ParseHundredths(text), hundredths) << "reads back";
    }
}

TEST(NumberText, TrimBlanksRemovesBlanksAndControlCharactersAtBothEndsOnly) {
    // Only the ends are trimmed: the double blank inside stays, and a text of blanks becomes
    // empty.
    EXPECT_EQ(TrimBlanks(" \t EOS 500D\r\n"), "EOS 500D");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks("EOS  5D"), "EOS  5D");
}

}  // namespace
}  // namespace kv
