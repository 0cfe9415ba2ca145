#include "app/FormMain.h"
#include "app/ProgramWindows.h"
#include "platform/fakes/FakeServices.h"
#include "settings/FormAbout.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

class FormMainTest : public ::testing::Test {
protected:
    FormMainTest() {
        ui::InstallBackend(&backend);
        fakes.versionInfo.values = {{"ProductName", "Kestrelview"}, {"FileVersion", "1.1.0.647"}};
    }
    ~FormMainTest() override { ui::InstallBackend(nullptr); }

    ui::HeadlessBackend backend;
    platform::FakeServices fakes;
    platform::ScopedPlatform installed{fakes.Get()};
};

TEST_F(FormMainTest, ShowsItsVersionInTheTitleAndOpensTheAboutBox) {
    ProgramWindows windows;
    TFormMain& main = *windows.formMain;
    EXPECT_EQ(main.Caption(), "Kestrelview");
    main.Show();
    EXPECT_EQ(main.Caption(), "Kestrelview V 1.1.0.647");
    EXPECT_EQ(main.ClientSize(), (ui::Size{738, 505}));

    std::string shown;
    backend.onModal = [&](ui::Form& form) {
        shown = form.Name() + ": " + windows.formAbout->Memo1.Lines().at(0);
        windows.formAbout->Button1.Click();
    };
    main.AboutMenuItem.Click();
    EXPECT_EQ(shown, "FormAbout: * * *  Kestrelview Version 1.1.0.647  * * *");
}

TEST_F(FormMainTest, MenuAndHelpFollowTheUsersLanguage) {
    struct Case {
        uint16_t lang;
        std::vector<std::string> captions;
        std::string help;
    };
    const Case cases[] = {
        {0x0409,
         {"&Settings", "&Camera type", "&Shooting", "EOS &Utility", "&Help", "Online &Help", "&About Kestrelview"},
         OnlineHelpAddressEnglish},
        {0x0407,
         {"&Einstellungen", "&Kameratyp", "&Aufnahme", "EOS &Utility", "&Hilfe", "Online &Hilfe", "&Über Kestrelview"},
         OnlineHelpAddressGerman},
    };
    for (const Case& c : cases) {
        fakes.locale.langId = c.lang;
        ProgramWindows windows;
        std::vector<std::string> captions;
        for (const ui::MenuItem* item : windows.formMain->MainMenu1.AllItems()) captions.push_back(item->Caption());
        EXPECT_EQ(captions, c.captions);
        windows.formMain->OnlineHelpMenuItem.Click();
        ASSERT_FALSE(fakes.shell.openedUrls.empty());
        EXPECT_EQ(fakes.shell.openedUrls.back(), c.help);
    }
}

}  // namespace
}  // namespace kv
