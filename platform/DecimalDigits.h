#pragma once

#include <string>
#include <string_view>

namespace kv::platform {

// A finite number as decimal digits: value = (negative ? -1 : 1) * 0.d1d2d3... * 10^exponent.
// digits has no leading or trailing zeros; it is empty for zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
};

// The shortest digits that read back as the same double (the decimal a person sees).
// value must be finite.
DecimalDigits ShortestDigits(double value);

// Rounding half away from zero, applied to the decimal digits, so 0.15 becomes 0.2
// and 2.5 becomes 3. A result of zero is never negative.
DecimalDigits RoundToSignificant(DecimalDigits number, int significantDigits);
DecimalDigits RoundToDecimals(DecimalDigits number, int decimals);

// Fixed-point text with exactly `decimals` fraction digits; the integer digits are grouped
// by three with groupSeparator (no grouping if it is empty).
std::string FixedText(const DecimalDigits& number, int decimals, std::string_view decimalSeparator,
                      std::string_view groupSeparator);

}  // namespace kv::platform
