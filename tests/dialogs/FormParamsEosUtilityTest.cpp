/*
 * Drives the EOS Utility interface dialog on a headless backend, with fake services and an
 * in-memory registry whose values sit under "ParamsFormEosUtility." plus an edit's name. Settings
 * are loaded from that registry, and the dialog is built over them. Each change to an edit is
 * parsed at once into the dialog's edited values. Only OK stores the texts and updates the
 * settings; Cancel, Esc and the close box put back what was shown. The tests cover language
 * defaults, stored texts and stored values of the wrong type, parsing, values set while the dialog
 * is closed, checks on OK, the show buttons and the layout.
 */
#include "dialogs/FormParamsEosUtility.h"

#include "tests/support/fakes/FakeServices.h"
#include "tests/support/fakes/MemoryRegistry.h"
#include "settings/QV_Registry.h"
#include "tests/support/HeadlessProgramTest.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace kv {
namespace {

using platform::RegistryValue;

class FormParamsEosUtilityTest : public test::HeadlessProgramTest {
protected:

    // Seeds the value under the same key the dialog reads and OK writes. The tests that seed
    // expect registry.writes to stay zero, so seeding does not count there by the time they check
    // it.
    void Store(const std::string& edit, const std::string& text) {
        registry.Set(KestrelviewRegPath, "ParamsFormEosUtility." + edit, RegistryValue::String(text));
    }
    // Gives nullopt for a key never written, so a test can tell an absent value from an empty
    // text.
    std::optional<std::string> Stored(const std::string& edit) const {
        const auto value = registry.Get(KestrelviewRegPath, "ParamsFormEosUtility." + edit);
        return value ? std::optional(value->text) : std::nullopt;
    }
};

TEST_F(FormParamsEosUtilityTest, FirstStartGivesTheDefaultsInTheUsersLanguageAndWritesNothing) {
    // Both window titles share one default, built in the language the fake locale reports.
    for (uint16_t lang : {uint16_t{0x0409}, uint16_t{0x0407}}) {
        fakes.locale.langId = lang;
        ProgramSettings settings = LoadSettings();
        TParamsFormEosUtility dialog(backend, fakes.Get(), settings);
        UtilityInterfaceParams expected;
        const std::string title = lang == 0x0409 ? "Remote Live View window" : "Remote Live View-Fenster";
        expected.LiveViewWindowTitle = title;
        expected.MovieRecordButtonWindowTitle = title;
        EXPECT_EQ(settings.Interface(), expected);
        EXPECT_EQ(dialog.Caption(),
                  lang == 0x0409 ? "Interface settings for EOS Utility" : "Interface Einstellungen EOS Utility");
        EXPECT_EQ(dialog.RemoteControlGroupBox.Caption(), lang == 0x0409
                                                               ? " Interface to EOS Utility remote control window "
                                                               : " Fernaufnahme-Fenster von EOS Utility ")
            << "the group and row texts in the user's language too";
        EXPECT_EQ(dialog.ShutterButtonLabel.Caption(),
                  lang == 0x0409 ? "Shutter button at x/y : " : "Auslöser bei x/y : ");
    }
    // Checked after both passes: loading and building the dialog store nothing.
    EXPECT_EQ(registry.writes, 0);
}

TEST_F(FormParamsEosUtilityTest, StoredTextsWinOverEveryDefault) {
    fakes.locale.langId = 0x0407;
    Store("LiveViewWindowTitleEdit", "Remote Live View window");
    // The record gets the title trimmed to "EOS 7D", while the edit keeps the blanks. The stored
    // English live-view title beats the German default, and the unstored movie-record title still
    // takes it.
    Store("RemoteControlWindowTitleEdit", " EOS 7D ");
    Store("MovieRecordButtonYEdit", "-95");
    Store("ShutterButtonXEdit", "abc");
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(backend, fakes.Get(), settings);
    EXPECT_EQ(settings.Interface().LiveViewWindowTitle, "Remote Live View window");
    EXPECT_EQ(settings.Interface().MovieRecordButtonWindowTitle, "Remote Live View-Fenster");
    EXPECT_EQ(settings.Interface().RemoteControlWindowTitle, "EOS 7D");
    EXPECT_EQ(dialog.RemoteControlWindowTitleEdit.Text(), " EOS 7D ");
    EXPECT_EQ(settings.Interface().MovieRecordButtonY, -95);
    EXPECT_EQ(settings.Interface().ShutterButtonX, 200) << "no number: the record's own start value";
    EXPECT_EQ(registry.writes, 0);
}

TEST_F(FormParamsEosUtilityTest, AStoredValueOfTheWrongTypeShowsItsDefaultAndTheRestStillLoads) {
    // A DWORD where a string is expected is passed over: X shows its default 200, and Y still
    // loads its stored 80.
    registry.Set(KestrelviewRegPath, "ParamsFormEosUtility.ShutterButtonXEdit", RegistryValue::DWord(210));
    Store("ShutterButtonYEdit", "80");
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(backend, fakes.Get(), settings);
    EXPECT_TRUE(backend.Messages().empty()) << "the program start reports it, not the dialog";
    EXPECT_EQ(dialog.ShutterButtonXEdit.Text(), "200");
    EXPECT_EQ(settings.Interface().ShutterButtonX, 200);
    EXPECT_EQ(dialog.ShutterButtonYEdit.Text(), "80");
    EXPECT_EQ(settings.Interface().ShutterButtonY, 80);
}

TEST_F(FormParamsEosUtilityTest, EditsAreParsedOnEveryChangeAndStoredAsTypedOnOk) {
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(backend, fakes.Get(), settings);
    // A reference, so each check below sees the values parsed by the most recent SetText.
    const SettingValues& edited = dialog.Edited();
    dialog.RemoteControlWindowTitleEdit.SetText("  EOS 500D ");
    EXPECT_EQ(edited.Records().utility.RemoteControlWindowTitle, "EOS 500D");
    EXPECT_EQ(edited.Text(SettingId::RemoteControlWindowTitle), "  EOS 500D ") << "to be stored with its blanks";

    struct Case {
        const char* typed;
        int32_t expected;
    };
    // "abc" gives 200, the start value, since nothing has parsed yet. After "-15", the inputs "",
    // "1.5" and "$10" each leave -15, so a failed parse keeps the last good number. Blanks around
    // " 42 " are accepted. Text always keeps exactly what was typed.
    for (const Case& c : {Case{"abc", 200}, Case{"-15", -15}, Case{"", -15}, Case{"1.5", -15}, Case{"$10", -15},
                          Case{" 42 ", 42}}) {
        dialog.ShutterButtonXEdit.SetText(c.typed);
        EXPECT_EQ(edited.Records().utility.ShutterButtonX, c.expected) << '"' << c.typed << '"';
        EXPECT_EQ(edited.Text(SettingId::ShutterButtonX), c.typed);
    }
    dialog.LiveViewWindowTitleEdit.SetText(" Live ");
    // Only the remote-control title is trimmed; this one keeps its blanks.
    EXPECT_EQ(edited.Records().utility.LiveViewWindowTitle, " Live ") << "the other titles as typed";
    EXPECT_EQ(registry.writes, 0) << "nothing stored before OK";

    // Showing refills the edits from the settings, as the next test shows, so the changes are
    // typed again inside the modal loop.
    backend.onModal = [&](ui::Form&) {
        dialog.RemoteControlWindowTitleEdit.SetText("  EOS 500D ");
        dialog.ShutterButtonXEdit.SetText(" 42 ");
        dialog.OkButton.Click();
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(settings.Interface().RemoteControlWindowTitle, "EOS 500D");
    EXPECT_EQ(Stored("RemoteControlWindowTitleEdit"), "  EOS 500D ") << "stored with its blanks";
    EXPECT_EQ(settings.Interface().ShutterButtonX, 42);
    EXPECT_EQ(Stored("ShutterButtonXEdit"), " 42 ");
}

TEST_F(FormParamsEosUtilityTest, ShowingTakesOverACameraTypeSetMeanwhileAndOkKeepsIt) {
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(backend, fakes.Get(), settings);
    // The settings change after the dialog is built, and showing must pick it up. The record holds
    // the trimmed "EOS 500D", and that is what the edit shows and OK stores.
    settings.SetText(SettingId::RemoteControlWindowTitle, " EOS 500D");  // as the camera-type query stores it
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

// However the dialog ends without OK, every edit, the record and the store are as they were
// when it was shown (the camera type taken over by showing included); OK keeps the changes.
TEST_F(FormParamsEosUtilityTest, CancelEscAndTheCloseBoxDiscardTheChangesAndOkKeepsThem) {
    // A stored non-default value, so discarding has something other than a default to return to.
    Store("ShutterButtonXEdit", "210");
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(backend, fakes.Get(), settings);
    settings.SetText(SettingId::RemoteControlWindowTitle, "EOS 500D");  // as the camera-type query stores it
    // Taken after the camera-type change, so the check below counts only writes made by the
    // endings.
    const int writesBefore = registry.writes;
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Cancel", [&] { dialog.CancelButton.Click(); }},
        {"Esc", [&] { dialog.PressEscape(); }},
        {"close box", [&] { dialog.Close(); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.first);
        const std::function<void()>& end = ending.second;  // clang before 16 captures no structured binding
        backend.onModal = [&](ui::Form&) {
            // Ending without OK does not check the edits, so even a position that is no number is
            // simply dropped.
            dialog.ShutterButtonXEdit.SetText("abc-9200");
            dialog.RemoteControlWindowTitleEdit.SetText("EOS 7D");
            dialog.LiveViewWindowTitleEdit.SetText("Live");
            end();
        };
        // Each ending gives Cancel, and the 210 is back in the edit, the store and the record.
        EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Cancel);
        EXPECT_EQ(dialog.ShutterButtonXEdit.Text(), "210");
        EXPECT_EQ(Stored("ShutterButtonXEdit"), "210");
        EXPECT_EQ(settings.Interface().ShutterButtonX, 210);
        EXPECT_EQ(settings.Interface().RemoteControlWindowTitle, "EOS 500D");
        EXPECT_EQ(Stored("RemoteControlWindowTitleEdit"), "EOS 500D") << "what the query stored stays";
        EXPECT_EQ(settings.Interface().LiveViewWindowTitle, "Remote Live View window");
        EXPECT_EQ(Stored("LiveViewWindowTitleEdit"), std::nullopt);
        EXPECT_EQ(registry.writes, writesBefore) << "nothing to put back";
    }
    backend.onModal = [&](ui::Form&) {
        dialog.ShutterButtonXEdit.SetText("-30");
        // Enter presses the default OK button, so the changes are kept as with a click.
        dialog.PressEnter();
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(settings.Interface().ShutterButtonX, -30);
    EXPECT_EQ(Stored("ShutterButtonXEdit"), "-30");
}

// A position must be a whole number; OK names the first that is not, top to bottom.
TEST_F(FormParamsEosUtilityTest, OkRefusesAPositionThatIsNoWholeNumber) {
    struct Case {
        // A pointer to member lets one table name a different edit of the same dialog in each
        // case.
        ui::Edit TParamsFormEosUtility::*edit;
        const char* typed;
        const char* message;  // English; nothing when OK ends the dialog
    };
    const Case cases[] = {
        {&TParamsFormEosUtility::ShutterButtonXEdit, "abc-9200", "\"Shutter button at x/y\" needs a whole number."},
        {&TParamsFormEosUtility::ShutterButtonYEdit, "", "\"Shutter button at x/y\" needs a whole number."},
        {&TParamsFormEosUtility::LiveWindowPositionXEdit, "0x10", "\"Window at x/y\" needs a whole number."},
        {&TParamsFormEosUtility::MovieRecordButtonYEdit, "-80.5", "\"Record button at x/y\" needs a whole number."},
        {&TParamsFormEosUtility::MovieRecordButtonYEdit, " -85 ", nullptr},
        {&TParamsFormEosUtility::RemoteControlWindowTitleEdit, "", nullptr},
    };
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(backend, fakes.Get(), settings);
    for (const Case& c : cases) {
        // The cases share one dialog. Cancel after a refusal discards the bad text, so each case
        // starts from the loaded values. That is why " -85 " lets OK end the dialog, although
        // earlier cases typed texts that are no numbers.
        ui::Edit& edit = dialog.*(c.edit);
        SCOPED_TRACE(edit.Name() + " = \"" + c.typed + "\"");
        backend.ClearMessages();
        std::optional<ui::ModalResult> afterOk;
        backend.onModal = [&](ui::Form&) {
            edit.SetText(c.typed);
            dialog.OkButton.Click();
            afterOk = dialog.GetModalResult();
            // None after the click means OK was refused and the loop is still running; Cancel then
            // ends it so ShowModal returns.
            if (afterOk == ui::ModalResult::None) {
                EXPECT_EQ(dialog.ActiveControl(), &edit) << "the focus is on the edit named";
                dialog.CancelButton.Click();
            }
        };
        dialog.ShowModal();
        if (c.message) {
            EXPECT_EQ(afterOk, ui::ModalResult::None) << "OK is refused";
            ASSERT_EQ(backend.Messages().size(), 1u);
            EXPECT_EQ(backend.Messages()[0].text, c.message);
        } else {
            EXPECT_EQ(afterOk, ui::ModalResult::Ok);
            EXPECT_TRUE(backend.Messages().empty());
        }
    }
}

// As the shooting settings show a stored number clamped, showing puts the position in use (the
// one the start reported) in place of a stored text that is no number, and stores it.
TEST_F(FormParamsEosUtilityTest, AStoredPositionThatIsNoNumberShowsThePositionInUse) {
    // Building leaves the stored text in the edit. Showing replaces it with 200, the position the
    // start reported, so OK's check passes and stores "200".
    Store("ShutterButtonXEdit", "abc-9200");
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(backend, fakes.Get(), settings);
    EXPECT_EQ(dialog.ShutterButtonXEdit.Text(), "abc-9200") << "building writes nothing";
    EXPECT_EQ(registry.writes, 0);
    backend.onModal = [&](ui::Form&) {
        EXPECT_EQ(dialog.ShutterButtonXEdit.Text(), "200");
        dialog.OkButton.Click();
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok) << "so OK passes";
    EXPECT_EQ(Stored("ShutterButtonXEdit"), "200");
}

TEST_F(FormParamsEosUtilityTest, ShowButtonsPointAtTheirWindowAfterATenthOfASecond) {
    ProgramSettings settings = LoadSettings();
    TParamsFormEosUtility dialog(backend, fakes.Get(), settings);
    std::vector<std::pair<ShownWindow, uint32_t>> shown;
    // Each report records the fake clock's tick. The expected 100, 200, 300 show that each click
    // reports 100 ticks after the one before.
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
    TParamsFormEosUtility dialog(backend, fakes.Get(), settings);
    EXPECT_EQ(dialog.ClientSize(), (ui::Size{330, 342}));
    EXPECT_EQ(dialog.DefaultButton(), &dialog.OkButton);
    EXPECT_EQ(static_cast<ui::Form&>(dialog).CancelButton(), &dialog.CancelButton);
    // Cancel's right edge plus OK's left edge equals the client width when both keep the same side
    // margin; the one of slack allows for rounding.
    EXPECT_NEAR(dialog.CancelButton.Bounds().Right() + dialog.OkButton.Left(), 330, 1) << "OK and Cancel centred";
    EXPECT_LT(dialog.OkButton.Bounds().Right(), dialog.CancelButton.Left());
    for (const ui::Control* group : dialog.Children()) {
        EXPECT_LE(group->Bounds().Bottom(), 342) << group->Name();
        for (const ui::Control* inner : group->Children()) {
            EXPECT_LE(inner->Bounds().Right(), group->Width()) << inner->Name();
            if (inner->Kind() == ui::ControlKind::Edit) {
                // No edit inside a group takes the focus through Tab.
                EXPECT_FALSE(static_cast<const ui::Edit*>(inner)->TabStop()) << inner->Name();
            }
        }
    }
    for (const ui::Label* label :
         {&dialog.ShutterButtonLabel, &dialog.LiveWindowPositionLabel, &dialog.MovieRecordButtonLabel}) {
        // All three row labels end 4 to the left of the column shared by the X edits.
        EXPECT_EQ(label->Bounds().Right(), dialog.ShutterButtonXEdit.Left() - 4) << label->Name();
        EXPECT_GE(label->Left(), 0) << label->Name();
    }
    EXPECT_LT(dialog.ShutterButtonYEdit.Bounds().Right(), dialog.ShowShutterButton.Left());
}

}  // namespace
}  // namespace kv
