// The three settings dialogs edit a copy of the settings: Cancel after edits leaves the records
// and the store untouched, OK commits exactly the changed values through the settings table,
// and a value OK refuses commits nothing, not even the acceptable ones beside it.
#include "dialogs/FormParamsEosUtility.h"
#include "dialogs/FormParamsShooting.h"
#include "dialogs/FormParamsTriggerRules.h"

#include "tests/support/HeadlessProgramTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

using platform::RegistryValue;

// An edit of a dialog, what is typed into it and the setting it shows.
template <typename Dialog>
struct Typed {
    ui::Edit Dialog::*edit;
    const char* text;
    SettingId setting;
};

// Every record the settings hold, compared as a whole.
struct RecordsSeen {
    MainWindowSettings mainWindow;
    ShootingParams shooting;
    UtilityInterfaceParams utility;
    TriggerRuleParams triggerRules;
    explicit RecordsSeen(const ProgramSettings& s)
        : mainWindow(s.MainWindow()), shooting(s.Shooting()), utility(s.Interface()), triggerRules(s.TriggerRules()) {}
    friend bool operator==(const RecordsSeen&, const RecordsSeen&) = default;
};

class SettingsCopyTest : public test::HeadlessProgramTest {
protected:
    std::optional<RegistryValue> Stored(SettingId id) const {
        return registry.Get(KestrelviewRegPath, SettingRowOf(id).name);
    }

    // Types the changes into the shown dialog and ends it with Cancel.
    template <typename Dialog>
    void CancelAfterEdits(const std::vector<Typed<Dialog>>& changes) {
        ProgramSettings settings = LoadSettings();
        Dialog dialog(backend, fakes.Get(), settings);
        const RecordsSeen before(settings);
        backend.onModal = [&](ui::Form&) {
            for (const auto& c : changes) (dialog.*(c.edit)).SetText(c.text);
            dialog.CancelButton.Click();
        };
        EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Cancel);
        EXPECT_TRUE(RecordsSeen(settings) == before) << "the records are untouched";
        EXPECT_EQ(registry.writes, 0) << "the store is untouched";
        for (const auto& c : changes) EXPECT_EQ(Stored(c.setting), std::nullopt) << SettingRowOf(c.setting).name;
    }

    // Types the changes and ends the dialog with OK: the store holds exactly the typed texts
    // under the settings' own names, and the records in use are what a new start loads.
    template <typename Dialog>
    void OkAfterEdits(const std::vector<Typed<Dialog>>& changes) {
        ProgramSettings settings = LoadSettings();
        Dialog dialog(backend, fakes.Get(), settings);
        const ShootingParams& runReads = settings.Shooting();  // as the run holds it
        const int writesBefore = registry.writes;
        backend.onModal = [&](ui::Form&) {
            for (const auto& c : changes) (dialog.*(c.edit)).SetText(c.text);
            dialog.OkButton.Click();
        };
        EXPECT_EQ(dialog.ShowModal(), ui::ModalResult::Ok);
        EXPECT_EQ(registry.writes - writesBefore, static_cast<int>(changes.size())) << "one write per changed value";
        for (const auto& c : changes)
            EXPECT_EQ(Stored(c.setting), RegistryValue::String(c.text)) << SettingRowOf(c.setting).name;
        const ProgramSettings reloaded = LoadSettings();
        EXPECT_TRUE(RecordsSeen(settings) == RecordsSeen(reloaded)) << "the records are what the store gives";
        EXPECT_EQ(runReads, reloaded.Shooting()) << "what the run reads is the committed record";
    }

    // Types acceptable changes and one that is not, presses OK, which refuses, and then
    // cancels: nothing was committed at any time.
    template <typename Dialog>
    void RefusedOk(const std::vector<Typed<Dialog>>& acceptable, const Typed<Dialog>& refused) {
        ProgramSettings settings = LoadSettings();
        Dialog dialog(backend, fakes.Get(), settings);
        const RecordsSeen before(settings);
        backend.onModal = [&](ui::Form&) {
            for (const auto& c : acceptable) (dialog.*(c.edit)).SetText(c.text);
            (dialog.*(refused.edit)).SetText(refused.text);
            dialog.OkButton.Click();
            EXPECT_EQ(dialog.GetModalResult(), ui::ModalResult::None) << "OK is refused";
            EXPECT_EQ(backend.Messages().size(), 1u);
            EXPECT_TRUE(RecordsSeen(settings) == before) << "nothing committed while the dialog stays open";
            EXPECT_EQ(registry.writes, 0);
            dialog.CancelButton.Click();
        };
        dialog.ShowModal();
        EXPECT_TRUE(RecordsSeen(settings) == before);
        EXPECT_EQ(registry.writes, 0);
    }
};

using Shooting = TParamsFormShooting;
using Rules = TParamsFormTriggerRules;
using Interface = TParamsFormEosUtility;

const std::vector<Typed<Shooting>> ShootingChanges{
    {&Shooting::AfterTriggerIdlePauseEdit, "250", SettingId::AfterTriggerIdlePause},
    {&Shooting::FramesBeforeShotEdit, "3", SettingId::FramesBeforeShot},
    {&Shooting::LivePictureFilenamePrefixEdit, " owl_", SettingId::LivePictureFilenamePrefix},
    {&Shooting::LivePictureRootPathEdit, "E:\\Eulen", SettingId::LivePictureRootPath},
};
const std::vector<Typed<Rules>> RulesChanges{
    {&Rules::BurstShotsEdit, "5", SettingId::BurstShots},
    {&Rules::NoiseFloorEdit, "0x20", SettingId::NoiseFloor},
};
const std::vector<Typed<Interface>> InterfaceChanges{
    {&Interface::RemoteControlWindowTitleEdit, "EOS 7D", SettingId::RemoteControlWindowTitle},
    {&Interface::ShutterButtonYEdit, "-12", SettingId::ShutterButtonY},
    {&Interface::LiveViewWindowTitleEdit, " Live ", SettingId::LiveViewWindowTitle},
};

TEST_F(SettingsCopyTest, CancelAfterEditsLeavesTheRecordsAndTheStoreUntouched) {
    {
        SCOPED_TRACE("shooting");
        CancelAfterEdits(ShootingChanges);
    }
    {
        SCOPED_TRACE("trigger rules");
        CancelAfterEdits(RulesChanges);
    }
    {
        SCOPED_TRACE("interface");
        CancelAfterEdits(InterfaceChanges);
    }
}

TEST_F(SettingsCopyTest, OkCommitsExactlyTheChangesThroughTheSettingsTable) {
    {
        SCOPED_TRACE("shooting");
        OkAfterEdits(ShootingChanges);
    }
    {
        SCOPED_TRACE("trigger rules");
        OkAfterEdits(RulesChanges);
    }
    {
        SCOPED_TRACE("interface");
        OkAfterEdits(InterfaceChanges);
    }
}

TEST_F(SettingsCopyTest, AValueOkRefusesCommitsNothing) {
    {
        SCOPED_TRACE("shooting");
        RefusedOk(ShootingChanges, {&Shooting::MaxExposuresPerRunMaskEdit, "1000", SettingId::MaxExposuresPerRun});
    }
    backend.ClearMessages();
    {
        SCOPED_TRACE("trigger rules");
        RefusedOk(RulesChanges, {&Rules::ActiveToHourEdit, "24", SettingId::ActiveToHour});
    }
    backend.ClearMessages();
    {
        SCOPED_TRACE("interface");
        RefusedOk(InterfaceChanges, {&Interface::MovieRecordButtonXEdit, "9.5", SettingId::MovieRecordButtonX});
    }
}

}  // namespace
}  // namespace kv
