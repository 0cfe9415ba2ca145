#include "dialogs/FormParamsEosUtility.h"

#include "platform/fakes/FakeServices.h"
#include "platform/fakes/MemoryRegistry.h"
#include "settings/QV_Registry.h"
#include "tests/support/HeadlessProgramTest.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using platform::RegistryValue;

class FormParamsEosUtilityTest : public test::HeadlessProgramTest {
protected:

    void Store(const std::string& edit, const std::string& text) {
        registry.Set(KestrelviewRegPath, "ParamsFormEosUtility." + edit, RegistryValue::String(text));
    }
    std::optional<std::string> Stored(const std::string& edit) const {
        const auto value = registry.Get(KestrelviewRegPath, "ParamsFormEosUtility." + edit);
        return value ? std::optional(value->text) : std::nullopt;
    }
};

TEST_F(FormParamsEosUtilityTest, FirstStartGivesTheDefaultsInTheUsersLanguageAndWritesNothing) {
    for (uint16_t lang : {uint16_t{0x0409}, uint16_t{0x0407}}) {
        fakes.locale.langId = lang;
        ProgramSettings settings = LoadSettings();
        TParamsFormEosUtility dialog(settings);
        UtilityInterfaceParams expected;
        const std::string title = lang == 0x0409 ? "Remote Live View window" : "Remote Live View-Fenster";
        expected.LiveViewWindowTitle = title;
        expected.MovieRecordButtonWindowTitle = title;
        EXPECT_EQ(settings.Interface(), expected);
        EXPECT_EQ(dialog.Caption(),
                  lang == 0x0409 ? "Interface settings for EOS Utility" : "Interface Einstellungen EOS Utility");
        EXPECT_EQ(dialog.RemoteControlGroupBox.Caption(), " Interface to EOS Utility remote control window ")
            << "the design's texts stay English";
    }
    EXPECT_EQ(registry.writes, 0);
}

TEST_F(FormParamsEosUtilityTest, StoredTextsWinOverEveryDefault) {
    fakes.locale.langId = 0x0407;
    Store("LiveViewWindowTitleEdit", "Remote Live View window");
    Store("RemoteControlWindowTitleEdit", " EOS 7D ");
    Store("MovieRecordButtonYEdit", "-95");
    Store("ShutterButtonXEdit", "abc");
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(settings);
    EXPECT_EQ(settings.Interface().LiveViewWindowTitle, "Remote Live View window");
    EXPECT_EQ(settings.Interface().MovieRecordButtonWindowTitle, "Remote Live View-Fenster");
    EXPECT_EQ(settings.Interface().RemoteControlWindowTitle, "EOS 7D");
    EXPECT_EQ(dialog.RemoteControlWindowTitleEdit.Text(), " EOS 7D ");
    EXPECT_EQ(settings.Interface().MovieRecordButtonY, -95);
    EXPECT_EQ(settings.Interface().ShutterButtonX, 200) << "no number: the record's own start value";
    EXPECT_EQ(registry.writes, 0);
}

TEST_F(FormParamsEosUtilityTest, AStoredValueOfTheWrongTypeShowsItsDefaultAndTheRestStillLoads) {
    registry.Set(KestrelviewRegPath, "ParamsFormEosUtility.ShutterButtonXEdit", RegistryValue::DWord(210));
    Store("ShutterButtonYEdit", "80");
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(settings);
    EXPECT_TRUE(backend.Messages().empty()) << "the program start reports it, not the dialog";
    EXPECT_EQ(dialog.ShutterButtonXEdit.Text(), "200");
    EXPECT_EQ(settings.Interface().ShutterButtonX, 200);
    EXPECT_EQ(dialog.ShutterButtonYEdit.Text(), "80");
    EXPECT_EQ(settings.Interface().ShutterButtonY, 80);
}

TEST_F(FormParamsEosUtilityTest, EditsAreParsedAndStoredAsTypedOnEveryChange) {
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(settings);
    dialog.RemoteControlWindowTitleEdit.SetText("  EOS 500D ");
    EXPECT_EQ(settings.Interface().RemoteControlWindowTitle, "EOS 500D");
    EXPECT_EQ(Stored("RemoteControlWindowTitleEdit"), "  EOS 500D ") << "stored with its blanks";

    struct Case {
        const char* typed;
        int32_t expected;
    };
    for (const Case& c : {Case{"abc", 200}, Case{"-15", -15}, Case{"", -15}, Case{"1.5", -15}, Case{"$10", -15},
                          Case{" 42 ", 42}}) {
        dialog.ShutterButtonXEdit.SetText(c.typed);
        EXPECT_EQ(settings.Interface().ShutterButtonX, c.expected) << '"' << c.typed << '"';
        EXPECT_EQ(Stored("ShutterButtonXEdit"), c.typed);
    }
    dialog.LiveViewWindowTitleEdit.SetText(" Live ");
    EXPECT_EQ(settings.Interface().LiveViewWindowTitle, " Live ") << "the other titles as typed";
}

TEST_F(FormParamsEosUtilityTest, ShowingTakesOverACameraTypeSetMeanwhileAndStoresIt) {
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(settings);
    settings.Interface().RemoteControlWindowTitle = "EOS 500D";
    std::string shown;
    backend.onModal = [&](ui::Form&) {
        shown = dialog.RemoteControlWindowTitleEdit.Text();
        dialog.OkButton.Click();
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(shown, "EOS 500D");
    EXPECT_EQ(Stored("RemoteControlWindowTitleEdit"), "EOS 500D");
    EXPECT_EQ(settings.Interface().RemoteControlWindowTitle, "EOS 500D");
}

TEST_F(FormParamsEosUtilityTest, ShowButtonsPointAtTheirWindowAfterATenthOfASecond) {
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(settings);
    std::vector<std::pair<ShownWindow, uint32_t>> shown;
    dialog.OnShowPosition = [&](ShownWindow window) { shown.emplace_back(window, fakes.clock.TickCount()); };
    dialog.ShowShutterButton.Click();
    dialog.ShowLiveViewPictureButton.Click();
    dialog.ShowMovieRecordButton.Click();
    const std::vector<std::pair<ShownWindow, uint32_t>> expected{
        {ShownWindow::ShutterButton, 100}, {ShownWindow::LiveViewPicture, 200}, {ShownWindow::MovieRecordButton, 300}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(dialog.ShowShutterButton.Caption(), "show");
}

TEST_F(FormParamsEosUtilityTest, LayoutKeepsTheGroupsAndEditsInsideTheDialog) {
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(settings);
    EXPECT_EQ(dialog.ClientSize(), (ui::Size{330, 342}));
    EXPECT_EQ(dialog.DefaultButton(), &dialog.OkButton);
    EXPECT_NEAR(dialog.OkButton.Bounds().Right() + dialog.OkButton.Left(), 330, 1) << "centred";
    for (const ui::Control* group : dialog.Children()) {
        EXPECT_LE(group->Bounds().Bottom(), 342) << group->Name();
        for (const ui::Control* inner : group->Children()) {
            EXPECT_LE(inner->Bounds().Right(), group->Width()) << inner->Name();
            if (inner->Kind() == ui::ControlKind::Edit) {
                EXPECT_FALSE(static_cast<const ui::Edit*>(inner)->TabStop()) << inner->Name();
            }
        }
    }
    for (const ui::Label* label :
         {&dialog.ShutterButtonLabel, &dialog.LiveWindowPositionLabel, &dialog.MovieRecordButtonLabel}) {
        EXPECT_EQ(label->Bounds().Right(), dialog.ShutterButtonXEdit.Left() - 4) << label->Name();
        EXPECT_GE(label->Left(), 0) << label->Name();
    }
    EXPECT_LT(dialog.ShutterButtonYEdit.Bounds().Right(), dialog.ShowShutterButton.Left());
}

}  // namespace
}  // namespace kv
