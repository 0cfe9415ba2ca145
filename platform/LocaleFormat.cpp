#include "platform/LocaleFormat.h"

#include "platform/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kv::platform {
namespace {

// Integer digits beyond which FormatFloat15 switches to exponent notation.
constexpr int GeneralPrecision = 15;
// 0.1 * 10^-4 = 0.00001, the smallest magnitude shown in fixed-point notation.
constexpr int SmallestFixedExponent = -4;

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string ExponentText(const DecimalDigits& number, std::string_view decimalSeparator) {
    std::string text = number.negative ? "-" : "";
    text += number.digits.front();
    if (number.digits.size() > 1) {
        text += decimalSeparator;
        text += number.digits.substr(1);
    }
    return text + "E" + std::to_string(number.exponent - 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Moves the digits at the front of text to out; returns how many there were.
std::size_t TakeDigits(std::string_view& text, std::string& out) {
    std::size_t count = 0;
    while (count < text.size() && IsDigit(text[count])) ++count;
    out += text.substr(0, count);
    text.remove_prefix(count);
    return count;
}

void TakeSign(std::string_view& text, std::string& out) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return;
    if (text.front() == '-') out += '-';
    text.remove_prefix(1);
}

// The number in the form std::from_chars reads ("-12.5e3"), or nothing if the text is not one.
std::optional<std::string> PortableNumberText(std::string_view text, std::string_view decimalSeparator) {
    std::string portable;
    TakeSign(text, portable);
    std::size_t mantissaDigits = TakeDigits(text, portable);
    if (!decimalSeparator.empty() && text.starts_with(decimalSeparator)) {
        text.remove_prefix(decimalSeparator.size());
        portable += '.';
        mantissaDigits += TakeDigits(text, portable);
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        portable += 'e';
        TakeSign(text, portable);
        if (TakeDigits(text, portable) == 0) return std::nullopt;
    }
    if (!text.empty()) return std::nullopt;
    return portable;
}

// The decimal digits of a text PortableNumberText made, for numbers beyond what double holds.
DecimalDigits DigitsOfPortableText(std::string_view portable) {
    DecimalDigits number;
    number.negative = portable.starts_with('-');
    if (number.negative) portable.remove_prefix(1);
    int integerDigits = 0, leadingZeros = 0;
    bool fraction = false;
    std::size_t i = 0;
    for (; i < portable.size() && portable[i] != 'e'; ++i) {
        if (portable[i] == '.') {
            fraction = true;
            continue;
        }
        if (!fraction) ++integerDigits;
        if (number.digits.empty() && portable[i] == '0')
            ++leadingZeros;
        else
            number.digits += portable[i];
    }
    int exponent = 0;
    if (i < portable.size()) {
        std::string_view text = portable.substr(i + 1);
        const bool negative = text.starts_with('-');
        if (negative) text.remove_prefix(1);
        for (char c : text) exponent = std::min(exponent * 10 + (c - '0'), 1 << 20);  // far beyond any double
        if (negative) exponent = -exponent;
    }
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    number.exponent = integerDigits - leadingZeros + exponent;
    return number;
}

// FormatFloat15 rounds the largest doubles up to a text just beyond them; those texts, and
// nothing larger, read back as the largest double, so that every finite value stored reads.
bool IsLargestDoubleRounded(std::string_view portable) {
    static const DecimalDigits largest =
        RoundToSignificant(ShortestDigits(std::numeric_limits<double>::max()), GeneralPrecision);
    const DecimalDigits number = DigitsOfPortableText(portable);
    if (number.IsZero() || number.exponent != largest.exponent) return number.exponent < largest.exponent;
    return number.digits <= largest.digits;
}

}  // namespace

std::string FormatThousands(double value, const LocaleInfo& locale) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    return FixedText(RoundToDecimals(ShortestDigits(value), 0), 0, "", locale.ThousandSeparator());
}

std::string FormatFixed1(double value, const LocaleInfo& locale) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    return FixedText(RoundToDecimals(ShortestDigits(value), 1), 1, locale.DecimalSeparator(), "");
}

std::string FormatDayTime(const LocalDateTime& time, const LocaleInfo& locale) {
    return locale.AbbreviatedDayName(time.dayOfWeek) + ", " + TwoDigits(time.hour) + ":" + TwoDigits(time.minute) +
           ":" + TwoDigits(time.second);
}

std::string FormatFloat15(double value, const LocaleInfo& locale) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    const DecimalDigits number = RoundToSignificant(ShortestDigits(value), GeneralPrecision);
    if (number.IsZero()) return "0";
    if (number.exponent > GeneralPrecision || number.exponent < SmallestFixedExponent) {
        return ExponentText(number, locale.DecimalSeparator());
    }
    const int decimals = std::max(0, static_cast<int>(number.digits.size()) - number.exponent);
    return FixedText(number, decimals, locale.DecimalSeparator(), "");
}

std::optional<double> ParseFloat(std::string_view text, const LocaleInfo& locale) {
    const std::optional<std::string> portable = PortableNumberText(TrimBlanks(text), locale.DecimalSeparator());
    if (!portable) return std::nullopt;
    double value = 0;
    const char* end = portable->data() + portable->size();
    const auto [last, error] = std::from_chars(portable->data(), end, value);
    if (error == std::errc::result_out_of_range && last == end && IsLargestDoubleRounded(*portable))
        return portable->starts_with('-') ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    if (error != std::errc{} || last != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace kv::platform
