/*
 * Reads, writes and checks number settings according to the kind in their SettingRow. DecimalsOf
 * picks fixed-point reading and writing. Otherwise the row chooses between decimal-only and
 * general integer parsing. The two problem functions first parse, then check the row's inclusive
 * bounds, and build a message in the given language. Typed texts are named by their cleaned label,
 * stored texts by the row's name and the value used instead.
 */
#include "settings/NumberCheck.h"

#include "settings/NumberText.h"
#include "texts/Texts.h"

namespace kv {

namespace {

// A label without the colon and blanks that lead over to its edit.
std::string FieldName(std::string_view label) {
    while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.remove_suffix(1);
    while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
    // "Max camera shoots per run: " becomes "Max camera shoots per run"; leading blanks are
    // dropped too.
    return std::string(label);
}

// Both bounds are inclusive.
bool Fits(const SettingRow& row, int32_t value) { return row.low <= value && value <= row.high; }

// Why a text is no number of the row's kind.
TextId NoNumberText(const SettingRow& row, bool typed) {
    // Any count above two takes the ten-thousandths texts.
    switch (DecimalsOf(row.kind)) {
        case 0: return typed ? TextId::TypedValueNoNumber : TextId::StoredValueNoNumber;
        case 1: return typed ? TextId::TypedValueNoTenths : TextId::StoredValueNoTenths;
        case 2: return typed ? TextId::TypedValueNoHundredths : TextId::StoredValueNoHundredths;
        default: return typed ? TextId::TypedValueNoTenThousandths : TextId::StoredValueNoTenThousandths;
    }
}

}  // namespace

std::optional<int32_t> ParseSettingNumber(const SettingRow& row, std::string_view text) {
    // A nonzero decimal count reads fixed point, so a Hundredths text "0.25" gives 25.
    if (const int decimals = DecimalsOf(row.kind)) return ParseFixedPoint(text, decimals);
    return row.kind == SettingKind::DecimalNumber ? ParseDecimalInt32(text) : ParseInt32(text);
}

std::string SettingNumberText(const SettingRow& row, int32_t value) {
    const int decimals = DecimalsOf(row.kind);
    // Formatting mirrors parsing: a Hundredths value 25 is written as "0.25".
    return decimals > 0 ? FixedPointText(value, decimals) : std::to_string(value);
}

std::optional<std::string> TypedNumberProblem(const SettingRow& row, std::string_view text, std::string_view label,
                                              Language language) {
    const auto value = ParseSettingNumber(row, text);
    // A text that does not parse is reported before any range check, so an out-of-range message
    // always has a number behind it.
    if (!value) return WithValues(Text(NoNumberText(row, true), language), {FieldName(label)});
    if (!Fits(row, *value))
        return WithValues(Text(TextId::TypedValueOutOfRange, language),
                          {FieldName(label), SettingNumberText(row, row.low), SettingNumberText(row, row.high)});
    return std::nullopt;
}

std::optional<std::string> StoredNumberProblem(const SettingRow& row, std::string_view text, int32_t used,
                                               Language language) {
    const auto value = ParseSettingNumber(row, text);
    const std::string usedText = SettingNumberText(row, used);
    // The stored text is quoted as it is, next to the row's name and the value used instead, so
    // the user sees what was replaced.
    if (!value) return WithValues(Text(NoNumberText(row, false), language), {std::string(text), row.name, usedText});
    if (!Fits(row, *value))
        return WithValues(Text(TextId::StoredValueOutOfRange, language),
                          {std::string(text), row.name, SettingNumberText(row, row.low), SettingNumberText(row, row.high), usedText});
    return std::nullopt;
}

}  // namespace kv
