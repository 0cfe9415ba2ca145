/*
 * Checks the run-state and shooting-mode helpers against fixed expected strings and values.
 * StateName gives the trace's English names and falls back to "Unknown state" for numbers with no
 * named state. ShootModeForItem maps a combo-box item to a mode, and ConnectionKindFor maps a mode
 * to the kind of camera connection. ShootModeText, StateText and WelcomeText take a Language,
 * which UserLanguage derives from the locale of the fake services.
 */
#include "core/RunState.h"
#include "app/WelcomeText.h"
#include "platform/Services.h"
#include "tests/support/fakes/FakeServices.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(RunStateTest, DisplayNamesAndUnknownValues) {
    EXPECT_EQ(StateName(RunState::Setup), "Setup");
    EXPECT_EQ(StateName(RunState::BeforeShooting), "Before Shooting");
    EXPECT_EQ(StateName(RunState::AfterShooting), "After Shooting");
    EXPECT_EQ(StateName(RunState::ManualMovie), "Manual movie");
    EXPECT_EQ(StateName(RunState::AfterMovie), "After movie");
    // Numbers that name no state, here 11 and 255, give the fallback text rather than failing.
    EXPECT_EQ(StateName(static_cast<RunState>(11)), "Unknown state");
    EXPECT_EQ(StateName(static_cast<RunState>(255)), "Unknown state");
}

// Items 0 to 3 give modes from ShootPhoto to RecordMovie, and items outside that range, such as -1
// and 4, give NoMode.
TEST(RunStateTest, ModeIsTheComboBoxItemPlusOne) {
    EXPECT_EQ(ShootModeForItem(0), ShootMode::ShootPhoto);
    EXPECT_EQ(ShootModeForItem(3), ShootMode::RecordMovie);
    EXPECT_EQ(ShootModeForItem(-1), ShootMode::NoMode);
    EXPECT_EQ(ShootModeForItem(4), ShootMode::NoMode);
    // NoMode still connects, but for live view only.
    EXPECT_EQ(ConnectionKindFor(ShootMode::NoMode), ConnectionKind::LiveViewOnly);
    EXPECT_EQ(ConnectionKindFor(ShootMode::SavePicture), ConnectionKind::Photo);
    EXPECT_EQ(ConnectionKindFor(ShootMode::RecordMovie), ConnectionKind::Movie);
}

TEST(RunStateTest, ModeTextsAndWelcomeTextFollowTheLanguage) {
    platform::FakeServices fakes;
    // The locale id is the only input to UserLanguage here: the first id yields the German mode
    // text and the second the English one.
    fakes.locale.langId = 0x0407;
    EXPECT_EQ(ShootModeText(ShootMode::SaveAndShoot, UserLanguage(fakes.locale)), "Aufnahme und Live View Bild speichern");
    fakes.locale.langId = 0x0409;
    EXPECT_EQ(ShootModeText(ShootMode::SaveAndShoot, UserLanguage(fakes.locale)), "Save live view picture and shoot");

    const std::pair<Language, const char*> helpPages[] = {
        {Language::English, "       https://www.kestrelview.org/en/help.html"},
        {Language::German, "       https://www.kestrelview.org/de/hilfe.html"}};
    // Each welcome text has 26 lines, a blank second line, and a last line that points to the help
    // page in its own language.
    for (const auto& [language, helpLine] : helpPages) {
        const auto lines = WelcomeText(language);
        ASSERT_EQ(lines.size(), 26u);
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[25], helpLine) << "the help page in the text's language";
    }
    // The first line is the greeting, which differs by language.
    EXPECT_EQ(WelcomeText(Language::English)[0], "* * * Welcome to Kestrelview * * *");
    EXPECT_EQ(WelcomeText(Language::German)[0], "* * * Willkommen bei Kestrelview * * *");
}

// The status bar speaks the user's language; the trace keeps the English names.
TEST(RunStateTest, StateTextsFollowTheLanguageAndStateNamesStayEnglish) {
    struct Case {
        RunState state;
        const char* english;
        const char* german;
    };
    const Case cases[] = {{RunState::Connecting, "Connecting", "Verbinden"},
                          {RunState::Ready, "Ready", "Bereit"},
                          {RunState::BeforeShooting, "Before Shooting", "Vor der Aufnahme"},
                          {RunState::AfterMovie, "After movie", "Nach dem Movie"}};
    // For each case, StateText changes with the language, while StateName always returns the
    // English text.
    for (const Case& c : cases) {
        EXPECT_EQ(StateText(c.state, Language::English), c.english);
        EXPECT_EQ(StateText(c.state, Language::German), c.german);
        EXPECT_EQ(StateName(c.state), c.english) << "the trace's name, whatever the language";
    }
}

}  // namespace
}  // namespace kv
