#pragma once

#include "settings/SettingsTable.h"
#include "texts/Language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// A number setting's text as its row reads it (Number: decimal or hexadecimal, DecimalNumber:
// decimal only, Hundredths: in hundredths); nothing if it is no number. Not yet clamped.
std::optional<int32_t> ParseSettingNumber(const SettingRow& row, std::string_view text);

// A number setting's value as its edit shows it and the store keeps it: decimal, a Hundredths
// row's with one or two digits after the point ("0.3", "0.25").
std::string SettingNumberText(const SettingRow& row, int32_t value);

// Why a typed text cannot be taken as the number setting's value, in the given language,
// naming the field by its label; nothing when it can.
std::optional<std::string> TypedNumberProblem(const SettingRow& row, std::string_view text, std::string_view label,
                                              Language language);

// Why a stored text is not the number setting's value as stored, in the given language, with
// the value used instead; nothing when the stored number lies within the row's bounds.
std::optional<std::string> StoredNumberProblem(const SettingRow& row, std::string_view text, int32_t used,
                                               Language language);

}  // namespace kv
