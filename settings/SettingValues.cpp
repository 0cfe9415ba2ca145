#include "settings/SettingValues.h"

#include "platform/LocaleFormat.h"
#include "settings/NumberText.h"

#include <algorithm>

namespace kv {

SettingValues::SettingValues(const platform::LocaleInfo& locale) : locale_(&locale), texts_(SettingsTable().size()) {}

const std::string& SettingValues::Text(SettingId id) const { return texts_[static_cast<size_t>(id)]; }

// The row's field in the records, read only.
SettingField SettingValues::Field(SettingId id) const { return SettingRowOf(id).field(const_cast<SettingsRecords&>(records_)); }

int32_t SettingValues::Number(SettingId id) const {
    const SettingField field = Field(id);
    return field.flag ? (*field.flag ? 1 : 0) : *field.number;
}

double SettingValues::Fraction(SettingId id) const { return *Field(id).fraction; }

void SettingValues::SetText(SettingId id, const std::string& text) {
    const SettingRow& row = SettingRowOf(id);
    texts_[static_cast<size_t>(id)] = text;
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
            *field.fraction = platform::ParseFloat(text, *locale_).value_or(*field.fraction);
            break;
        case SettingKind::Flag:
            if (const auto parsed = ParseInt32(text)) *field.flag = *parsed != 0;
            break;
        case SettingKind::Geometry: break;
    }
}

void SettingValues::SetGeometry(SettingId id, int32_t value) {
    const SettingRow& row = SettingRowOf(id);
    *row.field(records_).geometry = std::clamp(value, row.low, row.high);
}

}  // namespace kv
