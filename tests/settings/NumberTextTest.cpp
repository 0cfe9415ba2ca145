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
    const Case cases[] = {
        {"6000", 6000},          {"  42 \t", 42},        {"\r\n7\n", 7},         {"+5", 5},
        {"-5", -5},              {"$1F", 31},            {"0x1f", 31},           {"0X10", 16},
        {"-$10", -16},           {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt}, {"$80000000", std::nullopt}, {"99999999999", std::nullopt},
        {"", std::nullopt},      {"   ", std::nullopt},  {"12a", std::nullopt},  {"1 2", std::nullopt},
        {"-", std::nullopt},     {"$", std::nullopt},    {"0x", std::nullopt},   {"1e3", std::nullopt},
        {"- 5", std::nullopt},   {"1F", std::nullopt},   {"٣", std::nullopt},
    };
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

// A share in percent with one decimal: a point or a comma (as typed in German), nothing else.
TEST(NumberText, ParseTenthsTakesAtMostOneDecimalAfterAPointOrAComma) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    const Case cases[] = {
        {"0.3", 3},       {"0,3", 3},        {" 12 ", 120},      {"12.0", 120},      {".5", 5},
        {"-0.5", -5},     {"-.5", -5},       {"+1.5", 15},       {"100", 1000},      {"214748364.7", INT32_MAX},
        {"214748364.8", std::nullopt},       {"0.35", std::nullopt}, {"1.", std::nullopt}, {".", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {"1.2.3", std::nullopt}, {"1 .5", std::nullopt},
        {"1. 5", std::nullopt}, {"$1.5", std::nullopt}, {"0x1", std::nullopt}, {"1e3", std::nullopt},
        {"abc", std::nullopt}, {"0.a", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTenths(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberText, TenthsTextWritesOneDigitAfterAPoint) {
    const std::pair<int32_t, const char*> cases[] = {{3, "0.3"}, {0, "0.0"}, {120, "12.0"}, {-5, "-0.5"},
                                                     {1000, "100.0"}, {INT32_MIN, "-214748364.8"}};
    for (const auto& [tenths, text] : cases) {
        EXPECT_EQ(TenthsText(tenths), text);
        EXPECT_EQ(ParseTenths(text), tenths) << "reads back";
    }
}

TEST(NumberText, TrimBlanksRemovesBlanksAndControlCharactersAtBothEndsOnly) {
    EXPECT_EQ(TrimBlanks(" \t EOS 500D\r\n"), "EOS 500D");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks("EOS  5D"), "EOS  5D");
}

}  // namespace
}  // namespace kv
