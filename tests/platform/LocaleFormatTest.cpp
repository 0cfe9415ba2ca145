/*
 * Pins down locale-dependent number and date formatting and parsing against fake US English and
 * German locale data. FormatThousands rounds to a whole number and groups its digits. FormatFixed1
 * keeps one decimal without grouping, and FormatFloat15 writes up to 15 significant digits,
 * switching to an E exponent for very large or small magnitudes. ParseFloat accepts only the
 * locale's own decimal separator. Each case lists the expected text for both locales, and the
 * round-trip tests require ParseFloat to read back whatever FormatFloat15 writes, from subnormals
 * up to the largest double.
 */
#include "platform/LocaleFormat.h"

#include "tests/support/fakes/FakeLocaleInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kv::platform {
namespace {

struct FormatCase {
    double value;
    std::string english;
    std::string german;
};

// Names each case in gtest output by its English text instead of a byte dump.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.english; }

// Built once at namespace scope and shared read-only by every test.
const FakeLocaleInfo English = FakeLocaleInfo::EnglishUs();
const FakeLocaleInfo German = FakeLocaleInfo::German();

class FormatThousandsTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatThousandsTest, RoundsAndGroupsWithTheLocaleSeparator) {
    EXPECT_EQ(FormatThousands(GetParam().value, English), GetParam().english);
    EXPECT_EQ(FormatThousands(GetParam().value, German), GetParam().german);
}

// Ties round away from zero in both signs, and 999999.5 shows a carry that adds a whole digit
// group. 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it rounds to exactly
// 1.0 in double arithmetic, so rounding by floor(x + 0.5) would give 1 where 0 is expected.
INSTANTIATE_TEST_SUITE_P(Cases, FormatThousandsTest,
                         testing::Values(FormatCase{0, "0", "0"},                      //
                                         FormatCase{999, "999", "999"},                //
                                         FormatCase{1000, "1,000", "1.000"},           //
                                         FormatCase{999999.4, "999,999", "999.999"},   //
                                         FormatCase{999999.5, "1,000,000", "1.000.000"},
                                         FormatCase{1234567.5, "1,234,568", "1.234.568"},
                                         FormatCase{0.5, "1", "1"},                    // half away from zero
                                         FormatCase{2.5, "3", "3"},                    // not to even
                                         FormatCase{-2.5, "-3", "-3"},                 //
                                         FormatCase{-1234.4, "-1,234", "-1.234"},      //
                                         FormatCase{-0.4, "0", "0"},                   // no "-0"
                                         FormatCase{0.49999999999999994, "0", "0"},    //
                                         FormatCase{1e20, "100,000,000,000,000,000,000", "100.000.000.000.000.000.000"}));

class FormatFixed1Test : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixed1Test, OneDecimalWithTheLocaleSeparator) {
    EXPECT_EQ(FormatFixed1(GetParam().value, English), GetParam().english);
    EXPECT_EQ(FormatFixed1(GetParam().value, German), GetParam().german);
}

// 0.15 is stored as a double just below 0.15, so rounding that exact binary value would give 0.1;
// the expected 0.2 requires rounding the decimal value. 2.25 is exact in binary, so it is a true
// tie.
INSTANTIATE_TEST_SUITE_P(Cases, FormatFixed1Test,
                         testing::Values(FormatCase{0, "0.0", "0,0"},              //
                                         FormatCase{3, "3.0", "3,0"},              //
                                         FormatCase{12.34, "12.3", "12,3"},        //
                                         FormatCase{0.05, "0.1", "0,1"},           //
                                         FormatCase{0.15, "0.2", "0,2"},           // as the user reads it
                                         FormatCase{2.25, "2.3", "2,3"},           // exact tie: away from zero
                                         FormatCase{9.96, "10.0", "10,0"},         // carry into a new digit
                                         FormatCase{0.04, "0.0", "0,0"},           //
                                         FormatCase{-0.04, "0.0", "0,0"},          // no "-0.0"
                                         FormatCase{-7.25, "-7.3", "-7,3"},        //
                                         FormatCase{12345.67, "12345.7", "12345,7"}));  // no grouping

class FormatFloat15Test : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloat15Test, ShortestTextWithTheLocaleSeparator) {
    EXPECT_EQ(FormatFloat15(GetParam().value, English), GetParam().english);
    EXPECT_EQ(FormatFloat15(GetParam().value, German), GetParam().german);
}

// In these cases plain notation runs from 0.00001 up to 15 integer digits. 123456789012345 stays
// plain, while 1e15 and 1E-6 switch to E form, with no plus sign, no leading exponent zeros and no
// trailing mantissa zeros. 1.0 / 3 shows exactly 15 significant digits, and 2.0 / 3 rounds its
// last one up.
INSTANTIATE_TEST_SUITE_P(Cases, FormatFloat15Test,
                         testing::Values(FormatCase{0, "0", "0"},                    //
                                         FormatCase{-0.0, "0", "0"},                 //
                                         FormatCase{0.05, "0.05", "0,05"},           //
                                         FormatCase{1.5, "1.5", "1,5"},              //
                                         FormatCase{-12.25, "-12.25", "-12,25"},     //
                                         FormatCase{250, "250", "250"},              //
                                         FormatCase{12345678, "12345678", "12345678"},
                                         FormatCase{0.1 + 0.2, "0.3", "0,3"},        // 15 digits hide the error
                                         FormatCase{1.0 / 3, "0.333333333333333", "0,333333333333333"},
                                         FormatCase{2.0 / 3, "0.666666666666667", "0,666666666666667"},
                                         FormatCase{999999999999999.9, "1E15", "1E15"},  // rounds up to 16 digits
                                         FormatCase{123456789012345, "123456789012345", "123456789012345"},
                                         FormatCase{1e15, "1E15", "1E15"},           //
                                         FormatCase{1.5e20, "1.5E20", "1,5E20"},     //
                                         FormatCase{0.00001, "0.00001", "0,00001"},  //
                                         FormatCase{0.000001, "1E-6", "1E-6"},       //
                                         FormatCase{-1.25e-7, "-1.25E-7", "-1,25E-7"}));

// Infinities and NaN get fixed upper-case names in either locale, with a minus sign for negative
// infinity.
TEST(LocaleFormatTest, NonFiniteValuesHaveNames) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FormatThousands(infinity, English), "INF");
    EXPECT_EQ(FormatFixed1(-infinity, German), "-INF");
    EXPECT_EQ(FormatFloat15(nan, German), "NAN");
}

TEST(LocaleFormatTest, DayTimeUsesAbbreviatedDayAndTwoDigitFields) {
    // The last field is the weekday, 0 for Sunday and 6 for Saturday; 999 milliseconds are not
    // rounded into the seconds.
    const LocalDateTime sundayMorning{2024, 3, 3, 7, 5, 9, 999, 0};
    const LocalDateTime saturdayNight{2024, 3, 9, 23, 59, 58, 0, 6};
    EXPECT_EQ(FormatDayTime(sundayMorning, English), "Sun, 07:05:09");
    EXPECT_EQ(FormatDayTime(saturdayNight, German), "Sa, 23:59:58");
}

TEST(LocaleFormatTest, DayTimeRejectsAnInvalidDayOfWeek) {
    // The date itself is valid, so only the weekday field can make this fail.
    const LocalDateTime broken{2024, 3, 3, 7, 5, 9, 0, 7};
    EXPECT_THROW(FormatDayTime(broken, English), std::out_of_range);
}

struct ParseCase {
    std::string text;
    // nullopt where the text must be rejected in that locale.
    std::optional<double> english;
    std::optional<double> german;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ParseFloatTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseFloatTest, AcceptsOnlyTheLocaleDecimalSeparator) {
    EXPECT_EQ(ParseFloat(GetParam().text, English), GetParam().english);
    EXPECT_EQ(ParseFloat(GetParam().text, German), GetParam().german);
}

constexpr std::nullopt_t Rejected = std::nullopt;
constexpr double Largest = std::numeric_limits<double>::max();

// A point or comma counts only when it is that locale's decimal separator; the other one makes the
// text invalid rather than being read as grouping. Blanks around the number are allowed. A lone
// separator or sign, a bare exponent letter, hex, the names nan and inf, and values beyond the
// double range are not. The largest double is written by FormatFloat15 as 1.79769313486232E308,
// which lies above it; that value, however spelt, must read as Largest, while anything larger,
// even by a final digit 1, is rejected.
INSTANTIATE_TEST_SUITE_P(Cases, ParseFloatTest,
                         testing::Values(ParseCase{"42", 42.0, 42.0},                //
                                         ParseCase{"0.05", 0.05, Rejected},          //
                                         ParseCase{"0,05", Rejected, 0.05},          //
                                         ParseCase{"-1.5", -1.5, Rejected},          //
                                         ParseCase{"+2,5", Rejected, 2.5},           //
                                         ParseCase{" 7 ", 7.0, 7.0},                 // blanks around
                                         ParseCase{".5", 0.5, Rejected},             //
                                         ParseCase{"5,", Rejected, 5.0},             //
                                         ParseCase{"1,5E3", Rejected, 1500.0},       //
                                         ParseCase{"2e-2", 0.02, 0.02},              //
                                         ParseCase{"", Rejected, Rejected},          //
                                         ParseCase{"   ", Rejected, Rejected},       //
                                         ParseCase{"-", Rejected, Rejected},         //
                                         ParseCase{",", Rejected, Rejected},         //
                                         ParseCase{"1e", Rejected, Rejected},        //
                                         ParseCase{"12abc", Rejected, Rejected},     // trailing garbage
                                         ParseCase{"1 000", Rejected, Rejected},     //
                                         ParseCase{"1.000,5", Rejected, Rejected},   // thousands separators
                                         ParseCase{"1,000.5", Rejected, Rejected},   //
                                         ParseCase{"--1", Rejected, Rejected},       //
                                         ParseCase{"0x10", Rejected, Rejected},      //
                                         ParseCase{"nan", Rejected, Rejected},       //
                                         ParseCase{"inf", Rejected, Rejected},       //
                                         ParseCase{"-INFINITY", Rejected, Rejected}, //
                                         ParseCase{"1e999", Rejected, Rejected},     // out of range
                                         // The largest double as FormatFloat15 writes it, rounded up
                                         ParseCase{"1.79769313486232E308", Largest, Rejected},
                                         ParseCase{"-1,79769313486232E308", Rejected, -Largest},
                                         ParseCase{"17976931348623.2e295", Largest, Rejected},
                                         ParseCase{"1.79769313486233E308", Rejected, Rejected},
                                         ParseCase{"1.7976931348623200001E308", Rejected, Rejected},
                                         ParseCase{"1e309", Rejected, Rejected}));

// German text exercises the comma both ways; a relative tolerance of 1e-14 covers keeping 15
// significant digits, whose error is at most half a unit in the 15th digit, 5e-15 relative.
TEST(LocaleFormatTest, ParseReadsBackWhatFormatFloat15Wrote) {
    for (const double value : {0.05, 1.0 / 3, -12345.678, 1.5e20, 1.25e-7, 0.1 + 0.2}) {
        const std::optional<double> parsed = ParseFloat(FormatFloat15(value, German), German);
        ASSERT_TRUE(parsed.has_value()) << value;
        EXPECT_NEAR(*parsed, value, std::fabs(value) * 1e-14);
    }
}

// Every finite double, from the smallest subnormal to the largest, reads back to 15 digits.
TEST(LocaleFormatTest, EveryFiniteValueReadsBack) {
    // Edge values: both extremes, the double just below the maximum, a 16-digit value close below
    // it, the smallest normal double and the smallest subnormal in both signs.
    std::vector<double> values = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                                  std::nextafter(std::numeric_limits<double>::max(), 0.0),
                                  1.797693134862315e308, std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min()};
    // A fixed seed makes a failure repeat with the same values.
    std::mt19937_64 random(7);
    while (values.size() < 20000) {
        // Random 64-bit patterns copied into a double spread the values over every exponent,
        // subnormals included; patterns that form NaN or infinity are skipped.
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
    }
    for (const double value : values) {
        const std::string text = FormatFloat15(value, English);
        const std::optional<double> parsed = ParseFloat(text, English);
        ASSERT_TRUE(parsed.has_value()) << text;
        // For the smallest subnormals the relative tolerance is below one step between doubles, so
        // those must read back exactly.
        EXPECT_NEAR(*parsed, value, std::fabs(value) * 1e-14) << text;
        // Formatting the parsed value must give the same text, so a value that is saved and
        // reloaded repeatedly stays stable after the first round trip.
        EXPECT_EQ(FormatFloat15(*parsed, English), text);
    }
}

}  // namespace
}  // namespace kv::platform
