#include "settings/NumberText.h"

#include <gtest/gtest.h>

#include <climits>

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

TEST(NumberText, TrimBlanksRemovesBlanksAndControlCharactersAtBothEndsOnly) {
    EXPECT_EQ(TrimBlanks(" \t EOS 500D\r\n"), "EOS 500D");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks("EOS  5D"), "EOS  5D");
}

}  // namespace
}  // namespace kv
