#include "app/RunState.h"
#include "app/WelcomeText.h"
#include "platform/Services.h"
#include "platform/fakes/FakeServices.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(RunStateTest, DisplayNamesAndUnknownValues) {
    EXPECT_EQ(StateName(RunState::Setup), "Setup");
    EXPECT_EQ(StateName(RunState::BeforeShooting), "Before Shooting");
    EXPECT_EQ(StateName(RunState::AfterShooting), "After Shooting");
    EXPECT_EQ(StateName(RunState::ManualMovie), "Manual movie");
    EXPECT_EQ(StateName(RunState::AfterMovie), "After movie");
    EXPECT_EQ(StateName(static_cast<RunState>(11)), "Unknown state");
    EXPECT_EQ(StateName(static_cast<RunState>(255)), "Unknown state");
}

TEST(RunStateTest, ModeIsTheComboBoxItemPlusOne) {
    EXPECT_EQ(ShootModeForItem(0), ShootMode::ShootPhoto);
    EXPECT_EQ(ShootModeForItem(3), ShootMode::RecordMovie);
    EXPECT_EQ(ShootModeForItem(-1), ShootMode::NoMode);
    EXPECT_EQ(ShootModeForItem(4), ShootMode::NoMode);
    EXPECT_EQ(ConnectionKindFor(ShootMode::NoMode), ConnectionKind::LiveViewOnly);
    EXPECT_EQ(ConnectionKindFor(ShootMode::SavePicture), ConnectionKind::Photo);
    EXPECT_EQ(ConnectionKindFor(ShootMode::RecordMovie), ConnectionKind::Movie);
}

TEST(RunStateTest, ModeTextsAndWelcomeTextFollowTheLanguage) {
    platform::FakeServices fakes;
    platform::ScopedPlatform installed(fakes.Get());
    fakes.locale.langId = 0x0407;
    EXPECT_EQ(ShootModeText(ShootMode::SaveAndShoot), "Aufnahme und Live View Bild speichern");
    fakes.locale.langId = 0x0409;
    EXPECT_EQ(ShootModeText(ShootMode::SaveAndShoot), "Save live view picture and shoot");

    for (Language language : {Language::English, Language::German}) {
        const auto lines = WelcomeText(language);
        ASSERT_EQ(lines.size(), 26u);
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(lines[25], "       https://www.kestrelview.org/de/hilfe.html") << "the same address in both languages";
    }
    EXPECT_EQ(WelcomeText(Language::English)[0], "* * * Welcome to Kestrelview * * *");
    EXPECT_EQ(WelcomeText(Language::German)[0], "* * * Willkommen bei Kestrelview * * *");
}

}  // namespace
}  // namespace kv
