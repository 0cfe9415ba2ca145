/*
 * Tests the main window that ProgramWindows builds on the headless backend, with a fake desktop,
 * fake services and the fixture's in-memory registry. The tests cover the title and About box,
 * menu captions and help links per language, the user folders, the settings dialogs opened from
 * the menu, and layout limits when the window is resized or restored. Each test loads settings and
 * then builds its own windows from them. Where a menu item opens a modal dialog, backend.onModal
 * is set first. It runs inside the Click, fills in and closes the dialog, and the test then checks
 * what the handler recorded.
 */
#include "app/FormMain.h"
#include "app/ProgramWindows.h"
#include "tests/support/fakes/FakeDesktop.h"
#include "tests/support/fakes/FakeServices.h"
#include "tests/support/fakes/MemoryRegistry.h"
#include "dialogs/FormParamsEosUtility.h"
#include "dialogs/FormQueryCameraType.h"
#include "dialogs/FormAbout.h"
#include "dialogs/FormParamsShooting.h"
#include "settings/QV_Registry.h"
#include "texts/Texts.h"
#include "tests/support/HeadlessProgramTest.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kv {
namespace {

// The fixture's fake version info is read by both the caption and the About box, so one pair of
// values serves every test here.
class FormMainTest : public test::HeadlessProgramTest {
protected:
    FormMainTest() { fakes.versionInfo.values = {{"ProductName", "Kestrelview"}, {"FileVersion", "1.1.0.647"}}; }

    // A fixture member, so the fake desktop outlives the windows each test builds as a local.
    platform::FakeDesktop desktop;
};

TEST_F(FormMainTest, ShowsItsVersionInTheTitleAndOpensTheAboutBox) {
    ProgramSettings settings = LoadSettings();
    ProgramWindows windows{backend, fakes.Get(), desktop, settings};
    TFormMain& main = *windows.formMain;
    settings.SetText(SettingId::RemoteControlWindowTitle, "EOS 500D");
    // Before Show the caption holds only the product name; Show appends " V " and the file
    // version.
    EXPECT_EQ(main.Caption(), "Kestrelview");
    main.Show();
    EXPECT_EQ(main.Caption(), "Kestrelview V 1.1.0.647");
    EXPECT_EQ(main.ClientSize(), (ui::Size{738, 505}));

    std::string shown;
    // Runs while the About box is modal: it keeps the form name and first memo line, then clicks
    // Button1 so the menu Click can return.
    backend.onModal = [&](ui::Form& form) {
        shown = form.Name() + ": " + windows.formAbout->Memo1.Lines().at(0);
        windows.formAbout->Button1.Click();
    };
    main.AboutMenuItem.Click();
    EXPECT_EQ(shown, "FormAbout: * * *  Kestrelview Version 1.1.0.647  * * *");
}

// A keystroke meant for another control or window never toggles auto shooting or the trigger.
TEST_F(FormMainTest, TheTwoToggleButtonsTakeNoKeyboardFocus) {
    ProgramSettings settings = LoadSettings();
    ProgramWindows windows{backend, fakes.Get(), desktop, settings};
    TFormMain& main = *windows.formMain;
    for (ui::SpeedButton* button : {&main.AutoShootSpeedButton, &main.TriggerButton}) {
        EXPECT_FALSE(button->TakesFocus()) << button->Name();
        // Focus is requested anyway, so a button that refuses focus must also stay unfocused after
        // an explicit SetFocus.
        button->SetFocus();
        EXPECT_FALSE(button->Focused()) << button->Name();
    }
}

TEST_F(FormMainTest, MenuAndHelpFollowTheUsersLanguage) {
    struct Case {
        uint16_t lang;
        std::vector<std::string> captions;
        std::string help;
    };
    // Windows language IDs for US English and German; each case lists every menu caption in menu
    // order, submenu items included, plus the help page for that language.
    const Case cases[] = {
        {0x0409,
         {"&Settings", "&Camera type", "&Shooting", "&Trigger rules", "EOS &Utility", "&Dry run (never press the shutter)",
          "Record live view", "1 minute...", "5 minutes...", "15 minutes...", "Stop recording", "&Help", "Online &Help", "&About Kestrelview"},
         "https://www.kestrelview.org/en/help.html"},
        {0x0407,
         {"&Einstellungen", "&Kameratyp", "&Aufnahme", "Aus&löseregeln", "EOS &Utility", "&Probelauf (nie auslösen)",
          "Live View aufzeichnen", "1 Minute...", "5 Minuten...", "15 Minuten...", "Aufzeichnung beenden", "&Hilfe", "Online &Hilfe", "&Über Kestrelview"},
         "https://www.kestrelview.org/de/hilfe.html"},
    };
    for (const Case& c : cases) {
        // The language is set before settings and windows are built, and each iteration builds
        // fresh windows, because the captions are taken from the language at construction.
        fakes.locale.langId = c.lang;
        ProgramSettings settings = LoadSettings();
    ProgramWindows windows{backend, fakes.Get(), desktop, settings};
        std::vector<std::string> captions;
        for (const ui::MenuItem* item : windows.formMain->MainMenu1.AllItems()) captions.push_back(item->Caption());
        EXPECT_EQ(captions, c.captions);
        windows.formMain->OnlineHelpMenuItem.Click();
        // ASSERT ends the test before back() could be called on an empty list.
        ASSERT_FALSE(fakes.shell.openedUrls.empty());
        EXPECT_EQ(fakes.shell.openedUrls.back(), c.help);
    }
}

TEST_F(FormMainTest, CreatesBothUserFoldersAndHandsThePicturesFolderToTheShootingSettings) {
    const auto root = std::filesystem::temp_directory_path() / "kv-form-main-folders";
    // A fixed folder under the temp path, removed before and after, so a leftover from an earlier
    // run cannot make the directory checks pass.
    std::filesystem::remove_all(root);
    const std::string rootText = root.string();
    // The fake shell maps each CSIDL to a path; the form appends "\\Kestrelview" to it, which is
    // why the expected paths mix separators.
    fakes.shell.folders = {{platform::CsidlAppData, rootText + "/AppData"}, {platform::CsidlMyPictures, rootText + "/Pictures"}};
    std::filesystem::create_directories(root / "Pictures" / "\\Kestrelview");  // an existing folder is fine

    ProgramSettings settings = LoadSettings();
    ProgramWindows windows{backend, fakes.Get(), desktop, settings};
    EXPECT_EQ(windows.formMain->AppDataFolder(), rootText + "/AppData\\Kestrelview");
    EXPECT_EQ(windows.formMain->PicturesFolder(), rootText + "/Pictures\\Kestrelview");
    EXPECT_TRUE(std::filesystem::is_directory(windows.formMain->AppDataFolder()));
    EXPECT_TRUE(std::filesystem::is_directory(windows.formMain->PicturesFolder()));
    EXPECT_EQ(settings.Shooting().LivePictureRootPath, windows.formMain->PicturesFolder());
    // Only the monitor interval's default of "1 sec" is written back while the windows are built;
    // any other write at construction fails this count.
    EXPECT_EQ(registry.writes, 1) << "building the windows writes back only the monitor interval";
    EXPECT_EQ(registry.Get(KestrelviewRegPath, "FormMain.MonitorIntervallComboBox"),
              platform::RegistryValue::String("1 sec"));
    std::filesystem::remove_all(root);
}

TEST_F(FormMainTest, AnUnknownUserFolderIsNotMadeAtTheDriveRoot) {
    ProgramSettings settings = LoadSettings();
    ProgramWindows windows{backend, fakes.Get(), desktop, settings};  // the fake shell knows no folders
    // With no known folder the base is empty, so the path is just "\\Kestrelview", and the next
    // line checks that nothing was created there.
    EXPECT_EQ(windows.formMain->PicturesFolder(), "\\Kestrelview");
    EXPECT_FALSE(std::filesystem::exists("\\Kestrelview"));
}

TEST_F(FormMainTest, TheShootingMenuItemOpensTheShootingSettingsModally) {
    ProgramSettings settings = LoadSettings();
    ProgramWindows windows{backend, fakes.Get(), desktop, settings};
    settings.SetText(SettingId::RemoteControlWindowTitle, "EOS 500D");
    windows.formMain->Show();
    std::string shown;
    backend.onModal = [&](ui::Form& form) {
        shown = form.Caption();
        // 4000 is within bounds, so OK takes it into the settings and stores it in the registry as
        // text.
        windows.formParamsShooting->TriggerButtonPressDownTimeEdit.SetText("4000");
        windows.formParamsShooting->OkButton.Click();
    };
    windows.formMain->ShootingMenuItem.Click();
    EXPECT_EQ(shown, "Shooting settings");
    EXPECT_EQ(settings.Shooting().TriggerButtonPressDownTime, 4000);
    EXPECT_EQ(registry.Get(KestrelviewRegPath, "ParamsFormShooting.TriggerButtonPressDownTimeEdit"),
              platform::RegistryValue::String("4000"));

    // OK refuses a value out of bounds; Esc then leaves everything as it was.
    backend.onModal = [&](ui::Form& form) {
        // 6000 is out of bounds: OK shows one message box and keeps the dialog open, so Escape is
        // needed to close it without a change.
        windows.formParamsShooting->TriggerButtonPressDownTimeEdit.SetText("6000");
        windows.formParamsShooting->OkButton.Click();
        form.PressEscape();
    };
    windows.formMain->ShootingMenuItem.Click();
    EXPECT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(settings.Shooting().TriggerButtonPressDownTime, 4000);
    EXPECT_EQ(registry.Get(KestrelviewRegPath, "ParamsFormShooting.TriggerButtonPressDownTimeEdit"),
              platform::RegistryValue::String("4000"));
}

TEST_F(FormMainTest, TheCameraTypeItemAsksWithTheCurrentTypeAndTakesItOnlyOnOk) {
    ProgramSettings settings = LoadSettings();
    ProgramWindows windows{backend, fakes.Get(), desktop, settings};
    windows.formMain->Show();
    const UtilityInterfaceParams& params = settings.Interface();
    settings.SetText(SettingId::RemoteControlWindowTitle, "EOS 7D");
    std::string shown;
    bool ok = true;
    backend.onModal = [&](ui::Form& form) {
        // An ASSERT in the handler returns only from the lambda, but it still fails the test if
        // some other form was shown modally.
        ASSERT_EQ(&form, windows.formQueryCameraType.get());
        shown = windows.formQueryCameraType->CameraTypeComboBox.Text();
        // Typed with surrounding spaces; the stored title is the trimmed "EOS 500D".
        windows.formQueryCameraType->CameraTypeComboBox.Type(" EOS 500D ");
        (ok ? windows.formQueryCameraType->OkButton : windows.formQueryCameraType->CancelCameraTypeButton).Click();
    };
    windows.formMain->SetCameratypeMenuItem.Click();
    EXPECT_EQ(shown, "EOS 7D");
    EXPECT_EQ(params.RemoteControlWindowTitle, "EOS 500D");
    EXPECT_EQ(registry.Get(KestrelviewRegPath, "ParamsFormEosUtility.RemoteControlWindowTitleEdit"),
              platform::RegistryValue::String("EOS 500D"))
        << "stored through the settings at once";

    ok = false;
    // Set back to 7D before the cancelled round, so a value taken despite Cancel would show up as
    // "EOS 500D".
    settings.SetText(SettingId::RemoteControlWindowTitle, "EOS 7D");
    windows.formMain->SetCameratypeMenuItem.Click();
    EXPECT_EQ(params.RemoteControlWindowTitle, "EOS 7D") << "Cancel changes nothing";
    EXPECT_EQ(registry.Get(KestrelviewRegPath, "ParamsFormEosUtility.RemoteControlWindowTitleEdit"),
              platform::RegistryValue::String("EOS 7D"));
}

TEST_F(FormMainTest, TheEosUtilityItemOpensTheInterfaceSettings) {
    ProgramSettings settings = LoadSettings();
    ProgramWindows windows{backend, fakes.Get(), desktop, settings};
    settings.SetText(SettingId::RemoteControlWindowTitle, "EOS 500D");
    windows.formMain->Show();
    std::string shown;
    backend.onModal = [&](ui::Form& form) {
        shown = form.Name();
        windows.formParamsEosUtility->OkButton.Click();
    };
    windows.formMain->EOSUtilityMenuItem.Click();
    EXPECT_EQ(shown, "ParamsFormEosUtility");
}

// Made as small as it goes, the window still shows every control of its rows whole and a
// live view that keeps most of the width: the right column gives way first, and comes back
// to its chosen size when the window grows again.
TEST_F(FormMainTest, MadeSmallTheWindowKeepsEveryControlAndTheLiveViewsShare) {
    // Both languages are tried because caption widths differ, which changes the minimum size and
    // the layout.
    for (const uint16_t lang : {uint16_t{0x0409}, uint16_t{0x0407}}) {
        SCOPED_TRACE(lang);
        fakes.locale.langId = lang;
        ProgramSettings settings = LoadSettings();
        settings.SetText(SettingId::RemoteControlWindowTitle, "EOS 500D");
        ProgramWindows windows{backend, fakes.Get(), desktop, settings};
        TFormMain& main = *windows.formMain;
        main.Show();
        EXPECT_EQ(main.ClientSize(), (ui::Size{738, 505})) << "the design's size is above the minimum";

        // The centre panel is made visible so that its rows take part in the minimum size.
        main.PanelCenter.SetVisible(true);  // as once connected
        // A size below the minimum is asked for; the window clamps it to MinClientSize.
        main.SetClientSize({200, 100});
        const ui::Size min = main.MinClientSize();
        EXPECT_EQ(main.ClientSize(), min);
        for (const ui::Control* row : {static_cast<const ui::Control*>(&main.PanelTop),
                                        static_cast<const ui::Control*>(&main.PanelCenterBottom)}) {
            EXPECT_EQ(row->Width(), min.width);
            for (const ui::Control* control : row->Children())
                EXPECT_LE(control->Bounds().Right(), row->Width()) << control->Name() << " is cut";
        }
        // Listed left to right, so each control's right edge must not pass the next one's left.
        const ui::Control* topRow[] = {&main.TriggerButton, &main.AutoShootSpeedButton, &main.ModeLabel,
                                       &main.ModeComboBox};
        for (std::size_t i = 1; i < std::size(topRow); ++i)
            EXPECT_LE(topRow[i - 1]->Bounds().Right(), topRow[i]->Left()) << topRow[i]->Name() << " overlaps";
        // The auto button cycles through four captions; each must fit inside the button's width in
        // the current font.
        for (const TextId caption : {TextId::ActivateAutoShooting, TextId::AutoShootingActive, TextId::ActivateAutoMovie,
                                     TextId::AutoMovieActive})
            EXPECT_LT(backend.MeasureText(main.GetFont(), Text(caption, UserLanguage(fakes.locale))).width, main.AutoShootSpeedButton.Width());
        const ui::Rect live = main.LiveImageEnVect.Bounds();
        EXPECT_GE(live.height, 150) << "a live picture of useful height";
        // For example, with a minimum width of 600 and a splitter 3 wide: 4 * 597 / 7 is 341 in
        // integer division, less 14 gives 327.
        EXPECT_GE(live.width, 4 * (min.width - main.Splitter1.Width()) / 7 - 14) << "the live view's share, less its margins and border";
        EXPECT_LT(main.PanelCenterRight.Width(), 301) << "the right column gave way";
        EXPECT_GT(main.DiffImageEnVect.Height(), 0) << "both right-hand views still show";
        EXPECT_GT(main.ConditionedImageEnVect.Height(), 0);

        // Growing back to the design size must restore the right column's chosen width and the
        // height of its top view.
        main.SetClientSize({738, 505});
        EXPECT_EQ(main.PanelCenterRight.Width(), 301) << "the chosen width again";
        EXPECT_EQ(main.PanelCenterRightTop.Height(), 212);
        // Closed before the next language builds its own windows.
        main.Close();
    }
}

// A stored size below the minimum is raised to it; a stored position off every monitor is
// moved onto the nearest one.
TEST_F(FormMainTest, TheRestoredWindowIsAtLeastItsMinimumAndOnAMonitor) {
    // Stored as the DWORD bit pattern of -5000, a left edge far off any monitor.
    registry.Set(KestrelviewRegPath, "FormMain.Left", platform::RegistryValue::DWord(static_cast<uint32_t>(-5000)));
    registry.Set(KestrelviewRegPath, "FormMain.Top", platform::RegistryValue::DWord(300));
    // A 100 by 100 window, below the minimum, so restoring must raise it.
    registry.Set(KestrelviewRegPath, "FormMain.Width", platform::RegistryValue::DWord(100));
    registry.Set(KestrelviewRegPath, "FormMain.Height", platform::RegistryValue::DWord(100));
    ProgramSettings settings = LoadSettings();
    settings.SetText(SettingId::RemoteControlWindowTitle, "EOS 500D");
    ProgramWindows windows{backend, fakes.Get(), desktop, settings};
    TFormMain& main = *windows.formMain;
    main.Show();
    EXPECT_EQ(main.ClientSize(), main.MinClientSize());
    // The window is moved onto the nearest monitor, whose left edge is 0; its top of 300 is kept.
    EXPECT_EQ(main.Left(), 0) << "on the monitor to its right";
    EXPECT_EQ(main.Top(), 300);
}

}  // namespace
}  // namespace kv
