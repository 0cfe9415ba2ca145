/*
 * Turns a double into a string of decimal digits with a sign and an exponent, rounds it to
 * significant digits or to decimal places, and writes it as fixed-point text with grouped
 * thousands. The value is 0.d1d2... times ten to the exponent, so the exponent counts the digits
 * before the decimal point; the digits keep no trailing zeros. ShortestDigits builds the number;
 * the rounding functions and FixedText work on its result.
 */
#include "platform/DecimalDigits.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace kv::platform {
namespace {

void StripTrailingZeros(DecimalDigits& number) {
    // A zero keeps no digits at all: "000" is erased from position 0.
    const auto last = number.digits.find_last_not_of('0');
    number.digits.erase(last == std::string::npos ? 0 : last + 1);
    // A zero drops its sign and exponent, so minus zero turns into a plain zero.
    if (number.IsZero()) {
        number.negative = false;
        number.exponent = 0;
    }
}

// Keeps the first `kept` digits, rounding half away from zero on the first dropped digit.
DecimalDigits KeepDigits(DecimalDigits number, int kept) {
    if (kept >= static_cast<int>(number.digits.size())) return number;
    // A negative count rounds the whole value to zero: 0.004 to one decimal has exponent -2, so
    // kept is -1.
    if (kept < 0) return {};
    const bool roundUp = number.digits[static_cast<std::size_t>(kept)] >= '5';
    number.digits.resize(static_cast<std::size_t>(kept));
    if (roundUp) {
        int position = kept - 1;
        // Carry through the nines: 0.996 kept to 2 digits gives "99"; both become "00", the carry
        // inserts a 1 ("100", exponent 1), and stripping leaves "1".
        while (position >= 0 && number.digits[static_cast<std::size_t>(position)] == '9') {
            number.digits[static_cast<std::size_t>(position)] = '0';
            --position;
        }
        if (position >= 0) {
            ++number.digits[static_cast<std::size_t>(position)];
        } else {
            // All kept digits were nines (or none were kept): the carry adds a new leading digit.
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        }
    }
    StripTrailingZeros(number);
    return number;
}

char DigitAt(const DecimalDigits& number, int index) {
    // Positions outside the stored digits read as zeros, which pads on both sides of the point.
    if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
    return number.digits[static_cast<std::size_t>(index)];
}

std::string GroupedByThree(const std::string& integerDigits, std::string_view groupSeparator) {
    std::string text;
    const std::size_t count = integerDigits.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A separator goes before each digit that starts a group of three counted from the right:
        // "1234567" gives 1,234,567.
        if (i > 0 && (count - i) % 3 == 0) text += groupSeparator;
        text += integerDigits[i];
    }
    return text;
}

}  // namespace

DecimalDigits ShortestDigits(double value) {
    // Scientific notation of the shortest round-trip text: "d.ddde+XX".
    std::array<char, 64> buffer{};
    // Scientific format without a precision gives the shortest text that reads back as the same
    // double.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::scientific);
    if (error != std::errc{}) throw std::invalid_argument("Number cannot be shown in decimal digits");
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const auto exponentMark = text.find('e');
    // Infinity and NaN are printed without an 'e'.
    if (exponentMark == std::string_view::npos) throw std::invalid_argument("Number must be finite");

    DecimalDigits number;
    std::string_view mantissa = text.substr(0, exponentMark);
    if (mantissa.front() == '-') {
        number.negative = true;
        mantissa.remove_prefix(1);
    }
    for (char c : mantissa) {
        if (c != '.') number.digits += c;
    }
    // The scientific exponent counts from the first digit; adding one fits this form, so 1.5e+02
    // becomes digits "15" with exponent 3.
    number.exponent = std::atoi(std::string(text.substr(exponentMark + 1)).c_str()) + 1;
    const auto first = number.digits.find_first_not_of('0');
    // Zero prints as 0e+00, and its digit string becomes empty.
    if (first == std::string::npos) number.digits.clear();
    StripTrailingZeros(number);
    return number;
}

DecimalDigits RoundToSignificant(DecimalDigits number, int significantDigits) {
    return KeepDigits(std::move(number), significantDigits);
}

DecimalDigits RoundToDecimals(DecimalDigits number, int decimals) {
    // The digits before the point plus the decimals wanted: 123.456 to one decimal has exponent 3,
    // keeps 4 digits and rounds to 1235, which is 123.5.
    const int kept = number.exponent + decimals;
    return KeepDigits(std::move(number), kept);
}

std::string FixedText(const DecimalDigits& number, int decimals, std::string_view decimalSeparator,
                      std::string_view groupSeparator) {
    // Values below one show a single 0 before the point.
    std::string integerDigits(1, '0');
    if (number.exponent > 0) {
        integerDigits.clear();
        // Digits past the stored ones read as zeros: digits "15" with exponent 3 give 150.
        for (int i = 0; i < number.exponent; ++i) integerDigits += DigitAt(number, i);
    }

    std::string fraction;
    // A negative exponent pads with leading zeros: digits "5" with exponent -1 give .05 for two
    // decimals. Further digits are cut, not rounded, so round with RoundToDecimals first for
    // rounded text.
    for (int i = 0; i < decimals; ++i) fraction += DigitAt(number, number.exponent + i);

    std::string text = GroupedByThree(integerDigits, groupSeparator);
    // A zero is never shown with a minus sign.
    if (number.negative && !number.IsZero()) text.insert(text.begin(), '-');
    if (decimals > 0) {
        text += decimalSeparator;
        text += fraction;
    }
    return text;
}

}  // namespace kv::platform
