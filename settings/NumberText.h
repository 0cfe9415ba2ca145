#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The text without the blanks and control characters (code 32 and below) around it.
std::string TrimBlanks(std::string_view text);

// A number as the settings dialogs read it from an edit: blanks and control characters
// around it are ignored; decimal digits with an optional sign, or hexadecimal digits after
// "$" or "0x"; nothing if the text is no number or leaves the 32-bit range.
std::optional<int32_t> ParseInt32(std::string_view text);
// The same, decimal digits only.
std::optional<int32_t> ParseDecimalInt32(std::string_view text);

// A decimal number with at most one digit after a point or a comma, in tenths: "0.3" and "0,3"
// are 3, "12" is 120; blanks and control characters around it are ignored, a sign may lead;
// nothing if the text is no such number or its tenths leave the 32-bit range.
std::optional<int32_t> ParseTenths(std::string_view text);
// Tenths as a number with one digit after a point: 3 is "0.3", 120 is "12.0".
std::string TenthsText(int32_t tenths);

}  // namespace kv
