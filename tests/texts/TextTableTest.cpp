/*
 * Checks the text table's shape: one row per TextId in enum order, both wordings present and
 * non-empty, and the same %s and %d placeholders in each. Then it checks the lookup helpers:
 * UserTexts follows the fake locale on every call, an explicit Language ignores it, TextLines
 * splits at line breaks, and WithValue and WithValues fill placeholders from left to right.
 */
#include "texts/Texts.h"

#include "platform/Services.h"
#include "tests/support/fakes/FakeServices.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace kv {
namespace {

TEST(TextTableTest, HasOneRowPerIdentifierInTheIdentifiersOrder) {
    const auto rows = TextTable();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(TextId::Count));
    // Row i must carry id i, so the table can be indexed by turning an id into a number.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(rows[i].id), i) << "row " << i;
}

TEST(TextTableTest, EveryTextHasAnEnglishAndAGermanWording) {
    for (const TextRow& row : TextTable()) {
        const auto id = static_cast<int>(row.id);
        ASSERT_NE(row.english, nullptr) << "text " << id;
        ASSERT_NE(row.german, nullptr) << "text " << id;
        EXPECT_NE(std::string(row.english), "") << "text " << id;
        EXPECT_NE(std::string(row.german), "") << "text " << id;
    }
}

// A text with a value to fill in has it in both wordings, so that neither loses it.
TEST(TextTableTest, BothWordingsHoldTheSamePlaceholders) {
    for (const TextRow& row : TextTable()) {
        for (const char* placeholder : {"%s", "%d"}) {
            const auto count = [&](const std::string& text) {
                std::size_t n = 0;
                // Each search restarts one past the last hit, counting every occurrence, so a text
                // with two %s counts 2.
                for (std::size_t at = text.find(placeholder); at != std::string::npos;
                     at = text.find(placeholder, at + 1))
                    ++n;
                return n;
            };
            EXPECT_EQ(count(row.english), count(row.german))
                << "text " << static_cast<int>(row.id) << " " << placeholder;
        }
    }
}

class TextLookupTest : public testing::Test {
protected:
    platform::FakeServices fakes;
    UserTexts texts{fakes.locale};
};

// The locale changes between lookups on the same UserTexts, so the language must not be remembered
// from the first call.
TEST_F(TextLookupTest, TheUsersLanguageIsAskedOnEveryLookup) {
    fakes.locale.langId = 0x0409;
    EXPECT_EQ(texts.Text(TextId::ModeShootPhoto), "Shoot with camera");
    fakes.locale.langId = 0x0807;
    EXPECT_EQ(texts.Text(TextId::ModeShootPhoto), "Aufnahme mit Kamera");
}

TEST_F(TextLookupTest, AnExplicitLanguageIgnoresTheUsers) {
    fakes.locale.langId = 0x0407;
    EXPECT_EQ(Text(TextId::CancelButton, Language::English), "Cancel");
    EXPECT_EQ(Text(TextId::CancelButton, Language::German), "Abbrechen");
}

TEST(TextLinesTest, SplitsAMultiLineTextAtEachLineBreakKeepingEmptyLines) {
    const auto lines = TextLines(TextId::Welcome, Language::English);
    // At least three lines are needed for first, second and last to be distinct lines; a text
    // without a line break gives a single line.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "* * * Welcome to Kestrelview * * *");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines.back(), "-  See online documentation under");
    EXPECT_EQ(TextLines(TextId::ModeLabel, Language::German), std::vector<std::string>{"Modus:"});
}

TEST(WithValueTest, FillsTheFirstPlaceholderWithAnyCharacters) {
    // The value goes in as it is: its own %s is not expanded again.
    EXPECT_EQ(WithValue("Invalid data type for '%s'", "A%sB"), "Invalid data type for 'A%sB'");
    EXPECT_EQ(WithValue("no placeholder", "x"), "no placeholder");
}

TEST(WithValueTest, FillsThePlaceholdersInTurnNeverInsideAValue) {
    // Values fill placeholders from left to right and inserted text is skipped, so the first value
    // "%s" stays literal.
    EXPECT_EQ(WithValues("'%s' from %s to %s.", {"%s", "1", "5"}), "'%s' from 1 to 5.");
    EXPECT_EQ(WithValues("%s and %s", {"a"}), "a and %s") << "a placeholder without a value stays";
    EXPECT_EQ(WithValues("%s", {"a", "b"}), "a") << "a value without a placeholder is left out";
}

}  // namespace
}  // namespace kv
