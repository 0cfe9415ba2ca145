#include "dialogs/FormParamsShooting.h"

#include "platform/fakes/FakeServices.h"
#include "platform/fakes/MemoryRegistry.h"
#include "settings/QV_Registry.h"
#include "tests/support/HeadlessProgramTest.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using platform::RegistryValue;

constexpr char Key[] = "\\Software\\Quorvick\\Kestrelview\\";
constexpr char Pictures[] = "C:\\Users\\me\\Pictures\\Kestrelview";

class FormParamsShootingTest : public test::HeadlessProgramTest {
protected:
    FormParamsShootingTest() {
        fakes.clock.SetNow({2010, 5, 17, 9, 30, 0, 0, 0});
        fakes.shell.folders = {{platform::CsidlMyPictures, "C:\\Users\\me\\Pictures"}};
    }

    void Store(const std::string& edit, const std::string& text) {
        registry.Set(Key, "ParamsFormShooting." + edit, RegistryValue::String(text));
    }
    std::optional<std::string> Stored(const std::string& edit) const {
        const auto value = registry.Get(Key, "ParamsFormShooting." + edit);
        return value ? std::optional(value->text) : std::nullopt;
    }
};

TEST_F(FormParamsShootingTest, FirstStartGivesTheDefaultsAndWritesNothing) {
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(settings);
    ShootingParams expected;
    expected.TriggerButtonPressDownTime = 100;
    expected.BeforeTriggerIdlePause = 0;
    expected.AfterTriggerIdlePause = 0;
    expected.MaxExposuresPerRun = 999;
    expected.LivePictureRootPath = Pictures;
    expected.LivePictureFilenamePrefix = "img_";
    expected.StopMovieIdlePause = 3000;
    expected.AfterMovieIdlePause = 3000;
    expected.BackgroundStabilityPeriod = 5000;
    expected.StayArmedAfterReconnect = true;
    EXPECT_EQ(settings.Shooting(), expected);
    EXPECT_TRUE(dialog.StayArmedAfterReconnectCheckBox.Checked());
    EXPECT_EQ(dialog.SamplePictureFilenameLabel.Caption(), std::string(Pictures) + "\\2010_05_17\\img_1234.jpg");
    EXPECT_EQ(registry.writes, 0);
    EXPECT_FALSE(registry.KeyExists(Key));
}

TEST_F(FormParamsShootingTest, LoadingStoredTextsWritesNothingAndClampsOnlyTheRecord) {
    Store("TriggerButtonPressDownTimeEdit", "6000");
    Store("MaxExposuresPerRunMaskEdit", "abc");
    Store("LivePictureRootPathEdit", "D:\\Pics");
    Store("LivePictureFilenamePrefixEdit", "");
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(settings);
    EXPECT_EQ(registry.writes, 0) << "loading never writes back";
    EXPECT_EQ(settings.Shooting().TriggerButtonPressDownTime, 5000);
    EXPECT_EQ(dialog.TriggerButtonPressDownTimeEdit.Text(), "6000") << "the edit keeps the stored text";
    EXPECT_EQ(settings.Shooting().MaxExposuresPerRun, 1) << "no number on a first parse: 0, clamped";
    EXPECT_EQ(dialog.SamplePictureFilenameLabel.Caption(), "D:\\Pics\\2010_05_17\\1234.jpg") << "empty prefix";

    backend.onModal = [&](ui::Form&) {
        EXPECT_EQ(dialog.TriggerButtonPressDownTimeEdit.Text(), "5000");
        EXPECT_EQ(dialog.MaxExposuresPerRunMaskEdit.Text(), "1");
        dialog.OkButton.Click();
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(Stored("TriggerButtonPressDownTimeEdit"), "5000") << "showing normalises the edits and stores them";
    EXPECT_EQ(Stored("MaxExposuresPerRunMaskEdit"), "1");
    EXPECT_EQ(Stored("AfterMovieIdlePauseMaskEdit"), std::nullopt) << "an unchanged edit is not written";
}

TEST_F(FormParamsShootingTest, AStoredValueOfTheWrongTypeShowsItsDefaultAndTheRestStillLoads) {
    registry.Set(Key, "ParamsFormShooting.MaxExposuresPerRunMaskEdit", RegistryValue::DWord(5));
    Store("BackgroundStabilityPeriodMaskEdit", "8000");
    ProgramSettings settings = LoadSettings();
    const int writesOfTheLoad = registry.writes;
    TParamsFormShooting dialog(settings);
    EXPECT_TRUE(backend.Messages().empty()) << "the program start reports it, not the dialog";
    EXPECT_EQ(dialog.MaxExposuresPerRunMaskEdit.Text(), "999") << "the first-start text";
    EXPECT_EQ(settings.Shooting().MaxExposuresPerRun, 999);
    EXPECT_EQ(dialog.BackgroundStabilityPeriodMaskEdit.Text(), "8000") << "the values after it still load";
    EXPECT_EQ(settings.Shooting().BackgroundStabilityPeriod, 8000);
    EXPECT_EQ(settings.Shooting().TriggerButtonPressDownTime, 100);
    EXPECT_FALSE(store.Reading());
    EXPECT_EQ(registry.writes, writesOfTheLoad) << "building the dialog writes nothing";
}

TEST_F(FormParamsShootingTest, EveryFieldIsClampedToItsOwnBounds) {
    struct Case {
        ui::Edit TParamsFormShooting::*edit;
        const char* typed;
        int32_t ShootingParams::*field;
        int32_t expected;
    };
    const Case cases[] = {
        {&TParamsFormShooting::MaxExposuresPerRunMaskEdit, "0", &ShootingParams::MaxExposuresPerRun, 1},
        {&TParamsFormShooting::MaxExposuresPerRunMaskEdit, "1000", &ShootingParams::MaxExposuresPerRun, 999},
        {&TParamsFormShooting::MaxExposuresPerRunMaskEdit, "999", &ShootingParams::MaxExposuresPerRun, 999},
        {&TParamsFormShooting::TriggerButtonPressDownTimeEdit, "6000", &ShootingParams::TriggerButtonPressDownTime, 5000},
        {&TParamsFormShooting::TriggerButtonPressDownTimeEdit, "-1", &ShootingParams::TriggerButtonPressDownTime, 0},
        {&TParamsFormShooting::BeforeTriggerIdlePauseMaskEdit, "5001", &ShootingParams::BeforeTriggerIdlePause, 5000},
        {&TParamsFormShooting::AfterTriggerIdlePauseEdit, " 5000 ", &ShootingParams::AfterTriggerIdlePause, 5000},
        {&TParamsFormShooting::AfterTriggerIdlePauseEdit, "-$10", &ShootingParams::AfterTriggerIdlePause, 0},
        {&TParamsFormShooting::StopMovieIdlePauseMaskEdit, "-5", &ShootingParams::StopMovieIdlePause, 0},
        {&TParamsFormShooting::StopMovieIdlePauseMaskEdit, "2147483647", &ShootingParams::StopMovieIdlePause, 2147483647},
        {&TParamsFormShooting::AfterMovieIdlePauseMaskEdit, "999999", &ShootingParams::AfterMovieIdlePause, 999999},
        {&TParamsFormShooting::BackgroundStabilityPeriodMaskEdit, "500", &ShootingParams::BackgroundStabilityPeriod, 1000},
        {&TParamsFormShooting::BackgroundStabilityPeriodMaskEdit, "0x2710", &ShootingParams::BackgroundStabilityPeriod, 10000},
    };
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(settings);
    for (const Case& c : cases) {
        ui::Edit& edit = dialog.*(c.edit);
        edit.SetText(c.typed);
        EXPECT_EQ(settings.Shooting().*(c.field), c.expected) << edit.Name() << " = \"" << c.typed << '"';
        EXPECT_EQ(edit.Text(), c.typed) << "the edit shows what was typed";
        EXPECT_EQ(Stored(edit.Name()), c.typed) << "and the store holds it";
    }
}

TEST_F(FormParamsShootingTest, FocusLeavingAnEditShowsAndStoresTheClampedValues) {
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(settings);
    dialog.TriggerButtonPressDownTimeEdit.SetFocus();
    dialog.TriggerButtonPressDownTimeEdit.SetText("6000");
    EXPECT_EQ(settings.Shooting().TriggerButtonPressDownTime, 5000);
    EXPECT_EQ(Stored("TriggerButtonPressDownTimeEdit"), "6000");

    dialog.BackgroundStabilityPeriodMaskEdit.SetFocus();
    EXPECT_EQ(dialog.TriggerButtonPressDownTimeEdit.Text(), "5000");
    EXPECT_EQ(Stored("TriggerButtonPressDownTimeEdit"), "5000");

    // Clearing an edit keeps the record's value; the empty text is stored until focus moves.
    dialog.BackgroundStabilityPeriodMaskEdit.SetText("");
    EXPECT_EQ(settings.Shooting().BackgroundStabilityPeriod, 5000);
    EXPECT_EQ(Stored("BackgroundStabilityPeriodMaskEdit"), "");
    dialog.LivePictureFilenamePrefixEdit.SetFocus();
    EXPECT_EQ(dialog.BackgroundStabilityPeriodMaskEdit.Text(), "5000");
    EXPECT_EQ(Stored("BackgroundStabilityPeriodMaskEdit"), "5000");
}

TEST_F(FormParamsShootingTest, TextEditsAreTakenUntrimmedIntoTheRecordAndTheSample) {
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(settings);
    dialog.LivePictureRootPathEdit.SetText("D:\\Pics\\");
    dialog.LivePictureFilenamePrefixEdit.SetText(" bird_");
    EXPECT_EQ(settings.Shooting().LivePictureRootPath, "D:\\Pics\\");
    EXPECT_EQ(settings.Shooting().LivePictureFilenamePrefix, " bird_");
    EXPECT_EQ(dialog.SamplePictureFilenameLabel.Caption(), "D:\\Pics\\\\2010_05_17\\ bird_1234.jpg")
        << "a trailing backslash shows doubled, as the saved files would be named";
    EXPECT_EQ(Stored("LivePictureRootPathEdit"), "D:\\Pics\\");
    EXPECT_EQ(Stored("LivePictureFilenamePrefixEdit"), " bird_");
}

TEST_F(FormParamsShootingTest, BrowsingTakesAChosenFolderAndACancelChangesNothing) {
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(settings);
    fakes.shell.browseResult = "";
    dialog.LivePictureRootPathBrowseButton.Click();
    EXPECT_EQ(settings.Shooting().LivePictureRootPath, Pictures);
    EXPECT_EQ(registry.writes, 0);

    fakes.shell.browseResult = "E:\\Vögel";
    dialog.LivePictureRootPathBrowseButton.Click();
    EXPECT_EQ(settings.Shooting().LivePictureRootPath, "E:\\Vögel");
    EXPECT_EQ(Stored("LivePictureRootPathEdit"), "E:\\Vögel");
    const platform::FakeShell::BrowseCall call{platform::CsidlDesktop, "Wähle unstruktierten Ordner mit Roh-Fotos"};
    EXPECT_EQ(fakes.shell.browseCalls, std::vector<platform::FakeShell::BrowseCall>(2, call));
}

TEST_F(FormParamsShootingTest, TheStayArmedCheckBoxShowsItsSettingAndStoresEachClick) {
    Store("StayArmedAfterReconnectCheckBox", "0");
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(settings);
    EXPECT_FALSE(dialog.StayArmedAfterReconnectCheckBox.Checked());
    EXPECT_EQ(registry.writes, 0);
    dialog.StayArmedAfterReconnectCheckBox.Click();
    EXPECT_TRUE(settings.Shooting().StayArmedAfterReconnect);
    EXPECT_EQ(Stored("StayArmedAfterReconnectCheckBox"), "1");
    dialog.StayArmedAfterReconnectCheckBox.Click();
    EXPECT_FALSE(settings.Shooting().StayArmedAfterReconnect);
    EXPECT_EQ(Stored("StayArmedAfterReconnectCheckBox"), "0");
}

TEST_F(FormParamsShootingTest, TextsFollowTheLanguageWithHintsAttachedButNotShown) {
    for (uint16_t lang : {uint16_t{0x0409}, uint16_t{0x0807}}) {
        fakes.locale.langId = lang;
        ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(settings);
        const bool german = lang != 0x0409;
        EXPECT_EQ(dialog.Caption(), german ? "Aufnahme-Einstellungen" : "Shooting settings");
        EXPECT_EQ(dialog.ShootingGroupBox.Caption(), german ? "Aufnahme-Ablauf " : " Shooting sequence ");
        EXPECT_EQ(dialog.StayArmedAfterReconnectCheckBox.Caption(),
                  german ? "Nach Wiederverbindung scharf bleiben" : "Stay armed after reconnecting");
        EXPECT_EQ(dialog.LivePictureFilenamePrefixLabel.Caption(),
                  german ? "Prefix für Bild-Dateinamen: " : "Image file name prefix: ");
        EXPECT_EQ(dialog.TriggerButtonPressDownTimeLabel.Hint().substr(0, 12), german ? "Setzen Sie d" : "Set camera t");
        EXPECT_FALSE(dialog.AfterMovieIdlePauseMaskEdit.Hint().empty());
        EXPECT_FALSE(dialog.ShowHint());
        EXPECT_EQ(dialog.OkButton.Caption(), "OK");
        EXPECT_EQ(dialog.LivePictureRootPathBrowseButton.Caption(), ". . .");
    }
}

TEST_F(FormParamsShootingTest, LayoutKeepsLabelsRightAlignedInOneColumnInsideTheDialog) {
    fakes.locale.langId = 0x0407;  // the longer texts
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(settings);
    EXPECT_EQ(dialog.ClientSize(), (ui::Size{538, 529}));
    EXPECT_EQ(dialog.DefaultButton(), &dialog.OkButton);
    const ui::Label* labels[] = {&dialog.MaxExposuresPerRunLabel,  &dialog.BackgroundStabilityPeriodLabel,
                                 &dialog.BeforeTriggerIdlePauseLabel, &dialog.TriggerButtonPressDownTimeLabel,
                                 &dialog.AfterTriggerIdleLabel,    &dialog.LivePictureFilenamePrefixLabel,
                                 &dialog.StopMovieIdlePauseLabel,  &dialog.AfterMovieIdlePauseLabel};
    for (const ui::Label* label : labels) {
        EXPECT_EQ(label->Bounds().Right(), labels[0]->Bounds().Right()) << label->Name();
        EXPECT_GT(label->Left(), 0) << label->Name();
    }
    int32_t previousBottom = 0;
    for (const ui::Control* child : dialog.Children()) {
        EXPECT_LE(child->Bounds().Bottom(), 529) << child->Name();
        EXPECT_LE(child->Bounds().Right(), 538) << child->Name();
        EXPECT_GT(child->Top(), previousBottom) << child->Name() << " lies below the one before";
        previousBottom = child->Bounds().Bottom();
        for (const ui::Control* inner : child->Children())
            EXPECT_LE(inner->Bounds().Bottom(), child->Height()) << inner->Name();
    }
}

}  // namespace
}  // namespace kv
