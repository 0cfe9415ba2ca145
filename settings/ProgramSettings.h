#pragma once

#include "settings/SettingValues.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace kv {

class TQV_Registry;
namespace platform {
class LocaleInfo;
}

// First-start values that depend on the user.
struct SettingDefaults {
    // The user's pictures folder + "\\Kestrelview": the root of saved live-view pictures.
    std::string picturesFolder;
    // EOS Utility's live-view window title in the user's language.
    std::string liveViewWindowTitle;
};

// The defaults for a user with this pictures folder (without trailing backslash, or empty)
// and language.
SettingDefaults DefaultsFor(const std::string& myPicturesFolder, uint16_t langId);

// The program's settings: the records, loaded from the store through the settings table
// before any window exists, and changed and stored through it while the program runs; every
// write to the store goes through here.
// A stored value of the wrong type is replaced by its default, in the records and (for a
// text) in the store, and its error is kept for one report once the windows exist. A stored
// number that is no number or lies outside its bounds is reported the same way; the record
// holds its clamped value (or, for no number, its start value) and the store keeps the text.
// The records stay where they are for the program's life: the run reads them by reference.
class ProgramSettings {
public:
    // The locale reads and formats the threshold.
    ProgramSettings(TQV_Registry& store, SettingDefaults defaults, const platform::LocaleInfo& locale);
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    const MainWindowSettings& MainWindow() const { return values_.Records().mainWindow; }
    const ShootingParams& Shooting() const { return values_.Records().shooting; }
    const UtilityInterfaceParams& Interface() const { return values_.Records().utility; }
    const TriggerRuleParams& TriggerRules() const { return values_.Records().triggerRules; }

    // The values in use; a settings dialog edits a copy of them.
    const SettingValues& Values() const { return values_; }
    // The text of a REG_SZ setting as stored (or its default): what its edit shows.
    const std::string& Text(SettingId id) const { return values_.Text(id); }
    // A number setting's value in its record (a flag's is 1 or 0).
    int32_t Number(SettingId id) const { return values_.Number(id); }

    // A new text for a REG_SZ setting, as typed: the record takes it (a number that does not
    // parse keeps the field's value; clamped), and the store gets the text at once.
    void SetText(SettingId id, const std::string& text);
    // A new value of a geometry setting: the store gets it as a REG_DWORD, the record clamped.
    void SetGeometry(SettingId id, int32_t value);
    // An edited copy of the values: each of the given REG_SZ settings whose text differs from
    // the one in use is taken as by SetText, in the order given; nothing else is written or
    // touched (the copy may be older than a change to a setting it does not edit).
    void Commit(const SettingValues& edited, std::span<const SettingId> settings);

    // The errors and reports of the load, each once; empty after the first call.
    std::vector<std::string> TakeLoadErrors();

private:
    void Load(const SettingDefaults& defaults);
    std::string DefaultText(const SettingRow& row, const SettingDefaults& defaults);
    void ReplaceByDefault(const SettingRow& row, const SettingDefaults& defaults);
    void ReportStoredNumber(const SettingRow& row, const std::string& stored);

    TQV_Registry& store_;
    const platform::LocaleInfo& locale_;
    SettingValues values_;
    std::vector<std::string> loadErrors_;
};

}  // namespace kv
