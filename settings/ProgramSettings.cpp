#include "settings/ProgramSettings.h"

#include "platform/CommonServices.h"
#include "platform/LocaleFormat.h"
#include "platform/Registry.h"
#include "texts/Texts.h"
#include "settings/NumberCheck.h"
#include "settings/NumberText.h"
#include "settings/QV_Registry.h"

#include <algorithm>
#include <utility>

namespace kv {

SettingDefaults DefaultsFor(const std::string& myPicturesFolder, uint16_t langId) {
    return {ProgramFolderIn(myPicturesFolder), Text(TextId::DefaultLiveViewWindowTitle, LanguageFor(langId))};
}

ProgramSettings::ProgramSettings(TQV_Registry& store, SettingDefaults defaults, const platform::LocaleInfo& locale)
    : store_(store), locale_(locale), texts_(SettingsTable().size()) {
    Load(defaults);
}

std::string ProgramSettings::DefaultText(const SettingRow& row, const SettingDefaults& defaults) {
    switch (row.defaultFrom) {
        case DefaultFrom::PicturesFolder: return defaults.picturesFolder;
        case DefaultFrom::LiveViewWindowTitle: return defaults.liveViewWindowTitle;
        case DefaultFrom::Row: break;
    }
    if (row.kind == SettingKind::Fraction) return platform::FormatFloat15(*row.field(records_).fraction, locale_);
    return row.defaultText ? row.defaultText : "";
}

// Each value by itself: a missing one gives its default, one of the wrong type too, and its
// error is kept; a text setting's default then replaces it in the store as well. A stored
// number that is no number or out of bounds is kept in the store and reported.
void ProgramSettings::Load(const SettingDefaults& defaults) {
    for (const SettingRow& row : SettingsTable()) {
        try {
            if (row.kind == SettingKind::Geometry) {
                if (const auto value = store_.ReadDWordValue(row.name)) TakeGeometry(row, *value);
            } else if (const auto stored = store_.ReadTextValue(row.name)) {
                TakeText(row, *stored);
                ReportStoredNumber(row, *stored);
            } else {
                TakeText(row, DefaultText(row, defaults));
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
    TakeText(row, text);
    try {
        store_.WriteStr(row.name, text);
    } catch (const platform::RegistryError& e) {
        loadErrors_.push_back(e.what());
    }
}

void ProgramSettings::TakeText(const SettingRow& row, const std::string& text) {
    texts_[static_cast<size_t>(row.id)] = text;
    const SettingField field = row.field(records_);
    switch (row.kind) {
        case SettingKind::Text: *field.text = text; break;
        case SettingKind::TrimmedText: *field.text = TrimBlanks(text); break;
        case SettingKind::Number:
        case SettingKind::DecimalNumber: {
            const auto parsed = row.kind == SettingKind::Number ? ParseInt32(text) : ParseDecimalInt32(text);
            *field.number = std::clamp(parsed.value_or(*field.number), row.low, row.high);
            break;
        }
        case SettingKind::Fraction:
            *field.fraction = platform::ParseFloat(text, locale_).value_or(*field.fraction);
            break;
        case SettingKind::Flag:
            if (const auto parsed = ParseInt32(text)) *field.flag = *parsed != 0;
            break;
        case SettingKind::Geometry: break;
    }
}

void ProgramSettings::ReportStoredNumber(const SettingRow& row, const std::string& stored) {
    if (row.kind != SettingKind::Number && row.kind != SettingKind::DecimalNumber) return;
    if (auto problem = StoredNumberProblem(row, stored, *row.field(records_).number, UserLanguage(locale_)))
        loadErrors_.push_back(std::move(*problem));
}

void ProgramSettings::TakeGeometry(const SettingRow& row, int32_t value) {
    *row.field(records_).geometry = std::clamp(value, row.low, row.high);
}

const std::string& ProgramSettings::Text(SettingId id) const { return texts_[static_cast<size_t>(id)]; }

int32_t ProgramSettings::Number(SettingId id) const {
    const SettingField field = SettingRowOf(id).field(const_cast<SettingsRecords&>(records_));
    return field.flag ? (*field.flag ? 1 : 0) : *field.number;
}

void ProgramSettings::SetText(SettingId id, const std::string& text) {
    const SettingRow& row = SettingRowOf(id);
    TakeText(row, text);
    store_.WriteStr(row.name, text);
}

std::vector<std::string> ProgramSettings::TakeLoadErrors() { return std::exchange(loadErrors_, {}); }

}  // namespace kv
