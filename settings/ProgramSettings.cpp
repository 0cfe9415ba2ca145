#include "settings/ProgramSettings.h"

#include "platform/CommonServices.h"
#include "platform/LocaleFormat.h"
#include "platform/Registry.h"
#include "texts/Texts.h"
#include "settings/NumberCheck.h"
#include "settings/NumberText.h"
#include "settings/QV_Registry.h"

#include <utility>

namespace kv {

SettingDefaults DefaultsFor(const std::string& myPicturesFolder, uint16_t langId) {
    return {ProgramFolderIn(myPicturesFolder), Text(TextId::DefaultLiveViewWindowTitle, LanguageFor(langId))};
}

ProgramSettings::ProgramSettings(TQV_Registry& store, SettingDefaults defaults, const platform::LocaleInfo& locale)
    : store_(store), locale_(locale), values_(locale) {
    Load(defaults);
}

std::string ProgramSettings::DefaultText(const SettingRow& row, const SettingDefaults& defaults) {
    switch (row.defaultFrom) {
        case DefaultFrom::PicturesFolder: return defaults.picturesFolder;
        case DefaultFrom::LiveViewWindowTitle: return defaults.liveViewWindowTitle;
        case DefaultFrom::Row: break;
    }
    if (row.kind == SettingKind::Fraction) return platform::FormatFloat15(values_.Fraction(row.id), locale_);
    return row.defaultText ? row.defaultText : "";
}

// Each value by itself: a missing one gives its default, one of the wrong type too, and its
// error is kept; a text setting's default then replaces it in the store as well. A stored
// number that is no number or out of bounds is kept in the store and reported.
void ProgramSettings::Load(const SettingDefaults& defaults) {
    for (const SettingRow& row : SettingsTable()) {
        try {
            if (row.kind == SettingKind::Geometry) {
                if (const auto value = store_.ReadDWordValue(row.name)) values_.SetGeometry(row.id, *value);
            } else if (const auto stored = store_.ReadTextValue(row.name)) {
                values_.SetText(row.id, *stored);
                ReportStoredNumber(row, *stored);
            } else {
                values_.SetText(row.id, DefaultText(row, defaults));
            }
        } catch (const platform::RegistryError& e) {
            loadErrors_.push_back(e.what());
            if (row.kind != SettingKind::Geometry) ReplaceByDefault(row, defaults);
        }
    }
}

// A store that refuses the default is reported too; the record has it all the same.
void ProgramSettings::ReplaceByDefault(const SettingRow& row, const SettingDefaults& defaults) {
    const std::string text = DefaultText(row, defaults);
    values_.SetText(row.id, text);
    try {
        store_.WriteStr(row.name, text);
    } catch (const platform::RegistryError& e) {
        loadErrors_.push_back(e.what());
    }
}

void ProgramSettings::ReportStoredNumber(const SettingRow& row, const std::string& stored) {
    if (!HoldsNumber(row.kind)) return;
    if (auto problem = StoredNumberProblem(row, stored, values_.Number(row.id), UserLanguage(locale_)))
        loadErrors_.push_back(std::move(*problem));
}

void ProgramSettings::SetText(SettingId id, const std::string& text) {
    values_.SetText(id, text);
    store_.WriteStr(SettingRowOf(id).name, text);
}

void ProgramSettings::SetGeometry(SettingId id, int32_t value) {
    values_.SetGeometry(id, value);
    store_.WriteDWord(SettingRowOf(id).name, value);
}

void ProgramSettings::Commit(const SettingValues& edited, std::span<const SettingId> settings) {
    for (const SettingId id : settings)
        if (SettingRowOf(id).kind != SettingKind::Geometry && edited.Text(id) != values_.Text(id)) SetText(id, edited.Text(id));
}

std::vector<std::string> ProgramSettings::TakeLoadErrors() { return std::exchange(loadErrors_, {}); }

}  // namespace kv
