/*
 * Checks that German is chosen for exactly the five German-speaking language ids listed and for
 * none of the others, and that ChooseText asks the locale on each call, so a language change takes
 * effect at once. Each case sets the fake locale's language id before calling. PrintTo gives the
 * parameter cases readable names in test output.
 */
#include "texts/Language.h"

#include "tests/support/fakes/FakeServices.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kv {
namespace {

struct LanguageCase {
    uint16_t langId;
    const char* name;
    bool german;
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

class LanguageTest : public testing::TestWithParam<LanguageCase> {
protected:
    platform::FakeServices fakes;
};

TEST_P(LanguageTest, GermanForEveryGermanSpeakingCountryOnly) {
    fakes.locale.langId = GetParam().langId;
    EXPECT_EQ(UserIsGerman(fakes.locale), GetParam().german);
    EXPECT_EQ(ChooseText(fakes.locale, "Start", "Beginn"), GetParam().german ? "Beginn" : "Start");
}

// The rw-RW id shares its low seven bits with the German ids but not its low byte, so it fails any
// check that compares fewer than eight bits.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest,
                         testing::Values(LanguageCase{0x0407, "de-DE", true},   //
                                         LanguageCase{0x0C07, "de-AT", true},   //
                                         LanguageCase{0x0807, "de-CH", true},   //
                                         LanguageCase{0x1007, "de-LU", true},   //
                                         LanguageCase{0x1407, "de-LI", true},   //
                                         LanguageCase{0x040C, "fr-FR", false},  //
                                         LanguageCase{0x0409, "en-US", false},  //
                                         LanguageCase{0x0487, "rw-RW", false},  // 0x87: not German in 8 bits
                                         LanguageCase{0x0000, "neutral", false}));

class ChooseTextTest : public testing::Test {
protected:
    platform::FakeServices fakes;
};

// An empty German text is returned as it is, not replaced by the English one.
TEST_F(ChooseTextTest, GermanUserGetsAnEmptyGermanTextUnchanged) {
    fakes.locale.langId = 0x0407;
    EXPECT_EQ(ChooseText(fakes.locale, "Cancel", ""), "");
}

// Nothing is remembered between calls: the second call sees the new id.
TEST_F(ChooseTextTest, FollowsALanguageChangeWhileRunning) {
    fakes.locale.langId = 0x0409;
    EXPECT_EQ(ChooseText(fakes.locale, "Yes", "Ja"), "Yes");
    fakes.locale.langId = 0x0C07;
    EXPECT_EQ(ChooseText(fakes.locale, "Yes", "Ja"), "Ja");
}

}  // namespace
}  // namespace kv
