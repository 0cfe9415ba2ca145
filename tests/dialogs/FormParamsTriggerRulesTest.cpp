/*
 * Drives the trigger-rules dialog without a real screen. It checks how stored switches and numbers
 * load, clamped and reported, and how OK validates each edit in the user's language. It also
 * checks that endings without OK discard the working copy, that texts and layout fit in both
 * languages, that the foliage preset fills the copy, and that the sun-hours line follows the place
 * typed. As in the shooting tests, each test stores registry values first, then loads the
 * settings, then builds the dialog, and runs modal steps through backend.onModal.
 */
#include "dialogs/FormParamsTriggerRules.h"

#include "core/TriggerRuleSettings.h"
#include "motion/TriggerPresets.h"
#include "settings/NumberCheck.h"

#include "settings/QV_Registry.h"
#include "tests/support/HeadlessProgramTest.h"
#include "tests/support/fakes/FakeServices.h"
#include "tests/support/fakes/MemoryRegistry.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace kv {
namespace {

using platform::RegistryValue;
using Form = TParamsFormTriggerRules;

// Same registry key as the shooting dialog; values here are named "ParamsFormTriggerRules." plus
// the control's name.
constexpr char Key[] = "\\Software\\Quorvick\\Kestrelview\\";

class FormParamsTriggerRulesTest : public test::HeadlessProgramTest {
protected:
    // Writes a string value under the dialog's naming, to be read by the next LoadSettings.
    void Store(const std::string& control, const std::string& text) {
        registry.Set(Key, "ParamsFormTriggerRules." + control, RegistryValue::String(text));
    }
    // nullopt means the dialog never wrote that control's value.
    std::optional<std::string> Stored(const std::string& control) const {
        const auto value = registry.Get(Key, "ParamsFormTriggerRules." + control);
        return value ? std::optional(value->text) : std::nullopt;
    }
};

// With nothing stored, every switch is off and each number has its first-start value. The edits
// show those numbers, and nothing is written.
TEST_F(FormParamsTriggerRulesTest, FirstStartHasEveryRuleOffWithUsefulNumbersAndWritesNothing) {
    ProgramSettings settings = LoadSettings();
    Form dialog(backend, fakes.Get(), settings);
    const TriggerRuleParams expected{false, 2, false, 10, 10, false, 250, false, 3, false, 6, 21,
                                     false, false, 50, false, 30, false, 2, false};
    EXPECT_EQ(settings.TriggerRules(), expected);
    for (const ui::CheckBox* box : {&dialog.ConfirmCheckBox, &dialog.MinAreaCheckBox, &dialog.LightVetoCheckBox,
                                    &dialog.BurstCheckBox, &dialog.ActiveHoursCheckBox, &dialog.PerPixelBackgroundCheckBox,
                                    &dialog.VisitorSizeCheckBox, &dialog.VisitorMaxCheckBox, &dialog.PersistCheckBox,
                                    &dialog.BusyAreasCheckBox})
        EXPECT_FALSE(box->Checked()) << box->Name();
    EXPECT_EQ(dialog.ConfirmTicksEdit.Text(), "2");
    EXPECT_EQ(dialog.ActiveToHourEdit.Text(), "21");
    // The visitor size is shown as a percent with a decimal point.
    EXPECT_EQ(dialog.VisitorSizePercentEdit.Text(), "0.5");
    EXPECT_EQ(dialog.PersistTicksEdit.Text(), "2");
    EXPECT_EQ(registry.writes, 0);
}

// Stored values out of their bounds are clamped in the record and reported at the start, as
// the other number settings are; the switches read any number but 0 as on.
TEST_F(FormParamsTriggerRulesTest, StoredValuesAreClampedAndReportedAndSwitchesRead) {
    // Seven numbers outside their bounds and three switches. The expected record shows the
    // clamping: 11 to 10, 300 to 255, 25 to 20, -1 to 0 and 24 to 23. The percents are held in
    // tenths, so 0 rises to 1 (0.1) and 101 falls to 1000 (100.0).
    Store("ConfirmTicksEdit", "11");
    Store("MinAreaPercentEdit", "0");
    Store("NoiseFloorEdit", "300");
    Store("LightVetoPercentEdit", "101");
    Store("BurstShotsEdit", "25");
    Store("ActiveFromHourEdit", "-1");
    Store("ActiveToHourEdit", "24");
    Store("ConfirmCheckBox", "1");
    Store("BurstCheckBox", "7");
    Store("ActiveHoursCheckBox", "0");
    ProgramSettings settings = LoadSettings();
    const TriggerRuleParams expected{true, 10, false, 1, 255, false, 1000, true, 20, false, 0, 23,
                                     false, false, 50, false, 30, false, 2, false};
    EXPECT_EQ(settings.TriggerRules(), expected);
    const std::vector<std::string> errors = settings.TakeLoadErrors();
    // One error for each clamped number; the first names the confirm ticks and the last the end
    // hour, each checked word for word.
    ASSERT_EQ(errors.size(), 7u);
    EXPECT_EQ(errors[0],
              "The stored value \"11\" of 'ParamsFormTriggerRules.ConfirmTicksEdit' lies outside 1 to 10; 10 is used instead.");
    EXPECT_EQ(errors[6],
              "The stored value \"24\" of 'ParamsFormTriggerRules.ActiveToHourEdit' lies outside 0 to 23; 23 is used instead.");
    Form dialog(backend, fakes.Get(), settings);
    EXPECT_TRUE(dialog.ConfirmCheckBox.Checked());
    EXPECT_TRUE(dialog.BurstCheckBox.Checked());
    EXPECT_FALSE(dialog.ActiveHoursCheckBox.Checked());
    EXPECT_EQ(dialog.NoiseFloorEdit.Text(), "300") << "the edit keeps the stored text until shown";
}

// OK names the first edit whose text makes no sense, in the user's language, and keeps the
// focus on it; the bounds themselves pass and are stored.
TEST_F(FormParamsTriggerRulesTest, OkRefusesANumberOutOfBoundsLikeTheShootingSettings) {
    // A null message marks a case in which OK must end the dialog and store the text.
    struct Case {
        ui::Edit Form::*edit;
        const char* typed;
        const char* english;  // the message, or nothing when OK ends the dialog
        const char* german;
    };
    // Percent edits held in tenths allow one decimal and the visitor size allows two, so "2,55"
    // and "0.255" are refused for their decimals, not for their range. "0.0" is below the visitor
    // size's 0.01, and the persist ticks start at 2, so 1 is refused.
    const Case cases[] = {
        {&Form::ConfirmTicksEdit, "10", nullptr, nullptr},
        {&Form::ConfirmTicksEdit, "11", "\"Confirm motion over monitor intervals\" needs a number from 1 to 10.",
         "\"Bewegung bestätigen über Arbeitstakte\" braucht eine Zahl von 1 bis 10."},
        {&Form::MinAreaPercentEdit, "0", "\"Minimum changed area [%]\" needs a number from 0.1 to 100.0.",
         "\"Mindestens geänderte Fläche [%]\" braucht eine Zahl von 0.1 bis 100.0."},
        {&Form::MinAreaPercentEdit, "0.3", nullptr, nullptr},
        {&Form::NoiseFloorEdit, "0", nullptr, nullptr},
        {&Form::NoiseFloorEdit, "256", "\"Pixel changed above [grey levels]\" needs a number from 0 to 255.",
         "\"Pixel geändert ab [Graustufen]\" braucht eine Zahl von 0 bis 255."},
        {&Form::LightVetoPercentEdit, "2.5", nullptr, nullptr},
        {&Form::LightVetoPercentEdit, "2,55", "\"Light change above changed area [%]\" needs a number with at most one decimal, e.g. 0.3.",
         "\"Lichtwechsel ab geänderter Fläche [%]\" braucht eine Zahl mit höchstens einer Nachkommastelle, z. B. 0,3."},
        {&Form::BurstShotsEdit, "20", nullptr, nullptr},
        {&Form::BurstShotsEdit, "21", "\"Shots per trigger\" needs a number from 1 to 20.",
         "\"Aufnahmen pro Auslösung\" braucht eine Zahl von 1 bis 20."},
        {&Form::ActiveFromHourEdit, "24", "\"Shoot only from hour\" needs a number from 0 to 23.",
         "\"Nur aufnehmen ab Stunde\" braucht eine Zahl von 0 bis 23."},
        {&Form::ActiveToHourEdit, "", "\"until hour\" needs a whole number.", "\"bis Stunde\" braucht eine ganze Zahl."},
        {&Form::ActiveToHourEdit, "0", nullptr, nullptr},
        {&Form::VisitorSizePercentEdit, "0.3", nullptr, nullptr},
        {&Form::VisitorSizePercentEdit, "100.0", nullptr, nullptr},
        {&Form::VisitorSizePercentEdit, "0.25", nullptr, nullptr},
        {&Form::VisitorSizePercentEdit, "0.255",
         "\"Visitor: one region of at least [% of area]\" needs a number with at most two decimals, e.g. 0.25.",
         "\"Besucher: ein Bereich von mindestens [% der Fläche]\" braucht eine Zahl mit höchstens zwei Nachkommastellen, z. B. 0,25."},
        {&Form::VisitorSizePercentEdit, "0.0",
         "\"Visitor: one region of at least [% of area]\" needs a number from 0.01 to 100.0.",
         "\"Besucher: ein Bereich von mindestens [% der Fläche]\" braucht eine Zahl von 0.01 bis 100.0."},
        {&Form::VisitorMaxPercentEdit, "0", "\"Light change above region size [%]\" needs a number from 1 to 100.",
         "\"Lichtwechsel ab Bereichsgröße [%]\" braucht eine Zahl von 1 bis 100."},
        {&Form::PersistTicksEdit, "1", "\"Region seen over monitor intervals\" needs a number from 2 to 10.",
         "\"Bereich gesehen über Arbeitstakte\" braucht eine Zahl von 2 bis 10."},
        {&Form::PersistTicksEdit, "10", nullptr, nullptr},
    };
    // 0x0409 picks the English messages and any other id the German ones; each language loads its
    // settings and builds a new dialog.
    for (const uint16_t lang : {uint16_t{0x0409}, uint16_t{0x0407}}) {
        fakes.locale.langId = lang;
        ProgramSettings settings = LoadSettings();
        Form dialog(backend, fakes.Get(), settings);
        for (const Case& c : cases) {
            ui::Edit& edit = dialog.*(c.edit);
            SCOPED_TRACE(edit.Name() + " = \"" + c.typed + "\", language " + std::to_string(lang));
            backend.ClearMessages();
            std::optional<ui::ModalResult> afterOk;
            // Typed inside the modal run, because ShowModal rewrites the edits from the record
            // when it opens. Focusing OK before the click lets the edit lose focus first.
            backend.onModal = [&](ui::Form&) {
                edit.SetText(c.typed);
                dialog.OkButton.SetFocus();
                dialog.OkButton.Click();
                afterOk = dialog.GetModalResult();
                if (afterOk == ui::ModalResult::None) {
                    EXPECT_EQ(dialog.ActiveControl(), &edit) << "the focus is on the edit named";
                    // Esc ends the refused run and puts the edit back, so no bad text carries into
                    // the next case.
                    dialog.PressEscape();
                }
            };
            dialog.ShowModal();
            if (const char* message = lang == 0x0409 ? c.english : c.german) {
                EXPECT_EQ(afterOk, ui::ModalResult::None) << "OK is refused";
                ASSERT_EQ(backend.Messages().size(), 1u);
                EXPECT_EQ(backend.Messages()[0].text, message);
            } else {
                EXPECT_EQ(afterOk, ui::ModalResult::Ok);
                EXPECT_TRUE(backend.Messages().empty());
                EXPECT_EQ(Stored(edit.Name()), c.typed) << "kept";
            }
        }
    }
}

// However the dialog ends without OK, the switches, the edits, the record and the store are as
// they were when it was shown, and nothing was written; OK keeps them.
TEST_F(FormParamsTriggerRulesTest, CancelEscAndTheCloseBoxPutEverythingBackAndOkKeepsIt) {
    // Stored values that differ from the defaults: light veto on at 40, which shows as 40.0 after
    // a discarded change.
    Store("LightVetoCheckBox", "1");
    Store("LightVetoPercentEdit", "40");
    ProgramSettings settings = LoadSettings();
    Form dialog(backend, fakes.Get(), settings);
    const TriggerRuleParams before = settings.TriggerRules();
    // Flips two switches, types a valid burst count and an unparseable veto percent, and checks
    // that the copy takes them while the settings in use stay as they were.
    const auto change = [&] {
        dialog.LightVetoCheckBox.Click();
        dialog.BurstCheckBox.Click();
        dialog.BurstShotsEdit.SetText("5");
        dialog.LightVetoPercentEdit.SetText("abc");
        EXPECT_TRUE(dialog.Edited().Records().triggerRules.BurstOn) << "taken into the copy at once";
        EXPECT_EQ(dialog.Edited().Records().triggerRules.BurstShots, 5);
        EXPECT_EQ(settings.TriggerRules(), before) << "the settings in use stay as they are while open";
    };
    // The three ways to end without OK; each must return Cancel.
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Cancel", [&] { dialog.CancelButton.Click(); }},
        {"Esc", [&] { dialog.PressEscape(); }},
        {"close box", [&] { dialog.Close(); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.first);
        const std::function<void()>& end = ending.second;
        backend.onModal = [&](ui::Form&) {
            change();
            end();
        };
        EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Cancel);
        EXPECT_EQ(settings.TriggerRules(), before);
        EXPECT_TRUE(dialog.LightVetoCheckBox.Checked());
        EXPECT_FALSE(dialog.BurstCheckBox.Checked());
        EXPECT_EQ(dialog.LightVetoPercentEdit.Text(), "40.0") << "a whole percent shown with its decimal";
        EXPECT_EQ(Stored("LightVetoCheckBox"), "1");
        // Burst was never stored, so clicking it and then discarding leaves it absent.
        EXPECT_EQ(Stored("BurstCheckBox"), std::nullopt);
        EXPECT_EQ(Stored("BurstShotsEdit"), std::nullopt);
        EXPECT_EQ(registry.writes, 0) << "nothing to put back";
    }

    // Enter acts as OK here.
    backend.onModal = [&](ui::Form&) {
        dialog.BurstCheckBox.Click();
        dialog.BurstShotsEdit.SetText("5");
        dialog.PressEnter();
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_TRUE(settings.TriggerRules().BurstOn);
    EXPECT_EQ(settings.TriggerRules().BurstShots, 5);
    EXPECT_EQ(Stored("BurstShotsEdit"), "5");
    // The burst switch is stored as "1".
    EXPECT_EQ(Stored("BurstCheckBox"), "1");
}

// German captions, every number edit in one column inside the rules group, and the groups stacked
// above the hint, with the OK button inside the client area.
TEST_F(FormParamsTriggerRulesTest, TextsFollowTheLanguageAndEveryNumberLinesUpInOneColumn) {
    fakes.locale.langId = 0x0407;
    ProgramSettings settings = LoadSettings();
    Form dialog(backend, fakes.Get(), settings);
    EXPECT_EQ(dialog.Caption(), "Auslöseregeln");
    EXPECT_EQ(dialog.CancelButton.Caption(), "Abbrechen");
    EXPECT_EQ(dialog.BurstCheckBox.Caption(), "Aufnahmen pro Auslösung:");
    EXPECT_EQ(dialog.FoliagePresetButton.Caption(), "Blätter im Wind");
    const ui::Edit* edits[] = {&dialog.ConfirmTicksEdit, &dialog.MinAreaPercentEdit, &dialog.NoiseFloorEdit,
                               &dialog.LightVetoPercentEdit, &dialog.BurstShotsEdit, &dialog.ActiveFromHourEdit,
                               &dialog.ActiveToHourEdit, &dialog.VisitorSizePercentEdit, &dialog.VisitorMaxPercentEdit,
                               &dialog.PersistTicksEdit};
    for (const ui::Edit* edit : edits) {
        EXPECT_EQ(edit->Left(), edits[0]->Left()) << edit->Name();
        EXPECT_LE(edit->Bounds().Right(), dialog.RulesGroupBox.Width()) << edit->Name();
        EXPECT_LE(dialog.RulesGroupBox.Bounds().Bottom(), dialog.OkButton.Top());
    }
    EXPECT_LE(dialog.RulesGroupBox.Bounds().Bottom(), dialog.RegionsGroupBox.Top());
    EXPECT_LE(dialog.RegionsGroupBox.Bounds().Bottom(), dialog.RulesOffHintLabel.Top());
    EXPECT_LE(dialog.OkButton.Bounds().Bottom(), dialog.ClientSize().height);
}

// In both languages every switch's caption fits beside its box, and the preset's button and
// its hint fit in their group, the button as wide as its caption needs.
TEST_F(FormParamsTriggerRulesTest, EveryCaptionOfTheRulesFitsInBothLanguages) {
    constexpr int32_t BoxAndGap = 20;  // the check box's square and the gap before its caption
    for (const uint16_t lang : {uint16_t{0x0409}, uint16_t{0x0407}}) {
        fakes.locale.langId = lang;
        ProgramSettings settings = LoadSettings();
        Form dialog(backend, fakes.Get(), settings);
        // Width of a control's caption in the dialog's font, as the backend measures it.
        const auto width = [&](const ui::Control& control) { return backend.MeasureText(dialog.GetFont(), control.Caption()).width; };
        for (const ui::CheckBox* box : {&dialog.ConfirmCheckBox, &dialog.MinAreaCheckBox, &dialog.LightVetoCheckBox,
                                        &dialog.BurstCheckBox, &dialog.ActiveHoursCheckBox, &dialog.PerPixelBackgroundCheckBox,
                                        &dialog.VisitorSizeCheckBox, &dialog.VisitorMaxCheckBox, &dialog.PersistCheckBox,
                                        &dialog.BusyAreasCheckBox})
            EXPECT_LE(width(*box) + BoxAndGap, box->Width()) << box->Caption();
        const ui::Button& preset = dialog.FoliagePresetButton;
        // The button must be strictly wider than its caption, so the caption has room to spare.
        EXPECT_GT(preset.Width(), width(preset)) << preset.Caption();
        EXPECT_GT(dialog.FoliagePresetLabel.Left(), preset.Bounds().Right());
        EXPECT_GE(dialog.FoliagePresetLabel.Width(), width(dialog.FoliagePresetLabel)) << "the hint shows whole";
        // 8 pixels stay free at the group's right edge.
        EXPECT_LE(dialog.FoliagePresetLabel.Bounds().Right(), dialog.RegionsGroupBox.Width() - 8)
            << dialog.FoliagePresetLabel.Caption();
        EXPECT_LE(preset.Bounds().Bottom(), dialog.RegionsGroupBox.Height());
    }
}

// The preset sets the dialog's copy to the preset's rules in the dialog's units: the rules the
// copy then gives are the preset's, the bursts and hours stay, and an edit the preset does not
// touch keeps what was typed. Only OK makes them the settings in use; Cancel discards them.
TEST_F(FormParamsTriggerRulesTest, ThePresetSetsTheCopyToItsRulesAndOnlyOkKeepsThem) {
    // Stored state that the preset must change or keep: confirm on with 3 ticks, light veto on,
    // and burst on with 4 shots.
    Store("ConfirmCheckBox", "1");
    Store("ConfirmTicksEdit", "3");
    Store("LightVetoCheckBox", "1");
    Store("BurstCheckBox", "1");
    Store("BurstShotsEdit", "4");
    ProgramSettings settings = LoadSettings();
    Form dialog(backend, fakes.Get(), settings);
    const TriggerRuleParams before = settings.TriggerRules();
    // The expected rules are the preset applied to the rules derived from the loaded params.
    const TriggerRules preset = WithFoliagePreset(TriggerRulesFrom(&before));
    // First Cancel, then OK, on the same dialog, so the OK pass also shows that the Cancel pass
    // left nothing behind.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        backend.onModal = [&](ui::Form&) {
            // An unparseable noise floor is typed before the preset, to show that the preset
            // leaves this edit's text alone.
            dialog.NoiseFloorEdit.SetText("abc");
            dialog.FoliagePresetButton.Click();
            const TriggerRuleParams& copy = dialog.Edited().Records().triggerRules;
            EXPECT_EQ(TriggerRulesFrom(&copy), preset);
            EXPECT_EQ(settings.TriggerRules(), before) << "the settings in use stay until OK";
            EXPECT_FALSE(dialog.ConfirmCheckBox.Checked());
            EXPECT_EQ(dialog.ConfirmTicksEdit.Text(), "3") << "off, its number kept";
            EXPECT_TRUE(dialog.BurstCheckBox.Checked());
            EXPECT_EQ(dialog.NoiseFloorEdit.Text(), "abc") << "untouched by the preset";
            // Each edit the preset sets shows the copy's number in its setting's own text format.
            for (const EditSetting& shown : {EditSetting{dialog.VisitorSizePercentEdit, SettingId::VisitorSizeHundredths},
                                             EditSetting{dialog.VisitorMaxPercentEdit, SettingId::VisitorMaxPercent},
                                             EditSetting{dialog.PersistTicksEdit, SettingId::PersistTicks}})
                EXPECT_EQ(shown.edit.Text(), SettingNumberText(SettingRowOf(shown.setting), dialog.Edited().Number(shown.setting)));
            // Each switch must match what the preset's rules imply: a share above 0 turns a
            // visitor box on, and persistence above one tick turns the persist box on.
            const std::pair<const ui::CheckBox*, bool> switches[] = {
                {&dialog.PerPixelBackgroundCheckBox, preset.perPixelBackground},
                {&dialog.VisitorSizeCheckBox, preset.visitorMinShare > 0},
                {&dialog.VisitorMaxCheckBox, preset.visitorMaxShare > 0},
                {&dialog.PersistCheckBox, preset.persistTicks > 1},
                {&dialog.BusyAreasCheckBox, preset.busyAreas}};
            for (const auto& [box, on] : switches) EXPECT_EQ(box->Checked(), on) << box->Name();
            // Made valid again before the dialog ends, so that OK is not refused over "abc".
            dialog.NoiseFloorEdit.SetText("10");
            if (ok) dialog.OkButton.Click();
            else dialog.CancelButton.Click();
        };
        dialog.ShowModal();
        if (!ok) {
            EXPECT_EQ(settings.TriggerRules(), before);
            EXPECT_EQ(Stored("VisitorSizeCheckBox"), std::nullopt);
            EXPECT_FALSE(dialog.VisitorSizeCheckBox.Checked()) << "shows the settings in use again";
            continue;
        }
        EXPECT_EQ(TriggerRulesFrom(&settings.TriggerRules()), preset);
        // Confirm is stored as off, because the preset turned it off.
        EXPECT_EQ(Stored("ConfirmCheckBox"), "0");
        EXPECT_EQ(Stored("VisitorSizeCheckBox"), "1");
        EXPECT_EQ(Stored("VisitorSizePercentEdit"), dialog.VisitorSizePercentEdit.Text()) << "stored with a point";
        // The bursts are untouched and still hold 4.
        EXPECT_EQ(Stored("BurstShotsEdit"), "4");
    }
}

// With the sun's box ticked the dialog shows today's sun hours at the place typed, in local
// time; the line follows what is typed and goes with the box.
TEST_F(FormParamsTriggerRulesTest, TheSunHoursOfTodayFollowThePlaceTyped) {
    // Hours by sun is on, with a stored latitude, longitude and sunset offset of -30.
    Store("HoursBySunCheckBox", "1");
    Store("LatitudeEdit", "52.52");
    Store("LongitudeEdit", "13.405");
    Store("SunsetOffsetEdit", "-30");
    // The UTC offset and the fixed time set "today" and the local time in which the sun hours are
    // shown.
    fakes.clock.SetUtcOffset(60);
    fakes.clock.SetNow({2026, 12, 21, 12, 0, 0, 0, 0});
    ProgramSettings settings = LoadSettings();
    Form dialog(backend, fakes.Get(), settings);
    backend.onModal = [&](ui::Form&) {
        EXPECT_EQ(dialog.SunHoursTodayLabel.Caption(), "today 08:14 to 15:23") << "Berlin at midwinter, half an hour off";
        dialog.LatitudeEdit.SetText("69.6492");
        dialog.LongitudeEdit.SetText("18.9553");
        // Far in the north the label says the sun does not rise instead of showing hours.
        EXPECT_EQ(dialog.SunHoursTodayLabel.Caption(), "the sun does not rise today") << "Tromsø";
        dialog.HoursBySunCheckBox.Click();
        // Unticking the box empties the line.
        EXPECT_EQ(dialog.SunHoursTodayLabel.Caption(), "");
        dialog.OkButton.Click();
    };
    EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(Stored("LatitudeEdit"), "69.6492");
    EXPECT_EQ(Stored("HoursBySunCheckBox"), "0");
    // The longitude is stored in ten-thousandths, so 18.9553 becomes 189553.
    EXPECT_EQ(settings.TriggerRules().LongitudeTenThousandths, 189553);
}

}  // namespace
}  // namespace kv
