#pragma once

#include "platform/Clock.h"
#include "platform/LocaleInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace kv::platform {

// Numbers and times as text for the user, with the separators of the user's locale.
// Rounding is half away from zero on the decimal digits the number shows as (0.15 -> 0.2).
// Infinite and NaN values give "INF", "-INF" and "NAN".

// Rounded to an integer, digits grouped by three: 1234567.5 -> "1,234,568" (English).
std::string FormatThousands(double value, const LocaleInfo& locale);
// One fraction digit, no grouping: 2.25 -> "2,3" (German).
std::string FormatFixed1(double value, const LocaleInfo& locale);
// Abbreviated day name and 24-hour time: "Mon, 07:05:09".
std::string FormatDayTime(const LocalDateTime& time, const LocaleInfo& locale);
// At most 15 significant digits, no trailing zeros, no grouping: 0.05 -> "0,05" (German).
// Fixed-point for values from 0.00001 up to 15 integer digits, otherwise "1,5E-7" or "1E20".
std::string FormatFloat15(double value, const LocaleInfo& locale);

// Reads a number typed by the user: optional sign, digits with the user's decimal separator,
// optional exponent ("1,5E3"); blanks around it are ignored. Nothing if the text is empty,
// holds anything else (thousands separators, a foreign decimal separator, "nan", "inf")
// or is out of the range of double.
std::optional<double> ParseFloat(std::string_view text, const LocaleInfo& locale);

}  // namespace kv::platform
