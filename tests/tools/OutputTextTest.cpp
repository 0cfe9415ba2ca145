/*
 * Checks the analyser's text helpers. CSV fields are quoted only for a comma, a quote or a line
 * break, with inner quotes doubled. Levels print rounded to nine decimals, and control characters
 * in messages become backslash escapes.
 */
#include "tools/kestrelview-motion/OutputText.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct TextCase {
    std::string input, expected;
};

TEST(OutputText, QuotesCsvFieldsOnlyWhenNeeded) {
    const TextCase cases[] = {
        {"frames/frame-00.jpg", "frames/frame-00.jpg"},
        {"C:\\Frames\\käfer 1.ppm", "C:\\Frames\\käfer 1.ppm"},
        {"a,b.jpg", "\"a,b.jpg\""},
        {"say \"hi\".jpg", "\"say \"\"hi\"\".jpg\""},
        {"two\nlines.jpg", "\"two\nlines.jpg\""},
        {"cr\r.jpg", "\"cr\r.jpg\""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(CsvField(c.input), c.expected);
}

TEST(OutputText, FormatsLevelsWithNineDecimals) {
    EXPECT_EQ(FormatLevel(0), "0.000000000");
    EXPECT_EQ(FormatLevel(0.05), "0.050000000");
    EXPECT_EQ(FormatLevel(2.0 / 3), "0.666666667");
    EXPECT_EQ(FormatLevel(1), "1.000000000");
}

TEST(OutputText, KeepsErrorMessagesOnOneLine) {
    // \x01 becomes the four characters \x01, while ü passes through unchanged, so non-ASCII bytes
    // are not escaped.
    EXPECT_EQ(SingleLine("a\nb\r\tc\x01 ü"), "a\\nb\\r\\tc\\x01 ü");
}

}  // namespace
}  // namespace kv
