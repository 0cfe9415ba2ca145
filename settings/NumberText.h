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

// A decimal number with at most `decimals` (1 to 9) digits after a point or a comma, in units of
// the last of them: with two, "0.25" and "0,25" are 25, "0.3" is 30, "12" is 1200; blanks and
// control characters around it are ignored, a sign may lead; nothing if the text is no such
// number or its units leave the 32-bit range.
std::optional<int32_t> ParseFixedPoint(std::string_view text, int decimals);
// Such units as a number with a point and at least one digit after it, trailing zeros beyond
// the first left out: with two, 30 is "0.3", 25 is "0.25", 1200 is "12.0".
std::string FixedPointText(int32_t units, int decimals);

inline std::optional<int32_t> ParseHundredths(std::string_view text) { return ParseFixedPoint(text, 2); }
inline std::string HundredthsText(int32_t hundredths) { return FixedPointText(hundredths, 2); }

}  // namespace kv
