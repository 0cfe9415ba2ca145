/*
 * Checks ProgramSettings, which loads its records from a TQV_Registry store through the table of
 * setting rows. It keeps each stored text for its edit, clamps numbers into the records and
 * collects load problems for TakeLoadErrors. Changes come back through SetText, SetGeometry and
 * Commit of an edited SettingValues copy. The store sits on a MemoryRegistry whose writes counter
 * lets the tests prove that loading writes nothing, except where a value of the wrong type is
 * replaced. The fake locale decides the language of the reports and the decimal separator of the
 * texts shown.
 */
#include "settings/ProgramSettings.h"

#include "tests/support/fakes/FakeServices.h"
#include "tests/support/fakes/MemoryRegistry.h"
#include "settings/QV_Registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <set>

namespace kv {
namespace {

using platform::RegistryValue;

// Every row is stored under this key; the fixture's helpers read and write values there.
constexpr char Key[] = "\\Software\\Quorvick\\Kestrelview\\";
// A pictures folder and a window title passed to each load; at a first start they become the
// picture root and both window-title settings.
const SettingDefaults Defaults{"C:\\Users\\me\\Pictures\\Kestrelview", "Remote Live View window"};

// Gives each test a MemoryRegistry under a TQV_Registry store, a fake locale it can change, and
// helpers to write and read values under Key.
class ProgramSettingsTest : public ::testing::Test {
protected:
    // StoreText writes a REG_SZ value and StoreNumber a REG_DWORD.
    void StoreText(const std::string& name, const std::string& text) { registry.Set(Key, name, RegistryValue::String(text)); }
    void StoreNumber(const std::string& name, uint32_t number) { registry.Set(Key, name, RegistryValue::DWord(number)); }
    std::optional<RegistryValue> Stored(const std::string& name) const { return registry.Get(Key, name); }

    platform::MemoryRegistry registry;
    TQV_Registry store{registry, fakes.locale};
    platform::FakeServices fakes;
    platform::FakeLocaleInfo& locale = fakes.locale;
};

// For each row, the test checks three things. Its name is unique. SettingRowOf finds the very same
// row by id. Its field accessor, applied to fresh records, yields exactly one non-null pointer
// among the five kinds.
TEST_F(ProgramSettingsTest, EveryStoredValueHasOneRowUnderItsOwnName) {
    std::set<std::string> names;
    for (const SettingRow& row : SettingsTable()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        // The addresses match only if SettingRowOf returns a reference into the table itself.
        EXPECT_EQ(&SettingRowOf(row.id), &row);
        const SettingField field = row.field(*std::make_unique<SettingsRecords>());
        // Each bool adds 1 when its pointer is set, so set counts how many kinds the row points
        // into.
        const int set = (field.text != nullptr) + (field.number != nullptr) + (field.fraction != nullptr) +
                        (field.geometry != nullptr) + (field.flag != nullptr);
        EXPECT_EQ(set, 1) << row.name;
    }
    // The table holds 69 rows, all with distinct names.
    EXPECT_EQ(names.size(), 69u);
}

// The values as today's program writes them: texts as REG_SZ (the numbers of the dialogs as
// their edits showed them), window geometry as REG_DWORD.
TEST_F(ProgramSettingsTest, ARegistryWrittenByTheProgramReadsBackTheSame) {
    StoreText("FormMain.MonitorIntervallComboBox", "2 sec");
    StoreText("FormMain.ModeComboBox", "Record movie");
    StoreText("MotionThresholdValue", "0.013");
    StoreNumber("FormMain.WindowState", 2);
    StoreNumber("FormMain.Visible", 1);
    StoreNumber("FormMain.Left", 0xFFFFFFF8u);  // -8: maximised windows lie partly off screen
    StoreNumber("FormMain.Top", 30);
    StoreNumber("FormMain.Width", 1024);
    StoreNumber("FormMain.Height", 700);
    StoreNumber("FormMain.PanelCenterRight.Left", 500);
    StoreNumber("FormMain.PanelCenterRight.Top", 0);
    StoreNumber("FormMain.PanelCenterRight.Width", 320);
    StoreNumber("FormMain.PanelCenterRight.Height", 400);
    StoreNumber("FormMain.PanelCenterRightTop.Left", 0);
    StoreNumber("FormMain.PanelCenterRightTop.Top", 0);
    StoreNumber("FormMain.PanelCenterRightTop.Width", 320);
    StoreNumber("FormMain.PanelCenterRightTop.Height", 180);
    StoreText("ParamsFormShooting.MaxExposuresPerRunMaskEdit", "12");
    StoreText("ParamsFormShooting.TriggerButtonPressDownTimeEdit", "250");
    StoreText("ParamsFormShooting.BeforeTriggerIdlePauseMaskEdit", "10");
    StoreText("ParamsFormShooting.AfterTriggerIdlePauseEdit", "1500");
    StoreText("ParamsFormShooting.StopMovieIdlePauseMaskEdit", "4000");
    StoreText("ParamsFormShooting.AfterMovieIdlePauseMaskEdit", "2500");
    StoreText("ParamsFormShooting.BackgroundStabilityPeriodMaskEdit", "7000");
    StoreText("ParamsFormShooting.StayArmedAfterReconnectCheckBox", "0");
    StoreText("ParamsFormShooting.LivePictureRootPathEdit", "D:\\Vögel");
    StoreText("ParamsFormShooting.LivePictureFilenamePrefixEdit", "bird_");
    // Stored with blanks around it; the record gets it trimmed, as the expected shooting values
    // show.
    StoreText("ParamsFormShooting.CameraPicturesFolderEdit", " D:\\Kamera\\EOS ");
    StoreText("ParamsFormShooting.CameraPictureWaitEdit", "30");
    StoreText("ParamsFormShooting.PauseWhenCameraSilentCheckBox", "1");
    StoreText("ParamsFormEosUtility.LiveViewWindowTitleEdit", "Remote Live View-Fenster");
    StoreText("ParamsFormEosUtility.LiveWindowPositionXEdit", "210");
    StoreText("ParamsFormEosUtility.LiveWindowPositionYEdit", "190");
    StoreText("ParamsFormEosUtility.RemoteControlWindowTitleEdit", " EOS 7D ");
    StoreText("ParamsFormEosUtility.ShutterButtonXEdit", "220");
    StoreText("ParamsFormEosUtility.ShutterButtonYEdit", "70");
    StoreText("ParamsFormEosUtility.MovieRecordButtonWindowTitleEdit", "Remote Live View window");
    StoreText("ParamsFormEosUtility.MovieRecordButtonXEdit", "95");
    StoreText("ParamsFormEosUtility.MovieRecordButtonYEdit", "-85");
    StoreText("ParamsFormTriggerRules.ConfirmCheckBox", "1");
    StoreText("ParamsFormTriggerRules.ConfirmTicksEdit", "3");
    StoreText("ParamsFormTriggerRules.LightVetoCheckBox", "1");
    StoreText("ParamsFormTriggerRules.LightVetoPercentEdit", "35");
    StoreText("ParamsFormTriggerRules.ActiveFromHourEdit", "22");
    StoreText("ParamsFormTriggerRules.ActiveToHourEdit", "5");
    StoreText("ParamsFormTriggerRules.PerPixelBackgroundCheckBox", "1");
    StoreText("ParamsFormTriggerRules.VisitorSizeCheckBox", "1");
    StoreText("ParamsFormTriggerRules.VisitorSizePercentEdit", "0.3");
    StoreText("ParamsFormTriggerRules.VisitorMaxCheckBox", "0");
    StoreText("ParamsFormTriggerRules.VisitorMaxPercentEdit", "25");
    StoreText("ParamsFormTriggerRules.PersistCheckBox", "1");
    StoreText("ParamsFormTriggerRules.PersistTicksEdit", "3");
    StoreText("ParamsFormTriggerRules.BusyAreasCheckBox", "1");
    // Taken after the stores, so any write made by the load would show as a difference.
    const int writesBefore = registry.writes;

    // Loading reads every row at construction; an empty error list means each stored value fitted
    // its row.
    ProgramSettings settings(store, Defaults, locale);
    EXPECT_TRUE(settings.TakeLoadErrors().empty());
    EXPECT_EQ(registry.writes, writesBefore) << "loading writes nothing back";

    MainWindowSettings main;
    main.MonitorInterval = "2 sec";
    main.Mode = "Record movie";
    main.MotionThreshold = 0.013;
    main.Window = {2, 1, -8, 30, 1024, 700};
    main.RightColumn = {500, 0, 320, 400};
    main.RightColumnTop = {0, 0, 320, 180};
    EXPECT_EQ(settings.MainWindow(), main);

    // Members follow the struct's order. Those with no row stored here (the 0, 0, 1024, false
    // after the stay-armed flag) hold the same values as at a first start.
    const ShootingParams shooting{250, 10, 1500, 12, "D:\\Vögel", "bird_", 4000, 2500, 7000, false, 0, 0, 1024, false,
                                 "D:\\Kamera\\EOS", 30, true};
    EXPECT_EQ(settings.Shooting(), shooting);
    const UtilityInterfaceParams utility{"Remote Live View-Fenster", 210, 190, "EOS 7D", 220, 70,
                                         "Remote Live View window", 95, -85};
    EXPECT_EQ(settings.Interface(), utility);
    // The visitor size stored as "0.3" percent appears as 30 hundredths.
    const TriggerRuleParams rules{true, 3, false, 10, 10, true, 350, false, 3, false, 22, 5, true, true, 30, false, 25, true, 3, true};
    EXPECT_EQ(settings.TriggerRules(), rules);
    EXPECT_EQ(settings.Text(SettingId::RemoteControlWindowTitle), " EOS 7D ") << "the edit shows the stored text";
}

// At a first start nothing is stored, so every record gets its default.
TEST_F(ProgramSettingsTest, AFirstStartGivesTheDefaultsAndMakesNoKey) {
    // With a comma locale, the default threshold is shown as "0,05" while the record holds 0.05.
    locale.decimalSeparator = ",";
    // With nothing stored, the passed folder and title go into the records unchanged.
    ProgramSettings settings(store, {"P\\Kestrelview", "Remote Live View-Fenster"}, locale);
    EXPECT_TRUE(settings.TakeLoadErrors().empty());
    EXPECT_EQ(settings.MainWindow().MonitorInterval, "1 sec");
    EXPECT_EQ(settings.MainWindow().Mode, "");
    EXPECT_EQ(settings.MainWindow().MotionThreshold, 0.05);
    EXPECT_EQ(settings.Text(SettingId::MotionThreshold), "0,05") << "in the user's format";
    EXPECT_EQ(settings.MainWindow().Window, FormGeometry{}) << "the window keeps its own";
    EXPECT_EQ(settings.Shooting(), (ShootingParams{100, 0, 0, 999, "P\\Kestrelview", "img_", 3000, 3000, 5000, true, 0, 0, 1024, false, "", 10, false}))
        << "staying armed after reconnecting is on";
    EXPECT_EQ(settings.Interface(), (UtilityInterfaceParams{"Remote Live View-Fenster", 200, 200, "", 200, 75,
                                                            "Remote Live View-Fenster", 90, -80}));
    // Reading missing values creates neither a value nor the key itself.
    EXPECT_EQ(registry.writes, 0);
    EXPECT_FALSE(registry.KeyExists(Key));
}

// A stored text that parses to no number leaves the record's own start value, which may then be
// clamped; the stored text itself is kept for the edit.
TEST_F(ProgramSettingsTest, StoredTextsThatAreNoNumbersKeepTheRecordsStartValue) {
    // MaxExposuresPerRun keeps the record's start value 0, not the first-start default 999, and is
    // then raised to its lower bound 1.
    StoreText("ParamsFormShooting.MaxExposuresPerRunMaskEdit", "abc");
    StoreText("ParamsFormShooting.TriggerButtonPressDownTimeEdit", " 6000 ");
    // 0x2710 is hexadecimal 10000, which this row accepts.
    StoreText("ParamsFormShooting.BackgroundStabilityPeriodMaskEdit", "0x2710");
    StoreText("ParamsFormEosUtility.ShutterButtonXEdit", "abc");
    StoreText("ParamsFormEosUtility.ShutterButtonYEdit", "$10");
    StoreText("MotionThresholdValue", "0,07");  // written under a German locale
    StoreText("ParamsFormShooting.StayArmedAfterReconnectCheckBox", "yes");
    ProgramSettings settings(store, Defaults, locale);
    EXPECT_FALSE(settings.Shooting().StayArmedAfterReconnect) << "a flag that is no number keeps the start value";
    EXPECT_EQ(settings.Shooting().MaxExposuresPerRun, 1) << "0 before the first parse, clamped";
    EXPECT_EQ(settings.Shooting().TriggerButtonPressDownTime, 5000) << "clamped";
    EXPECT_EQ(settings.Text(SettingId::TriggerButtonPressDownTime), " 6000 ") << "the text stays as stored";
    EXPECT_EQ(settings.Shooting().BackgroundStabilityPeriod, 10000);
    EXPECT_EQ(settings.Interface().ShutterButtonX, 200) << "the record's own start value";
    EXPECT_EQ(settings.Interface().ShutterButtonY, 75) << "positions are decimal only";
    // The threshold text is not accepted with a comma here, so 0.05 stays.
    EXPECT_EQ(settings.MainWindow().MotionThreshold, 0.05);
    EXPECT_EQ(registry.writes, 0);
}

// A stored number outside its bounds, or no number at all, is clamped (or keeps the start
// value) when read and reported once; the store keeps what it holds.
TEST_F(ProgramSettingsTest, AStoredNumberOutOfBoundsIsClampedWhenReadAndReportedOnce) {
    struct Case {
        const char* name;
        const char* stored;
        std::function<int32_t(const ProgramSettings&)> field;
        int32_t used;
        const char* english;  // the report, or nothing for a value that fits
        const char* german;
    };
    // Bounds and fallbacks per row: 0 and 6000 fall outside 1 to 5000, and "-$10" parses as -16
    // and is raised to 0. "abc-9200" and the empty text are no numbers and keep the start values
    // 200 and 1. The visitor size is reported in percent, so 1 hundredth shows as 0.01 and 10000
    // as 100.0.
    const Case cases[] = {
        {"ParamsFormShooting.TriggerButtonPressDownTimeEdit", "0", [](auto& s) { return s.Shooting().TriggerButtonPressDownTime; }, 1,
         "The stored value \"0\" of 'ParamsFormShooting.TriggerButtonPressDownTimeEdit' lies outside 1 to 5000; 1 is used instead.",
         "Der gespeicherte Wert \"0\" für 'ParamsFormShooting.TriggerButtonPressDownTimeEdit' liegt nicht zwischen 1 und 5000; stattdessen gilt 1."},
        {"ParamsFormShooting.TriggerButtonPressDownTimeEdit", "1", [](auto& s) { return s.Shooting().TriggerButtonPressDownTime; }, 1,
         nullptr, nullptr},
        {"ParamsFormShooting.TriggerButtonPressDownTimeEdit", " 6000 ", [](auto& s) { return s.Shooting().TriggerButtonPressDownTime; }, 5000,
         "The stored value \" 6000 \" of 'ParamsFormShooting.TriggerButtonPressDownTimeEdit' lies outside 1 to 5000; 5000 is used instead.",
         "Der gespeicherte Wert \" 6000 \" für 'ParamsFormShooting.TriggerButtonPressDownTimeEdit' liegt nicht zwischen 1 und 5000; stattdessen gilt 5000."},
        {"ParamsFormShooting.BackgroundStabilityPeriodMaskEdit", "3600001", [](auto& s) { return s.Shooting().BackgroundStabilityPeriod; }, 3600000,
         "The stored value \"3600001\" of 'ParamsFormShooting.BackgroundStabilityPeriodMaskEdit' lies outside 1000 to 3600000; 3600000 is used instead.",
         "Der gespeicherte Wert \"3600001\" für 'ParamsFormShooting.BackgroundStabilityPeriodMaskEdit' liegt nicht zwischen 1000 und 3600000; stattdessen gilt 3600000."},
        {"ParamsFormShooting.StopMovieIdlePauseMaskEdit", "3600000", [](auto& s) { return s.Shooting().StopMovieIdlePause; }, 3600000,
         nullptr, nullptr},
        {"ParamsFormShooting.AfterMovieIdlePauseMaskEdit", "2147483647", [](auto& s) { return s.Shooting().AfterMovieIdlePause; }, 3600000,
         "The stored value \"2147483647\" of 'ParamsFormShooting.AfterMovieIdlePauseMaskEdit' lies outside 0 to 3600000; 3600000 is used instead.",
         "Der gespeicherte Wert \"2147483647\" für 'ParamsFormShooting.AfterMovieIdlePauseMaskEdit' liegt nicht zwischen 0 und 3600000; stattdessen gilt 3600000."},
        {"ParamsFormShooting.AfterTriggerIdlePauseEdit", "-$10", [](auto& s) { return s.Shooting().AfterTriggerIdlePause; }, 0,
         "The stored value \"-$10\" of 'ParamsFormShooting.AfterTriggerIdlePauseEdit' lies outside 0 to 5000; 0 is used instead.",
         "Der gespeicherte Wert \"-$10\" für 'ParamsFormShooting.AfterTriggerIdlePauseEdit' liegt nicht zwischen 0 und 5000; stattdessen gilt 0."},
        {"ParamsFormEosUtility.ShutterButtonXEdit", "abc-9200", [](auto& s) { return s.Interface().ShutterButtonX; }, 200,
         "The stored value \"abc-9200\" of 'ParamsFormEosUtility.ShutterButtonXEdit' is no whole number; 200 is used instead.",
         "Der gespeicherte Wert \"abc-9200\" für 'ParamsFormEosUtility.ShutterButtonXEdit' ist keine ganze Zahl; stattdessen gilt 200."},
        {"ParamsFormEosUtility.MovieRecordButtonYEdit", "-9200", [](auto& s) { return s.Interface().MovieRecordButtonY; }, -9200,
         nullptr, nullptr},
        {"ParamsFormShooting.MaxExposuresPerRunMaskEdit", "", [](auto& s) { return s.Shooting().MaxExposuresPerRun; }, 1,
         "The stored value \"\" of 'ParamsFormShooting.MaxExposuresPerRunMaskEdit' is no whole number; 1 is used instead.",
         "Der gespeicherte Wert \"\" für 'ParamsFormShooting.MaxExposuresPerRunMaskEdit' ist keine ganze Zahl; stattdessen gilt 1."},
        // The visitor size in hundredths of a percent: its bounds and the value used are told as percent.
        {"ParamsFormTriggerRules.VisitorSizePercentEdit", "0,25", [](auto& s) { return s.TriggerRules().VisitorSizeHundredths; }, 25,
         nullptr, nullptr},
        {"ParamsFormTriggerRules.VisitorSizePercentEdit", "0.0", [](auto& s) { return s.TriggerRules().VisitorSizeHundredths; }, 1,
         "The stored value \"0.0\" of 'ParamsFormTriggerRules.VisitorSizePercentEdit' lies outside 0.01 to 100.0; 0.01 is used instead.",
         "Der gespeicherte Wert \"0.0\" für 'ParamsFormTriggerRules.VisitorSizePercentEdit' liegt nicht zwischen 0.01 und 100.0; stattdessen gilt 0.01."},
        {"ParamsFormTriggerRules.VisitorSizePercentEdit", "100.1", [](auto& s) { return s.TriggerRules().VisitorSizeHundredths; }, 10000,
         "The stored value \"100.1\" of 'ParamsFormTriggerRules.VisitorSizePercentEdit' lies outside 0.01 to 100.0; 100.0 is used instead.",
         "Der gespeicherte Wert \"100.1\" für 'ParamsFormTriggerRules.VisitorSizePercentEdit' liegt nicht zwischen 0.01 und 100.0; stattdessen gilt 100.0."},
        {"ParamsFormTriggerRules.VisitorSizePercentEdit", "0.255", [](auto& s) { return s.TriggerRules().VisitorSizeHundredths; }, 1,
         "The stored value \"0.255\" of 'ParamsFormTriggerRules.VisitorSizePercentEdit' is no number with at most two decimals; 0.01 is used instead.",
         "Der gespeicherte Wert \"0.255\" für 'ParamsFormTriggerRules.VisitorSizePercentEdit' ist keine Zahl mit höchstens zwei Nachkommastellen; stattdessen gilt 0.01."},
        {"ParamsFormTriggerRules.VisitorMaxPercentEdit", "101", [](auto& s) { return s.TriggerRules().VisitorMaxPercent; }, 100,
         "The stored value \"101\" of 'ParamsFormTriggerRules.VisitorMaxPercentEdit' lies outside 1 to 100; 100 is used instead.",
         "Der gespeicherte Wert \"101\" für 'ParamsFormTriggerRules.VisitorMaxPercentEdit' liegt nicht zwischen 1 und 100; stattdessen gilt 100."},
        {"ParamsFormTriggerRules.PersistTicksEdit", "1", [](auto& s) { return s.TriggerRules().PersistTicks; }, 2,
         "The stored value \"1\" of 'ParamsFormTriggerRules.PersistTicksEdit' lies outside 2 to 10; 2 is used instead.",
         "Der gespeicherte Wert \"1\" für 'ParamsFormTriggerRules.PersistTicksEdit' liegt nicht zwischen 2 und 10; stattdessen gilt 2."},
        {"ParamsFormTriggerRules.PersistTicksEdit", "10", [](auto& s) { return s.TriggerRules().PersistTicks; }, 10, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // 0x0409 and 0x0407 are the Windows language ids of US English and German, which select
        // the language of the report.
        for (const uint16_t langId : {uint16_t{0x0409}, uint16_t{0x0407}}) {
            SCOPED_TRACE(std::string(c.name) + " = \"" + c.stored + "\", language " + std::to_string(langId));
            locale.langId = langId;
            // A fresh registry and store for each pass hide the fixture's, so no case sees another
            // case's value.
            platform::MemoryRegistry registry;
            TQV_Registry store{registry, locale};
            registry.Set(Key, c.name, RegistryValue::String(c.stored));
            ProgramSettings settings(store, Defaults, locale);
            const char* report = langId == 0x0409 ? c.english : c.german;
            // Each case yields either no report or exactly one, in the language just set.
            EXPECT_EQ(settings.TakeLoadErrors(), report ? std::vector<std::string>{report} : std::vector<std::string>{});
            // TakeLoadErrors empties the list, so a second call returns nothing.
            EXPECT_TRUE(settings.TakeLoadErrors().empty()) << "once";
            EXPECT_EQ(c.field(settings), c.used);
            EXPECT_EQ(registry.Get(Key, c.name), RegistryValue::String(c.stored)) << "nothing stored is lost";
            EXPECT_EQ(registry.writes, 0) << "loading writes nothing back";
        }
    }
}

// A value of the wrong type is reported once, its default takes its place in the record and,
// for a text, in the store; the values after it still load.
TEST_F(ProgramSettingsTest, AValueOfTheWrongTypeIsReportedOnceAndReplacedByItsDefault) {
    struct Case {
        const char* name;
        RegistryValue stored;
        std::function<bool(const ProgramSettings&)> hasDefault;
        std::optional<RegistryValue> replacedBy;
    };
    // A text row stored as REG_DWORD, or as another type, is replaced in the store by its default
    // text. The stored number is not used, so 300 still gives the default 100. Geometry stored as
    // text is reported but left in the store.
    const Case cases[] = {
        {"ParamsFormShooting.TriggerButtonPressDownTimeEdit", RegistryValue::DWord(300),
         [](const ProgramSettings& s) { return s.Shooting().TriggerButtonPressDownTime == 100; }, RegistryValue::String("100")},
        {"ParamsFormShooting.MaxExposuresPerRunMaskEdit", RegistryValue::DWord(5),
         [](const ProgramSettings& s) { return s.Shooting().MaxExposuresPerRun == 999; }, RegistryValue::String("999")},
        {"ParamsFormShooting.LivePictureRootPathEdit", RegistryValue::DWord(1),
         [](const ProgramSettings& s) { return s.Shooting().LivePictureRootPath == Defaults.picturesFolder; },
         RegistryValue::String(Defaults.picturesFolder)},
        {"MotionThresholdValue", RegistryValue::DWord(7),
         [](const ProgramSettings& s) { return s.MainWindow().MotionThreshold == 0.05; }, RegistryValue::String("0.05")},
        {"FormMain.ModeComboBox", RegistryValue::DWord(1),
         [](const ProgramSettings& s) { return s.MainWindow().Mode.empty(); }, RegistryValue::String("")},
        {"ParamsFormEosUtility.ShutterButtonXEdit", RegistryValue::DWord(210),
         [](const ProgramSettings& s) { return s.Interface().ShutterButtonX == 200; }, RegistryValue::String("200")},
        {"ParamsFormEosUtility.LiveViewWindowTitleEdit", {platform::RegistryValueType::Other, "", 0},
         [](const ProgramSettings& s) { return s.Interface().LiveViewWindowTitle == "Remote Live View window"; },
         RegistryValue::String("Remote Live View window")},
        {"FormMain.Left", RegistryValue::String("left"),
         [](const ProgramSettings& s) { return !s.MainWindow().Window.Left; }, std::nullopt},
        {"FormMain.PanelCenterRight.Width", RegistryValue::String("320"),
         [](const ProgramSettings& s) { return !s.MainWindow().RightColumn.Width; }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::MemoryRegistry registry;
        TQV_Registry store{registry, fakes.locale};
        registry.Set(Key, c.name, c.stored);
        registry.Set(Key, "ParamsFormEosUtility.MovieRecordButtonYEdit", RegistryValue::String("-95"));  // the last row
        ProgramSettings settings(store, Defaults, locale);
        // The single report names the row, whichever type was wrong.
        EXPECT_EQ(settings.TakeLoadErrors(),
                  std::vector<std::string>{"Invalid data type for '" + std::string(c.name) + "'"});
        EXPECT_TRUE(settings.TakeLoadErrors().empty()) << "once";
        // The record holds the default, not anything derived from the value of the wrong type.
        EXPECT_TRUE(c.hasDefault(settings));
        EXPECT_EQ(settings.Interface().MovieRecordButtonY, -95) << "the values after it still load";
        EXPECT_EQ(registry.Get(Key, c.name), c.replacedBy ? *c.replacedBy : c.stored);
        // Reading() is false again after a load that hit an error.
        EXPECT_FALSE(store.Reading());
        if (c.replacedBy) {
            EXPECT_TRUE(ProgramSettings(store, Defaults, locale).TakeLoadErrors().empty())
                << "a replaced text is not reported again at the next start";
        }
    }
}

TEST_F(ProgramSettingsTest, AStoreThatRefusesTheDefaultIsReportedAndTheRestStillLoads) {
    StoreNumber("ParamsFormShooting.MaxExposuresPerRunMaskEdit", 5);
    StoreText("ParamsFormShooting.BackgroundStabilityPeriodMaskEdit", "8000");
    // Every write is refused, so replacing the value of the wrong type fails and a second report
    // follows the first.
    registry.rejectWrites = true;
    const std::tuple<uint16_t, const char*, const char*> languages[] = {
        {0x0409, "Invalid data type for ", "Error writing the data for "},
        {0x0407, "Ungültiger Datentyp für ", "Fehler beim Setzen der Daten für "}};
    // The same store is loaded once per language; since the DWORD was never replaced, each load
    // reports it again.
    for (const auto& [langId, wrongType, notWritten] : languages) {
        locale.langId = langId;
        ProgramSettings settings(store, Defaults, locale);
        EXPECT_EQ(settings.TakeLoadErrors(),
                  (std::vector<std::string>{
                      wrongType + std::string("'ParamsFormShooting.MaxExposuresPerRunMaskEdit'"),
                      notWritten + std::string("'ParamsFormShooting.MaxExposuresPerRunMaskEdit'")}));
        // The record still takes the default 999 although it could not be stored, and the later
        // row loads its 8000.
        EXPECT_EQ(settings.Shooting().MaxExposuresPerRun, 999);
        EXPECT_EQ(settings.Shooting().BackgroundStabilityPeriod, 8000);
    }
}

TEST_F(ProgramSettingsTest, StoredGeometryIsClampedToWhatAWindowCanHave) {
    // Each DWORD is read as a signed 32-bit value: 0x80000000 is INT32_MIN, 0xFFFFFFFF is -1 and
    // 0x7FFFFFFF is INT32_MAX.
    const std::pair<const char*, uint32_t> stored[] = {
        {"FormMain.Left", 0x80000000u},           {"FormMain.Top", 0x7FFFFFFFu},
        {"FormMain.Width", 0x80000000u},          {"FormMain.Height", 0x80000000u},
        {"FormMain.PanelCenterRight.Left", 0x80000000u}, {"FormMain.PanelCenterRight.Width", 0xFFFFFFFFu},
        {"FormMain.PanelCenterRightTop.Top", 0x7FFFFFFFu}, {"FormMain.PanelCenterRightTop.Height", 0x80000000u},
        {"FormMain.WindowState", 0x80000000u},
    };
    for (const auto& [name, number] : stored) StoreNumber(name, number);
    ProgramSettings settings(store, Defaults, locale);
    const MainWindowSettings& main = settings.MainWindow();
    // Positions are clamped to -32768..32767 and sizes have a lower bound of 0, so INT32_MIN and
    // -1 as a width both become 0.
    EXPECT_EQ(main.Window.Left, -32768);
    EXPECT_EQ(main.Window.Top, 32767);
    EXPECT_EQ(main.Window.Width, 0);
    EXPECT_EQ(main.Window.Height, 0);
    EXPECT_EQ(main.RightColumn.Left, -32768);
    EXPECT_EQ(main.RightColumn.Width, 0);
    EXPECT_EQ(main.RightColumnTop.Top, 32767);
    EXPECT_EQ(main.RightColumnTop.Height, 0);
    EXPECT_EQ(main.Window.WindowState, std::numeric_limits<int32_t>::min()) << "an unknown state is ignored when applied";
}

TEST_F(ProgramSettingsTest, ANewTextGoesIntoTheRecordClampedAndIntoTheStoreAsTyped) {
    ProgramSettings settings(store, Defaults, locale);
    // The record is clamped to 5000, while Text and the store keep "6000" as typed.
    settings.SetText(SettingId::TriggerButtonPressDownTime, "6000");
    EXPECT_EQ(settings.Shooting().TriggerButtonPressDownTime, 5000);
    EXPECT_EQ(settings.Text(SettingId::TriggerButtonPressDownTime), "6000");
    EXPECT_EQ(Stored("ParamsFormShooting.TriggerButtonPressDownTimeEdit"), RegistryValue::String("6000"));
    settings.SetText(SettingId::TriggerButtonPressDownTime, "");
    EXPECT_EQ(settings.Shooting().TriggerButtonPressDownTime, 5000) << "no number keeps the value";
    settings.SetText(SettingId::StayArmedAfterReconnect, "0");
    EXPECT_FALSE(settings.Shooting().StayArmedAfterReconnect);
    // A check box row parses like a number: "0" and "1" turn the flag off and on and are stored as
    // text.
    EXPECT_EQ(settings.Number(SettingId::StayArmedAfterReconnect), 0);
    EXPECT_EQ(Stored("ParamsFormShooting.StayArmedAfterReconnectCheckBox"), RegistryValue::String("0"));
    settings.SetText(SettingId::StayArmedAfterReconnect, "1");
    EXPECT_TRUE(settings.Shooting().StayArmedAfterReconnect);
    // The record gets the trimmed title; the store keeps the blanks.
    settings.SetText(SettingId::RemoteControlWindowTitle, "  EOS 500D ");
    EXPECT_EQ(settings.Interface().RemoteControlWindowTitle, "EOS 500D");
    EXPECT_EQ(Stored("ParamsFormEosUtility.RemoteControlWindowTitleEdit"), RegistryValue::String("  EOS 500D "));
}

// A copy edited elsewhere changes nothing until committed; then exactly the given settings whose
// texts differ are stored, under their rows' names, and the records in use (the same objects
// the run holds) take them. A setting the copy was not given for stays as it is in use, even
// when the copy is older than its change.
TEST_F(ProgramSettingsTest, AnEditedCopyChangesNothingUntilCommittedAndThenOnlyWhatDiffers) {
    StoreText("ParamsFormShooting.AfterTriggerIdlePauseEdit", "1234");
    ProgramSettings settings(store, Defaults, locale);
    const ShootingParams& inUse = settings.Shooting();
    const int writesOfTheLoad = registry.writes;

    // Values() gives a copy; setting texts on it parses into the copy's own records only.
    SettingValues edited = settings.Values();
    // 0x10 is hexadecimal 16, so the copy's record holds 16 while its text stays "0x10".
    edited.SetText(SettingId::AfterTriggerIdlePause, "0x10");
    edited.SetText(SettingId::LivePictureFilenamePrefix, "owl_");
    edited.SetText(SettingId::ConfirmOn, "1");
    edited.SetText(SettingId::ShutterButtonX, "-30");
    edited.SetText(SettingId::MaxExposuresPerRun, "999");  // as it is
    edited.SetText(SettingId::BurstShots, "7");            // not given to the commit
    EXPECT_EQ(edited.Records().shooting.AfterTriggerIdlePause, 16);
    EXPECT_EQ(inUse.AfterTriggerIdlePause, 1234) << "the copy is a copy";
    EXPECT_EQ(registry.writes, writesOfTheLoad);
    // Changed in use after the copy was taken, so the copy still holds the older title.
    settings.SetText(SettingId::RemoteControlWindowTitle, "EOS 7D");  // meanwhile, not in the copy

    const SettingId given[] = {SettingId::AfterTriggerIdlePause, SettingId::LivePictureFilenamePrefix, SettingId::ConfirmOn,
                               SettingId::ShutterButtonX, SettingId::MaxExposuresPerRun, SettingId::RemoteControlWindowTitle};
    const int writesBefore = registry.writes;
    // {given, 5} takes only the first five ids and leaves out the title. Of those five,
    // MaxExposuresPerRun's "999" equals its text in use, so only four differ and are written.
    // BurstShots was never given and stays at 3.
    settings.Commit(edited, {given, 5});
    EXPECT_EQ(registry.writes, writesBefore + 4) << "only what differs is written";
    EXPECT_EQ(Stored("ParamsFormShooting.AfterTriggerIdlePauseEdit"), RegistryValue::String("0x10")) << "as typed";
    EXPECT_EQ(Stored("ParamsFormShooting.LivePictureFilenamePrefixEdit"), RegistryValue::String("owl_"));
    EXPECT_EQ(Stored("ParamsFormTriggerRules.ConfirmCheckBox"), RegistryValue::String("1"));
    EXPECT_EQ(Stored("ParamsFormEosUtility.ShutterButtonXEdit"), RegistryValue::String("-30"));
    // The default in use was not written back, so the row stays absent.
    EXPECT_EQ(Stored("ParamsFormShooting.MaxExposuresPerRunMaskEdit"), std::nullopt);
    EXPECT_EQ(Stored("ParamsFormTriggerRules.BurstShotsEdit"), std::nullopt);
    // inUse refers to the record held by settings, so the commit updated that object in place.
    EXPECT_EQ(inUse.AfterTriggerIdlePause, 16);
    EXPECT_EQ(inUse.LivePictureFilenamePrefix, "owl_");
    EXPECT_TRUE(settings.TriggerRules().ConfirmOn);
    EXPECT_EQ(settings.TriggerRules().BurstShots, 3);
    EXPECT_EQ(settings.Interface().ShutterButtonX, -30);
    EXPECT_EQ(settings.Interface().RemoteControlWindowTitle, "EOS 7D") << "a change the copy did not make stays";
    EXPECT_EQ(settings.Text(SettingId::AfterTriggerIdlePause), "0x10");

    // Passing the whole array gives all six ids; no value in use differs from itself.
    settings.Commit(settings.Values(), given);
    EXPECT_EQ(registry.writes, writesBefore + 4) << "committing the values in use writes nothing";
}

// The rules on regions: each off at the first start with its numbers ready, read back as
// stored, and the visitor size kept with a point however it was typed.
TEST_F(ProgramSettingsTest, TheRegionRulesAreOffAtFirstReadBackAndTheVisitorSizeIsStoredWithAPoint) {
    struct Case {
        const char* name;
        const char* stored;  // nothing: not stored, the first start
        std::function<int32_t(const TriggerRuleParams&)> field;
        int32_t value;
    };
    // At a first start the region rules are off and their numbers are 50 hundredths (0.5 %), 30 %
    // and 2 ticks. Stored values are read as given, so "1.5" and " 2 " percent become 150 and 200
    // hundredths.
    const Case cases[] = {
        {"ParamsFormTriggerRules.PerPixelBackgroundCheckBox", nullptr, [](auto& r) { return r.PerPixelBackgroundOn; }, 0},
        {"ParamsFormTriggerRules.VisitorSizeCheckBox", nullptr, [](auto& r) { return r.VisitorSizeOn; }, 0},
        {"ParamsFormTriggerRules.VisitorSizePercentEdit", nullptr, [](auto& r) { return r.VisitorSizeHundredths; }, 50},
        {"ParamsFormTriggerRules.VisitorMaxCheckBox", nullptr, [](auto& r) { return r.VisitorMaxOn; }, 0},
        {"ParamsFormTriggerRules.VisitorMaxPercentEdit", nullptr, [](auto& r) { return r.VisitorMaxPercent; }, 30},
        {"ParamsFormTriggerRules.PersistCheckBox", nullptr, [](auto& r) { return r.PersistOn; }, 0},
        {"ParamsFormTriggerRules.PersistTicksEdit", nullptr, [](auto& r) { return r.PersistTicks; }, 2},
        {"ParamsFormTriggerRules.BusyAreasCheckBox", nullptr, [](auto& r) { return r.BusyAreasOn; }, 0},
        {"ParamsFormTriggerRules.PerPixelBackgroundCheckBox", "1", [](auto& r) { return r.PerPixelBackgroundOn; }, 1},
        {"ParamsFormTriggerRules.VisitorSizeCheckBox", "1", [](auto& r) { return r.VisitorSizeOn; }, 1},
        {"ParamsFormTriggerRules.VisitorSizePercentEdit", "1.5", [](auto& r) { return r.VisitorSizeHundredths; }, 150},
        {"ParamsFormTriggerRules.VisitorSizePercentEdit", "0.25", [](auto& r) { return r.VisitorSizeHundredths; }, 25},
        {"ParamsFormTriggerRules.VisitorSizePercentEdit", " 2 ", [](auto& r) { return r.VisitorSizeHundredths; }, 200},
        {"ParamsFormTriggerRules.VisitorMaxCheckBox", "1", [](auto& r) { return r.VisitorMaxOn; }, 1},
        {"ParamsFormTriggerRules.VisitorMaxPercentEdit", "20", [](auto& r) { return r.VisitorMaxPercent; }, 20},
        {"ParamsFormTriggerRules.PersistCheckBox", "1", [](auto& r) { return r.PersistOn; }, 1},
        {"ParamsFormTriggerRules.PersistTicksEdit", "4", [](auto& r) { return r.PersistTicks; }, 4},
        {"ParamsFormTriggerRules.BusyAreasCheckBox", "1", [](auto& r) { return r.BusyAreasOn; }, 1},
    };
    // Each case loads from a registry that holds only its one value, so no value can come from
    // another case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + (c.stored ? c.stored : "(none)"));
        platform::MemoryRegistry registry;
        TQV_Registry store{registry, locale};
        if (c.stored) registry.Set(Key, c.name, RegistryValue::String(c.stored));
        ProgramSettings settings(store, Defaults, locale);
        EXPECT_TRUE(settings.TakeLoadErrors().empty());
        EXPECT_EQ(c.field(settings.TriggerRules()), c.value);
        EXPECT_EQ(registry.writes, 0);
    }

    ProgramSettings settings(store, Defaults, locale);
    const TriggerRuleParams before = settings.TriggerRules();
    SettingValues edited = settings.Values();
    // A comma is accepted, and the text is rewritten with a point and one decimal because the
    // second is zero: 40 hundredths give "0.4".
    edited.SetText(SettingId::VisitorSizeHundredths, "0,40");
    EXPECT_EQ(edited.Text(SettingId::VisitorSizeHundredths), "0.4") << "kept with a point";
    edited.SetText(SettingId::VisitorMaxPercent, "abc");
    EXPECT_EQ(edited.Text(SettingId::VisitorMaxPercent), "abc") << "no number stays as typed for OK to name";
    const SettingId given[] = {SettingId::VisitorSizeHundredths};
    // Only the visitor size is committed, so the invalid maximum reaches neither the store nor the
    // records.
    settings.Commit(edited, given);
    EXPECT_EQ(Stored("ParamsFormTriggerRules.VisitorSizePercentEdit"), RegistryValue::String("0.4"));
    TriggerRuleParams expected = before;
    expected.VisitorSizeHundredths = 40;
    EXPECT_EQ(settings.TriggerRules(), expected) << "nothing else changed";
}

TEST_F(ProgramSettingsTest, AGeometryValueIsStoredAsANumberAndTakenClamped) {
    ProgramSettings settings(store, Defaults, locale);
    // Stored as a REG_DWORD holding the value's two's complement: -20 becomes 0xFFFFFFEC.
    settings.SetGeometry(SettingId::WindowLeft, -20);
    settings.SetGeometry(SettingId::RightColumnTopHeight, 40000);
    EXPECT_EQ(Stored("FormMain.Left"), RegistryValue::DWord(0xFFFFFFECu));
    EXPECT_EQ(Stored("FormMain.PanelCenterRightTop.Height"), RegistryValue::DWord(40000)) << "stored as given";
    EXPECT_EQ(settings.MainWindow().Window.Left, -20);
    EXPECT_EQ(settings.MainWindow().RightColumnTop.Height, 32767) << "the record clamped, as a load would";
}

}  // namespace
}  // namespace kv
