/*
 * Holds the settings' records and, for each table row, the text last stored or typed, and turns
 * each text into its record field according to the row's kind. SetText is this class's one path
 * from a text to a number, fraction or flag field. TakeNumbers feeds values changed in other
 * records back through it, which keeps texts and fields in step. Geometry values skip the texts
 * and go straight to the record, clamped.
 */
#include "settings/SettingValues.h"

#include "platform/LocaleFormat.h"
#include "settings/NumberCheck.h"
#include "settings/NumberText.h"

#include <algorithm>

namespace kv {

// One text per table row, indexed by id; geometry rows keep theirs empty.
SettingValues::SettingValues(const platform::LocaleInfo& locale) : locale_(&locale), texts_(SettingsTable().size()) {}

const std::string& SettingValues::Text(SettingId id) const { return texts_[static_cast<size_t>(id)]; }

// The row's field in the records, read only.
SettingField SettingValues::Field(SettingId id) const { return SettingRowOf(id).field(const_cast<SettingsRecords&>(records_)); }

int32_t SettingValues::Number(SettingId id) const {
    const SettingField field = Field(id);
    // Call only for a flag or number row; other kinds have no number field to read.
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
        case SettingKind::DecimalNumber:
        case SettingKind::Tenths:
        case SettingKind::Hundredths:
        case SettingKind::TenThousandths: {
            // A text that fails to parse keeps the field's current value, still clamped; with
            // ConfirmTicks' bounds of 1 to 10, a parsed 50 is recorded as 10 while its text keeps
            // what was typed.
            const auto parsed = ParseSettingNumber(row, text);
            *field.number = std::clamp(parsed.value_or(*field.number), row.low, row.high);
            // Fixed-point numbers are kept with a point, however they were typed.
            if (parsed && DecimalsOf(row.kind) > 0) texts_[static_cast<size_t>(id)] = SettingNumberText(row, *parsed);
            break;
        }
        case SettingKind::Fraction:
            *field.fraction = platform::ParseFloat(text, *locale_).value_or(*field.fraction);
            break;
        case SettingKind::Flag:
            // Any non-zero number, hexadecimal included, sets the flag; a text that is no number
            // leaves it as it was.
            if (const auto parsed = ParseInt32(text)) *field.flag = *parsed != 0;
            break;
        case SettingKind::Geometry: break;
    }
}

void SettingValues::TakeNumbers(const SettingsRecords& records, std::span<const SettingId> settings) {
    for (const SettingId id : settings) {
        const SettingRow& row = SettingRowOf(id);
        const SettingField theirs = row.field(const_cast<SettingsRecords&>(records));
        if (theirs.flag) {
            // Flags are compared as booleans, so a record's true matches a current Number of 1 and
            // nothing is rewritten.
            if (*theirs.flag != (Number(id) != 0)) SetText(id, *theirs.flag ? "1" : "0");
        } else if (theirs.number && HoldsNumber(row.kind) && *theirs.number != Number(id)) {
            // Only differing values are rewritten, so the others keep their texts as typed;
            // fraction and text rows have neither pointer and are skipped.
            SetText(id, SettingNumberText(row, *theirs.number));
        }
    }
}

// A value below the row's low is raised to it and one above its high is lowered to it.
void SettingValues::SetGeometry(SettingId id, int32_t value) {
    const SettingRow& row = SettingRowOf(id);
    *row.field(records_).geometry = std::clamp(value, row.low, row.high);
}

}  // namespace kv
