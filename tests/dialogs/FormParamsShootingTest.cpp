/*
 * Drives the shooting-settings dialog without a real screen, against a memory registry and fake
 * clock, shell and locale. It checks how stored texts load into the settings, how typing updates
 * the dialog's working copy, and what OK, Enter, Cancel, Esc and the close box store or discard.
 * Every test stores registry values first, then calls LoadSettings, then builds the dialog over
 * those settings, because the dialog reads its starting state from the loaded settings. Modal runs
 * are driven by backend.onModal, which runs while ShowModal is open. A second fixture gives the
 * dialog a camera-folder finder over a fake picture source that the test fills, and advances the
 * backend's time to drive it.
 */
#include "dialogs/FormParamsShooting.h"

#include "tests/support/fakes/FakeServices.h"
#include "tests/support/fakes/MemoryRegistry.h"
#include "settings/QV_Registry.h"
#include "tests/support/HeadlessProgramTest.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <optional>
#include <utility>

namespace kv {
namespace {

using platform::RegistryValue;

// Registry key for every value the dialog stores; each value is named "ParamsFormShooting." plus
// the control's name, and Store and Stored build the same names.
constexpr char Key[] = "\\Software\\Quorvick\\Kestrelview\\";
// The first-start root path: the fake shell's My Pictures folder, as the fixture sets it, with the
// program's subfolder appended.
constexpr char Pictures[] = "C:\\Users\\me\\Pictures\\Kestrelview";

// The setting an edit of the dialog shows, found by the value name it is stored under.
SettingId SettingIdOf(const ui::Edit& edit) {
    // Scans the whole settings table and returns the first row whose stored name is the dialog
    // prefix plus the edit's name. An edit with no matching row throws, so a case naming such an
    // edit fails loudly instead of being checked against some other row.
    for (const SettingRow& row : SettingsTable())
        if (row.name == "ParamsFormShooting." + edit.Name()) return row.id;
    throw std::logic_error("no setting for " + edit.Name());
}

// Fixture for the dialog tests; the backend, registry, fakes, store and LoadSettings used below
// come from the headless program base. The constructor fixes the clock and the Pictures folder
// before any test loads settings, because the sample file name and the first-start root path are
// derived from them.
class FormParamsShootingTest : public test::HeadlessProgramTest {
protected:
    FormParamsShootingTest() {
        // A fixed time, so every sample caption below has the same day folder.
        fakes.clock.SetNow({2010, 5, 17, 9, 30, 0, 0, 0});
        // My Pictures is the only folder the fake shell knows, and the first-start root path is
        // built from it.
        fakes.shell.folders = {{platform::CsidlMyPictures, "C:\\Users\\me\\Pictures"}};
    }

    // Writes a string value the way a previous run would have left it; this must happen before
    // LoadSettings, which reads the registry once.
    void Store(const std::string& edit, const std::string& text) {
        registry.Set(Key, "ParamsFormShooting." + edit, RegistryValue::String(text));
    }
    // Reads back what the dialog wrote. nullopt means the value was never written, which the tests
    // use to show that unchanged edits and discarded changes leave the registry alone.
    std::optional<std::string> Stored(const std::string& edit) const {
        const auto value = registry.Get(Key, "ParamsFormShooting." + edit);
        return value ? std::optional(value->text) : std::nullopt;
    }
};

// With an empty registry every shooting field takes its first-start value and the check box
// mirrors the true default. Showing these defaults persists none of them: there are no writes, and
// the key itself is never created.
TEST_F(FormParamsShootingTest, FirstStartGivesTheDefaultsAndWritesNothing) {
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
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
    expected.MinFreeDiskSpace = 1024;
    expected.CameraPictureWait = 10;
    EXPECT_EQ(settings.Shooting(), expected);
    EXPECT_TRUE(dialog.StayArmedAfterReconnectCheckBox.Checked());
    // The sample caption is the root path, the day folder, the prefix, the fixed number 1234 and
    // .jpg; with the defaults this gives the Pictures path, then the day folder, then
    // img_1234.jpg.
    EXPECT_EQ(dialog.SamplePictureFilenameLabel.Caption(), std::string(Pictures) + "\\2010_05_17\\img_1234.jpg");
    EXPECT_EQ(registry.writes, 0);
    EXPECT_FALSE(registry.KeyExists(Key));
}

// Stored texts go into the edits unchanged while the record gets clamped values. The first
// ShowModal rewrites the edits to their record values, and OK then writes only the texts that
// changed.
TEST_F(FormParamsShootingTest, LoadingStoredTextsWritesNothingAndClampsOnlyTheRecord) {
    Store("TriggerButtonPressDownTimeEdit", "6000");
    Store("MaxExposuresPerRunMaskEdit", "abc");
    Store("LivePictureRootPathEdit", "D:\\Pics");
    Store("LivePictureFilenamePrefixEdit", "");
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
    EXPECT_EQ(registry.writes, 0) << "loading never writes back";
    // 6000 is above the press-time bound of 5000 that the bounds test shows, so the record holds
    // 5000.
    EXPECT_EQ(settings.Shooting().TriggerButtonPressDownTime, 5000);
    EXPECT_EQ(dialog.TriggerButtonPressDownTimeEdit.Text(), "6000") << "the edit keeps the stored text";
    // "abc" gives no number, which is taken as 0 and then raised to the lower bound 1.
    EXPECT_EQ(settings.Shooting().MaxExposuresPerRun, 1) << "no number on a first parse: 0, clamped";
    // An empty stored prefix is used as it is, so nothing stands before 1234 in the sample.
    EXPECT_EQ(dialog.SamplePictureFilenameLabel.Caption(), "D:\\Pics\\2010_05_17\\1234.jpg") << "empty prefix";

    // This runs inside ShowModal. By then the edits show the normalised record values: 6000 has
    // become 5000 and abc has become 1.
    backend.onModal = [&](ui::Form&) {
        EXPECT_EQ(dialog.TriggerButtonPressDownTimeEdit.Text(), "5000");
        EXPECT_EQ(dialog.MaxExposuresPerRunMaskEdit.Text(), "1");
        dialog.OkButton.Click();
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(Stored("TriggerButtonPressDownTimeEdit"), "5000") << "showing normalises the edits and stores them";
    EXPECT_EQ(Stored("MaxExposuresPerRunMaskEdit"), "1");
    // A value that was never stored and never changed stays absent after OK.
    EXPECT_EQ(Stored("AfterMovieIdlePauseMaskEdit"), std::nullopt) << "an unchanged edit is not written";
}

// A DWord stands where a string is expected. That value falls back to its first-start 999, and the
// values read after it still load.
TEST_F(FormParamsShootingTest, AStoredValueOfTheWrongTypeShowsItsDefaultAndTheRestStillLoads) {
    registry.Set(Key, "ParamsFormShooting.MaxExposuresPerRunMaskEdit", RegistryValue::DWord(5));
    Store("BackgroundStabilityPeriodMaskEdit", "8000");
    ProgramSettings settings = LoadSettings();
    // Remembers any writes LoadSettings made, so the check below counts only what building the
    // dialog writes.
    const int writesOfTheLoad = registry.writes;
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
    // A report of the wrong type belongs to the program start, so building the dialog shows no
    // message.
    EXPECT_TRUE(backend.Messages().empty()) << "the program start reports it, not the dialog";
    EXPECT_EQ(dialog.MaxExposuresPerRunMaskEdit.Text(), "999") << "the first-start text";
    EXPECT_EQ(settings.Shooting().MaxExposuresPerRun, 999);
    EXPECT_EQ(dialog.BackgroundStabilityPeriodMaskEdit.Text(), "8000") << "the values after it still load";
    EXPECT_EQ(settings.Shooting().BackgroundStabilityPeriod, 8000);
    EXPECT_EQ(settings.Shooting().TriggerButtonPressDownTime, 100);
    // Loading has finished, so the settings store is no longer in its reading state when the
    // dialog is built.
    EXPECT_FALSE(store.Reading());
    EXPECT_EQ(registry.writes, writesOfTheLoad) << "building the dialog writes nothing";
}

// Typing into an edit updates the dialog's working copy at once. The record takes the value
// clamped to that field's own bounds, while the edit and the copy's text keep exactly what was
// typed, ready to be stored.
TEST_F(FormParamsShootingTest, EveryFieldIsClampedToItsOwnBounds) {
    // Pointer-to-member fields let one table drive any edit of the dialog together with the record
    // field it fills.
    struct Case {
        ui::Edit TParamsFormShooting::*edit;
        const char* typed;
        int32_t ShootingParams::*field;
        int32_t expected;
    };
    // The cases show the parsing rules. Surrounding spaces are ignored, so " 5000 " gives 5000. A
    // 0x prefix reads hex, so 0x2710 gives 10000. INT32_MAX clamps to 3600000. "-$10" ends at 0,
    // the lower bound of that field.
    const Case cases[] = {
        {&TParamsFormShooting::MaxExposuresPerRunMaskEdit, "0", &ShootingParams::MaxExposuresPerRun, 1},
        {&TParamsFormShooting::MaxExposuresPerRunMaskEdit, "1000", &ShootingParams::MaxExposuresPerRun, 999},
        {&TParamsFormShooting::MaxExposuresPerRunMaskEdit, "999", &ShootingParams::MaxExposuresPerRun, 999},
        {&TParamsFormShooting::TriggerButtonPressDownTimeEdit, "6000", &ShootingParams::TriggerButtonPressDownTime, 5000},
        {&TParamsFormShooting::TriggerButtonPressDownTimeEdit, "-1", &ShootingParams::TriggerButtonPressDownTime, 1},
        {&TParamsFormShooting::TriggerButtonPressDownTimeEdit, "0", &ShootingParams::TriggerButtonPressDownTime, 1},
        {&TParamsFormShooting::BeforeTriggerIdlePauseMaskEdit, "5001", &ShootingParams::BeforeTriggerIdlePause, 5000},
        {&TParamsFormShooting::AfterTriggerIdlePauseEdit, " 5000 ", &ShootingParams::AfterTriggerIdlePause, 5000},
        {&TParamsFormShooting::AfterTriggerIdlePauseEdit, "-$10", &ShootingParams::AfterTriggerIdlePause, 0},
        {&TParamsFormShooting::StopMovieIdlePauseMaskEdit, "-5", &ShootingParams::StopMovieIdlePause, 0},
        {&TParamsFormShooting::StopMovieIdlePauseMaskEdit, "2147483647", &ShootingParams::StopMovieIdlePause, 3600000},
        {&TParamsFormShooting::AfterMovieIdlePauseMaskEdit, "3600001", &ShootingParams::AfterMovieIdlePause, 3600000},
        {&TParamsFormShooting::AfterMovieIdlePauseMaskEdit, "999999", &ShootingParams::AfterMovieIdlePause, 999999},
        {&TParamsFormShooting::BackgroundStabilityPeriodMaskEdit, "500", &ShootingParams::BackgroundStabilityPeriod, 1000},
        {&TParamsFormShooting::BackgroundStabilityPeriodMaskEdit, "0x2710", &ShootingParams::BackgroundStabilityPeriod, 10000},
        {&TParamsFormShooting::BackgroundStabilityPeriodMaskEdit, "7200000", &ShootingParams::BackgroundStabilityPeriod, 3600000},
    };
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
    for (const Case& c : cases) {
        // Picks this case's edit from the dialog through the pointer to member.
        ui::Edit& edit = dialog.*(c.edit);
        edit.SetText(c.typed);
        EXPECT_EQ(dialog.Edited().Records().shooting.*(c.field), c.expected) << edit.Name() << " = \"" << c.typed << '"';
        EXPECT_EQ(edit.Text(), c.typed) << "the edit shows what was typed";
        // Finds the setting row through the edit's stored name, so the text is checked under the
        // same id that OK would store.
        EXPECT_EQ(dialog.Edited().Text(SettingRowOf(SettingIdOf(edit)).id), c.typed) << "and the copy holds it to store";
    }
    EXPECT_EQ(registry.writes, 0) << "nothing is stored before OK";
}

// Moving the focus away rewrites an edit whose text parses within bounds to its plain number, in
// both the edit and the copy's text. Text that is out of bounds or holds no number is left as
// typed, for OK to refuse.
TEST_F(FormParamsShootingTest, FocusMovingOnNormalisesAcceptableNumbersAndLeavesOthersForOk) {
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
    const SettingValues& edited = dialog.Edited();
    dialog.TriggerButtonPressDownTimeEdit.SetFocus();
    // " 0x20 " is hex 32 with spaces around it. The record takes 32 at once, but the copy's text
    // still holds what was typed until the focus leaves.
    dialog.TriggerButtonPressDownTimeEdit.SetText(" 0x20 ");
    EXPECT_EQ(edited.Records().shooting.TriggerButtonPressDownTime, 32);
    EXPECT_EQ(edited.Text(SettingId::TriggerButtonPressDownTime), " 0x20 ");

    // Leaving the edit normalises it, so both the edit and the copy's text become "32".
    dialog.BackgroundStabilityPeriodMaskEdit.SetFocus();
    EXPECT_EQ(dialog.TriggerButtonPressDownTimeEdit.Text(), "32");
    EXPECT_EQ(edited.Text(SettingId::TriggerButtonPressDownTime), "32");

    // Out of bounds or no number: the copy's record holds the clamped or previous value, the
    // edit and the copy's text what was typed, until OK names it.
    dialog.BackgroundStabilityPeriodMaskEdit.SetText("");
    // Leaving the emptied stability edit: it holds no number, so its record keeps the previous
    // 5000 and its text stays empty.
    dialog.TriggerButtonPressDownTimeEdit.SetFocus();
    dialog.TriggerButtonPressDownTimeEdit.SetText("6000");
    // Leaving the edit with 6000: the record is clamped to 5000, but the edit keeps 6000 so that
    // OK can name it.
    dialog.LivePictureFilenamePrefixEdit.SetFocus();
    EXPECT_EQ(edited.Records().shooting.BackgroundStabilityPeriod, 5000);
    EXPECT_EQ(dialog.BackgroundStabilityPeriodMaskEdit.Text(), "");
    EXPECT_EQ(edited.Text(SettingId::BackgroundStabilityPeriod), "");
    EXPECT_EQ(edited.Records().shooting.TriggerButtonPressDownTime, 5000);
    EXPECT_EQ(dialog.TriggerButtonPressDownTimeEdit.Text(), "6000");
    EXPECT_EQ(edited.Text(SettingId::TriggerButtonPressDownTime), "6000");
    EXPECT_EQ(registry.writes, 0);
}

// OK names the first edit, top to bottom, whose text makes no sense, keeps the dialog open and
// the focus on that edit; the bounds themselves pass.
TEST_F(FormParamsShootingTest, OkRefusesANumberOutOfBoundsWithAMessageInTheUsersLanguage) {
    // A null message marks a case in which OK must end the dialog; the English and German texts
    // are compared exactly.
    struct Case {
        ui::Edit TParamsFormShooting::*edit;
        const char* typed;
        const char* english;  // the message, or nothing when OK ends the dialog
        const char* german;
    };
    // Both bounds are inclusive: the press time accepts 1 and 5000, and the stability period
    // accepts 1000 and 3600000. "1 000" with a space inside and the empty text are not whole
    // numbers at all. Each refused case ends with Esc, which puts the edit back, so a bad text
    // never carries into the next case.
    const Case cases[] = {
        {&TParamsFormShooting::TriggerButtonPressDownTimeEdit, "0",
         "\"Trigger button down time [ms]\" needs a number from 1 to 5000.",
         "\"Auslöser so lange \"drücken\" [ms]\" braucht eine Zahl von 1 bis 5000."},
        {&TParamsFormShooting::TriggerButtonPressDownTimeEdit, "1", nullptr, nullptr},
        {&TParamsFormShooting::TriggerButtonPressDownTimeEdit, "5001",
         "\"Trigger button down time [ms]\" needs a number from 1 to 5000.",
         "\"Auslöser so lange \"drücken\" [ms]\" braucht eine Zahl von 1 bis 5000."},
        {&TParamsFormShooting::BackgroundStabilityPeriodMaskEdit, "3600000", nullptr, nullptr},
        {&TParamsFormShooting::BackgroundStabilityPeriodMaskEdit, "3600001",
         "\"Background stability period [ms]\" needs a number from 1000 to 3600000.",
         "\"Hintergrund als \"stabil\" bewerten nach [ms]\" braucht eine Zahl von 1000 bis 3600000."},
        {&TParamsFormShooting::BackgroundStabilityPeriodMaskEdit, "999",
         "\"Background stability period [ms]\" needs a number from 1000 to 3600000.",
         "\"Hintergrund als \"stabil\" bewerten nach [ms]\" braucht eine Zahl von 1000 bis 3600000."},
        {&TParamsFormShooting::StopMovieIdlePauseMaskEdit, "0", nullptr, nullptr},
        {&TParamsFormShooting::StopMovieIdlePauseMaskEdit, "86400000",
         "\"Stop recording if no motion for [ms]\" needs a number from 0 to 3600000.",
         "\"Aufnahme anhalten, wenn so lange keine Bewegung [ms]\" braucht eine Zahl von 0 bis 3600000."},
        {&TParamsFormShooting::AfterMovieIdlePauseMaskEdit, "-1",
         "\"Ignore motion after recording [ms]\" needs a number from 0 to 3600000.",
         "\"Bewegung nach Aufnahme ignorieren [ms]\" braucht eine Zahl von 0 bis 3600000."},
        {&TParamsFormShooting::AfterTriggerIdlePauseEdit, "1 000",
         "\"Ignore motion after a shot [ms]\" needs a whole number.",
         "\"Weitere Bewegung nach Aufnahme ignorieren [ms]\" braucht eine ganze Zahl."},
        {&TParamsFormShooting::BeforeTriggerIdlePauseMaskEdit, "",
         "\"Pause before pressing trigger button [ms]\" needs a whole number.",
         "\"Pause vor \"Drücken\" des Auslösers [ms]\" braucht eine ganze Zahl."},
        {&TParamsFormShooting::MaxExposuresPerRunMaskEdit, "0",
         "\"Max camera shots per run\" needs a number from 1 to 999.",
         "\"Maximale Anzahl von automatischen Aufnahmen\" braucht eine Zahl von 1 bis 999."},
    };
    // 0x0409 selects the English expectations and any other id the German ones, as chosen below.
    // Each language gets freshly loaded settings and a new dialog.
    for (const uint16_t lang : {uint16_t{0x0409}, uint16_t{0x0407}}) {
        fakes.locale.langId = lang;
        ProgramSettings settings = LoadSettings();
        TParamsFormShooting dialog(backend, fakes.Get(), settings);
        for (const Case& c : cases) {
            ui::Edit& edit = dialog.*(c.edit);
            SCOPED_TRACE(edit.Name() + " = \"" + c.typed + "\", language " + std::to_string(lang));
            // Clears the previous case's messages, so the count below covers only this OK.
            backend.ClearMessages();
            std::optional<ui::ModalResult> afterOk;
            backend.onModal = [&](ui::Form&) {
                // The text is typed inside the modal run, because ShowModal rewrites the edits
                // from the record when it opens.
                edit.SetText(c.typed);
                // Focusing OK first makes the edit lose focus before the click, as it would when a
                // user clicks, so its focus-out handling has already run when OK checks it.
                dialog.OkButton.SetFocus();
                dialog.OkButton.Click();
                // None means OK was refused and the dialog is still open.
                afterOk = dialog.GetModalResult();
                if (afterOk == ui::ModalResult::None) {
                    EXPECT_EQ(dialog.ActiveControl(), &edit) << "the focus is on the edit named";
                    EXPECT_EQ(edit.Text(), c.typed) << "what was typed stays to be corrected";
                    // Esc ends the refused run and discards the bad text.
                    dialog.PressEscape();
                }
            };
            dialog.ShowModal();
            const char* message = lang == 0x0409 ? c.english : c.german;
            if (message) {
                EXPECT_EQ(afterOk, ui::ModalResult::None) << "OK is refused";
                ASSERT_EQ(backend.Messages().size(), 1u);
                EXPECT_EQ(backend.Messages()[0].text, message);
            } else {
                EXPECT_EQ(afterOk, ui::ModalResult::Ok);
                EXPECT_TRUE(backend.Messages().empty());
                // A bound that passes is written with exactly the text that was typed.
                EXPECT_EQ(Stored(edit.Name()), c.typed) << "kept";
            }
        }
    }
}

// However the dialog ends without OK, every edit, the record and the store are as they were
// when it was shown, and nothing was written; OK keeps what was typed.
TEST_F(FormParamsShootingTest, CancelEscAndTheCloseBoxDiscardTheChangesAndOkKeepsThem) {
    // Stored values that differ from the defaults show whether each ending restores the values
    // that were loaded or falls back to the defaults.
    Store("AfterTriggerIdlePauseEdit", "1234");
    Store("LivePictureFilenamePrefixEdit", "bird_");
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
    // Snapshot of the settings in use, compared after each ending.
    const ShootingParams before = settings.Shooting();
    // Changes the copy, including an unparseable "abc" and a new root and prefix that show up in
    // the sample at once, while the settings in use stay as they were.
    const auto typeChanges = [&] {
        dialog.AfterTriggerIdlePauseEdit.SetText("4321");
        dialog.StopMovieIdlePauseMaskEdit.SetText("abc");
        dialog.LivePictureFilenamePrefixEdit.SetText("owl_");
        dialog.LivePictureRootPathEdit.SetText("E:\\Eulen");
        EXPECT_EQ(dialog.Edited().Records().shooting.AfterTriggerIdlePause, 4321) << "taken into the copy at once";
        EXPECT_EQ(dialog.SamplePictureFilenameLabel.Caption(), "E:\\Eulen\\2010_05_17\\owl_1234.jpg");
        EXPECT_EQ(settings.Shooting(), before) << "the settings in use stay as they are while open";
    };
    // The three ways to end without OK; each must return Cancel and put everything back.
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Cancel", [&] { dialog.CancelButton.Click(); }},
        {"Esc", [&] { dialog.PressEscape(); }},
        {"close box", [&] { dialog.Close(); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.first);
        const std::function<void()>& end = ending.second;  // clang before 16 captures no structured binding
        backend.onModal = [&](ui::Form&) {
            typeChanges();
            end();
        };
        EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Cancel);
        EXPECT_EQ(settings.Shooting(), before);
        EXPECT_EQ(registry.writes, 0) << "nothing to put back";
        EXPECT_EQ(dialog.AfterTriggerIdlePauseEdit.Text(), "1234");
        // The "abc" that was typed is replaced by the loaded 3000; it is not kept.
        EXPECT_EQ(dialog.StopMovieIdlePauseMaskEdit.Text(), "3000");
        EXPECT_EQ(Stored("AfterTriggerIdlePauseEdit"), "1234");
        EXPECT_EQ(Stored("LivePictureFilenamePrefixEdit"), "bird_");
        // The root path was edited, but the edit was discarded, so it is still absent from the
        // registry.
        EXPECT_EQ(Stored("LivePictureRootPathEdit"), std::nullopt) << "the first-start folder, never written";
        EXPECT_EQ(dialog.SamplePictureFilenameLabel.Caption(), std::string(Pictures) + "\\2010_05_17\\bird_1234.jpg");
    }

    // Enter presses the default button, which the layout test shows is OK.
    backend.onModal = [&](ui::Form&) {
        dialog.AfterTriggerIdlePauseEdit.SetText("4321");
        dialog.LivePictureFilenamePrefixEdit.SetText("owl_");
        dialog.PressEnter();
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(settings.Shooting().AfterTriggerIdlePause, 4321);
    EXPECT_EQ(settings.Shooting().LivePictureFilenamePrefix, "owl_");
    EXPECT_EQ(Stored("AfterTriggerIdlePauseEdit"), "4321");
    EXPECT_EQ(Stored("LivePictureFilenamePrefixEdit"), "owl_");

    // A Cancel after a successful OK leaves the earlier OK's stored values in place.
    backend.onModal = [&](ui::Form&) { dialog.CancelButton.Click(); };
    dialog.ShowModal();
    EXPECT_EQ(Stored("AfterTriggerIdlePauseEdit"), "4321") << "a later Cancel discards only its own changes";
    // The form reports the dialog's CancelButton as its cancel button.
    EXPECT_EQ(static_cast<ui::Form&>(dialog).CancelButton(), &dialog.CancelButton);
    EXPECT_EQ(dialog.CancelButton.Caption(), "Cancel");
}

// Path and prefix are kept exactly as typed. A trailing backslash and a leading space reach the
// record, the sample caption and the registry unchanged.
TEST_F(FormParamsShootingTest, TextEditsAreTakenUntrimmedIntoTheRecordAndTheSample) {
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
    backend.onModal = [&](ui::Form&) {
        dialog.LivePictureRootPathEdit.SetText("D:\\Pics\\");
        dialog.LivePictureFilenamePrefixEdit.SetText(" bird_");
        EXPECT_EQ(dialog.SamplePictureFilenameLabel.Caption(), "D:\\Pics\\\\2010_05_17\\ bird_1234.jpg")
            << "a trailing backslash shows doubled, as the saved files would be named";
        dialog.OkButton.Click();
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(settings.Shooting().LivePictureRootPath, "D:\\Pics\\");
    EXPECT_EQ(settings.Shooting().LivePictureFilenamePrefix, " bird_");
    EXPECT_EQ(Stored("LivePictureRootPathEdit"), "D:\\Pics\\");
    EXPECT_EQ(Stored("LivePictureFilenamePrefixEdit"), " bird_");
}

// An empty browse result leaves the root path as it was. A chosen folder goes into the edit and
// the copy, but reaches the settings in use only on OK.
TEST_F(FormParamsShootingTest, BrowsingTakesAChosenFolderAndACancelChangesNothing) {
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
    fakes.shell.browseResult = "";
    dialog.LivePictureRootPathBrowseButton.Click();
    EXPECT_EQ(dialog.Edited().Records().shooting.LivePictureRootPath, Pictures);
    EXPECT_EQ(dialog.LivePictureRootPathEdit.Text(), Pictures);

    fakes.shell.browseResult = "E:\\Vögel";
    dialog.LivePictureRootPathBrowseButton.Click();
    EXPECT_EQ(dialog.LivePictureRootPathEdit.Text(), "E:\\Vögel");
    EXPECT_EQ(dialog.Edited().Records().shooting.LivePictureRootPath, "E:\\Vögel");
    EXPECT_EQ(settings.Shooting().LivePictureRootPath, Pictures) << "taken on OK";
    EXPECT_EQ(registry.writes, 0);
    // Both clicks, the empty result included, open the browser at the desktop with the same
    // prompt.
    const platform::FakeShell::BrowseCall call{platform::CsidlDesktop, "Wähle unstruktierten Ordner mit Roh-Fotos"};
    EXPECT_EQ(fakes.shell.browseCalls, std::vector<platform::FakeShell::BrowseCall>(2, call));
}

// Each click toggles the copy's flag at once. Three clicks from a stored "0" end on, and OK stores
// that as "1".
TEST_F(FormParamsShootingTest, TheStayArmedCheckBoxShowsItsSettingTakesEachClickAndOkStoresIt) {
    Store("StayArmedAfterReconnectCheckBox", "0");
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
    EXPECT_FALSE(dialog.StayArmedAfterReconnectCheckBox.Checked());
    backend.onModal = [&](ui::Form&) {
        dialog.StayArmedAfterReconnectCheckBox.Click();
        EXPECT_TRUE(dialog.Edited().Records().shooting.StayArmedAfterReconnect);
        dialog.StayArmedAfterReconnectCheckBox.Click();
        EXPECT_FALSE(dialog.Edited().Records().shooting.StayArmedAfterReconnect);
        dialog.StayArmedAfterReconnectCheckBox.Click();
        EXPECT_EQ(registry.writes, 0);
        dialog.OkButton.Click();
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_TRUE(settings.Shooting().StayArmedAfterReconnect);
    EXPECT_EQ(Stored("StayArmedAfterReconnectCheckBox"), "1");
}

// Any id but 0x0409 counts as German here, so 0x0807 must also give the German texts. Hints are
// attached to the controls, but the dialog does not show them.
TEST_F(FormParamsShootingTest, TextsFollowTheLanguageWithHintsAttachedButNotShown) {
    for (uint16_t lang : {uint16_t{0x0409}, uint16_t{0x0807}}) {
        fakes.locale.langId = lang;
        ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
        const bool german = lang != 0x0409;
        EXPECT_EQ(dialog.Caption(), german ? "Aufnahme-Einstellungen" : "Shooting settings");
        EXPECT_EQ(dialog.ShootingGroupBox.Caption(), german ? "Aufnahme-Ablauf " : " Shooting sequence ");
        EXPECT_EQ(dialog.StayArmedAfterReconnectCheckBox.Caption(),
                  german ? "Nach Wiederverbindung scharf bleiben" : "Stay armed after reconnecting");
        EXPECT_EQ(dialog.LivePictureFilenamePrefixLabel.Caption(),
                  german ? "Prefix für Bild-Dateinamen: " : "Image file name prefix: ");
        // Only the first 12 characters of the hint are compared.
        EXPECT_EQ(dialog.TriggerButtonPressDownTimeLabel.Hint().substr(0, 12), german ? "Setzen Sie d" : "Set camera t");
        EXPECT_FALSE(dialog.AfterMovieIdlePauseMaskEdit.Hint().empty());
        EXPECT_FALSE(dialog.ShowHint());
        EXPECT_EQ(dialog.OkButton.Caption(), "OK");
        EXPECT_EQ(dialog.LivePictureRootPathBrowseButton.Caption(), ". . .");
    }
}

TEST_F(FormParamsShootingTest, LayoutKeepsLabelsRightAlignedInOneColumnInsideTheDialog) {
    // German is checked because its longer texts are the harder case for the fixed client size.
    fakes.locale.langId = 0x0407;  // the longer texts
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
    EXPECT_EQ(dialog.ClientSize(), (ui::Size{538, 851}));
    EXPECT_EQ(dialog.DefaultButton(), &dialog.OkButton);
    const ui::Label* labels[] = {&dialog.MaxExposuresPerRunLabel,  &dialog.BackgroundStabilityPeriodLabel,
                                 &dialog.BeforeTriggerIdlePauseLabel, &dialog.TriggerButtonPressDownTimeLabel,
                                 &dialog.AfterTriggerIdleLabel,    &dialog.LivePictureFilenamePrefixLabel,
                                 &dialog.StopMovieIdlePauseLabel,  &dialog.AfterMovieIdlePauseLabel,
                                 &dialog.MinFreeDiskSpaceLabel,    &dialog.FramesBeforeShotLabel,
                                 &dialog.FramesAfterShotLabel,     &dialog.CameraPictureWaitLabel};
    for (const ui::Label* label : labels) {
        // Every label shares the first label's right edge, so they all end in one column.
        EXPECT_EQ(label->Bounds().Right(), labels[0]->Bounds().Right()) << label->Name();
        EXPECT_GT(label->Left(), 0) << label->Name();
    }
    // Taken in order, each child must start below the previous child's bottom and lie inside the
    // client area. The Cancel button is the one exception: it sits beside OK on the same row.
    int32_t previousBottom = 0;
    for (const ui::Control* child : dialog.Children()) {
        if (child == &dialog.CancelButton) {
            EXPECT_EQ(child->Top(), dialog.OkButton.Top()) << "beside OK";
            EXPECT_GT(child->Left(), dialog.OkButton.Bounds().Right());
            EXPECT_LE(child->Bounds().Right(), 538);
            continue;
        }
        EXPECT_LE(child->Bounds().Bottom(), 851) << child->Name();
        EXPECT_LE(child->Bounds().Right(), 538) << child->Name();
        EXPECT_GT(child->Top(), previousBottom) << child->Name() << " lies below the one before";
        previousBottom = child->Bounds().Bottom();
        // A child's own controls must end within that child's height.
        for (const ui::Control* inner : child->Children())
            EXPECT_LE(inner->Bounds().Bottom(), child->Height()) << inner->Name();
    }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A folder the test fills as the camera would; it knows its old pictures once started.
struct FinderFolder {
    // Set by the test to say the source already knows the pictures that were there; the finder
    // waits for this before it presses.
    bool started = false;
    // Pictures that the fake press makes arrive; each TakeNewPictures empties this list.
    std::vector<std::string> arriving;
    // The path the finder asked to watch, kept so the test can check it.
    std::string watched;
};

// Picture source over a FinderFolder. It hands over the arriving pictures and clears them, never
// reports a problem, and reports started exactly when the folder says so.
class FinderWatch : public CameraPictureSource {
public:
    explicit FinderWatch(FinderFolder& folder) : folder_(folder) {}
    // Returns the queued paths and leaves the queue empty, so each picture is seen only once.
    std::vector<std::string> TakeNewPictures() override { return std::exchange(folder_.arriving, {}); }
    std::string Problem() const override { return {}; }
    bool Started() const override { return folder_.started; }

private:
    FinderFolder& folder_;
};

// Gives the dialog a finder whose factory records the folder to watch and returns a FinderWatch on
// the fixture's folder; each test supplies its own press action.
class CameraFolderFinderTest : public FormParamsShootingTest {
protected:
    void UseFinder(TParamsFormShooting& dialog, std::function<bool()> press) {
        // The arguments are the watch factory, the press action, and the folder watched when no
        // folder is entered.
        dialog.UseCameraFolderFinding({[this](const std::string& path) {
                                           folder.watched = path;
                                           return std::make_unique<FinderWatch>(folder);
                                       },
                                       std::move(press), "C:\\Users\\me\\Pictures"});
    }
    FinderFolder folder;
    // Counts the presses made by the press action each test supplies.
    int presses = 0;
};

// Clicking starts a watch below the Pictures folder. Time passes without a press until the folder
// is started; then comes exactly one press, a picture arrives, and the folder above the day folder
// becomes the camera folder.
TEST_F(CameraFolderFinderTest, PressesOnceTheOldPicturesAreKnownAndTakesTheFolderAboveTheDay) {
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
    UseFinder(dialog, [this] {
        ++presses;
        folder.arriving.push_back("C:\\Users\\me\\Pictures\\EOS\\2010_05_17\\IMG_0001.JPG");
        return true;
    });
    dialog.CameraPicturesFindButton.Click();
    EXPECT_EQ(folder.watched, "C:\\Users\\me\\Pictures") << "below the Pictures folder when none is entered";
    // 500 ms go by with the folder not started, so there is no press yet.
    backend.AdvanceTime(500);
    EXPECT_EQ(presses, 0) << "not before the pictures already there are known";
    folder.started = true;
    backend.AdvanceTime(600);
    EXPECT_EQ(presses, 1);
    // The arrived path ends in a day folder and a file name; the part above both is taken as the
    // camera folder.
    EXPECT_EQ(dialog.CameraPicturesFolderEdit.Text(), "C:\\Users\\me\\Pictures\\EOS");
    EXPECT_EQ(dialog.CameraFolderFinderLabel.Caption(),
              "Found: the picture 2010_05_17\\IMG_0001.JPG arrived.");
    // Further time brings no second press.
    backend.AdvanceTime(1000);
    EXPECT_EQ(presses, 1) << "once";
}

// A press that fails is reported at once. A press that succeeds with no picture arriving is
// reported after the 30 s wait, and the folder that was entered is kept.
TEST_F(CameraFolderFinderTest, SaysWhyWhenItCannotPressOrNoPictureComes) {
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
    folder.started = true;
    // The press reports failure.
    UseFinder(dialog, [] { return false; });
    dialog.CameraPicturesFindButton.Click();
    EXPECT_EQ(dialog.CameraFolderFinderLabel.Caption(), "The shutter could not be pressed: connect EOS Utility first.");

    // A second UseFinder call gives the next click a press that succeeds.
    UseFinder(dialog, [] { return true; });
    dialog.CameraPicturesFolderEdit.SetText("D:\\Camera");
    dialog.CameraPicturesFindButton.Click();
    EXPECT_EQ(folder.watched, "D:\\Camera") << "below the folder entered";
    // 31000 ms is past the 30 s wait that the message names.
    backend.AdvanceTime(31000);
    EXPECT_EQ(dialog.CameraFolderFinderLabel.Caption(),
              "No picture arrived below D:\\Camera within 30 s. Is EOS Utility connected, and does it save there?");
    EXPECT_EQ(dialog.CameraPicturesFolderEdit.Text(), "D:\\Camera");
}

// Without UseCameraFolderFinding the find button stays disabled.
TEST_F(CameraFolderFinderTest, WithoutAFinderTheButtonIsOff) {
    ProgramSettings settings = LoadSettings();
    TParamsFormShooting dialog(backend, fakes.Get(), settings);
    EXPECT_FALSE(dialog.CameraPicturesFindButton.Enabled());
}

}  // namespace
}  // namespace kv
