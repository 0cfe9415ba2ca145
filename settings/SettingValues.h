#pragma once

#include "settings/SettingsTable.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kv {

namespace platform {
class LocaleInfo;
}

// The settings' records together with the text of each REG_SZ setting as stored or typed. The
// program's settings hold the values in use; a settings dialog edits a copy and hands it back
// on OK (ProgramSettings::Commit), so that the values in use change only then.
class SettingValues {
public:
    // The locale reads the threshold, the one setting written in the user's number format.
    explicit SettingValues(const platform::LocaleInfo& locale);

    const SettingsRecords& Records() const { return records_; }

    // The text of a REG_SZ setting as stored or typed (empty for a geometry setting).
    const std::string& Text(SettingId id) const;
    // A number setting's value in its record (a flag's is 1 or 0).
    int32_t Number(SettingId id) const;
    // A fraction setting's value in its record.
    double Fraction(SettingId id) const;

    // A REG_SZ setting's new text: the record takes it by the setting's kind (a number is
    // clamped, one that does not parse keeps the field's value, a trimmed text is trimmed).
    void SetText(SettingId id, const std::string& text);
    // Each flag and number setting of those given whose value in records differs from this
    // one's takes it, as its edit or check box would give it (a flag "1" or "0", a number as its
    // row writes it); the others keep their texts as typed.
    void TakeNumbers(const SettingsRecords& records, std::span<const SettingId> settings);
    // A geometry setting's value, clamped to its row's bounds.
    void SetGeometry(SettingId id, int32_t value);

private:
    SettingField Field(SettingId id) const;

    const platform::LocaleInfo* locale_;
    SettingsRecords records_;
    std::vector<std::string> texts_;
};

}  // namespace kv
