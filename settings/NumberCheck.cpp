#include "settings/NumberCheck.h"

#include "settings/NumberText.h"
#include "texts/Texts.h"

namespace kv {

namespace {

// A label without the colon and blanks that lead over to its edit.
std::string FieldName(std::string_view label) {
    while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.remove_suffix(1);
    while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
    return std::string(label);
}

bool Fits(const SettingRow& row, int32_t value) { return row.low <= value && value <= row.high; }

}  // namespace

std::optional<int32_t> ParseSettingNumber(const SettingRow& row, std::string_view text) {
    return row.kind == SettingKind::DecimalNumber ? ParseDecimalInt32(text) : ParseInt32(text);
}

std::optional<std::string> TypedNumberProblem(const SettingRow& row, std::string_view text, std::string_view label,
                                              Language language) {
    const auto value = ParseSettingNumber(row, text);
    if (!value) return WithValues(Text(TextId::TypedValueNoNumber, language), {FieldName(label)});
    if (!Fits(row, *value))
        return WithValues(Text(TextId::TypedValueOutOfRange, language),
                          {FieldName(label), std::to_string(row.low), std::to_string(row.high)});
    return std::nullopt;
}

std::optional<std::string> StoredNumberProblem(const SettingRow& row, std::string_view text, int32_t used,
                                               Language language) {
    const auto value = ParseSettingNumber(row, text);
    if (!value) return WithValues(Text(TextId::StoredValueNoNumber, language), {std::string(text), row.name, std::to_string(used)});
    if (!Fits(row, *value))
        return WithValues(Text(TextId::StoredValueOutOfRange, language), {std::string(text), row.name, std::to_string(row.low),
                                                                 std::to_string(row.high), std::to_string(used)});
    return std::nullopt;
}

}  // namespace kv
