/*
 * Turns the text of a settings edit into a 32-bit number and back. Parse reads whole numbers for
 * both public readers, and a flag decides whether hexadecimal is allowed. ParseFixedPoint splits
 * the text at its first point or comma, reads the part before it with the decimal reader, and
 * scales both parts to units of the last allowed decimal. FixedPointText writes such units back
 * with a point. Blanks are stripped at both ends but refused inside a number.
 */
#include "settings/NumberText.h"

#include <cstdint>
#include <limits>

namespace kv {

namespace {

// Every byte with code 32 or below counts as blank, so tabs and line breaks around a number are
// trimmed too; the char is read unsigned, so bytes above 127 are never blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::optional<int32_t> Parse(std::string_view text, bool allowHex) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    unsigned base = 10;
    // With hex allowed, "$1F" and "0x1F" both give 1·16+15 = 31; the sign must come first, so
    // "-$10" is -16 while "$-10" fails on the '-'.
    if (allowHex && !text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (allowHex && text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    // The negative side reaches one further: "-2147483648" ends at 2147483648, equal to this
    // limit, and negates to int32's minimum, while "2147483648" fails.
    const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
    int64_t value = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
        // Checked after every digit, the value is at most 2^31 before the next multiply, so the
        // int64 cannot overflow even in base 16.
        value = value * base + digit;
        if (value > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

std::string TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::optional<int32_t> ParseInt32(std::string_view text) { return Parse(text, true); }

std::optional<int32_t> ParseDecimalInt32(std::string_view text) { return Parse(text, false); }

namespace {

// Any exponent of zero or below gives 1.
int64_t PowerOfTen(int exponent) {
    int64_t value = 1;
    while (exponent-- > 0) value *= 10;
    return value;
}

}  // namespace

std::optional<int32_t> ParseFixedPoint(std::string_view text, int decimals) {
    const std::string trimmed = TrimBlanks(text);
    std::string_view whole = trimmed;
    int64_t fraction = 0;  // in units of the last decimal
    const std::size_t point = whole.find_first_of(".,");
    if (point != std::string_view::npos) {
        const std::string_view digits = whole.substr(point + 1);
        // Digits beyond `decimals` are refused rather than rounded: with two, "0.255" gives
        // nothing, and so does "1." with no digits after the point.
        if (digits.empty() || digits.size() > static_cast<std::size_t>(decimals)) return std::nullopt;
        for (const char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            fraction = fraction * 10 + (c - '0');
        }
        // A shorter fraction is padded to the full count: with two decimals, "0.3" reads 3 and
        // becomes 30.
        fraction *= PowerOfTen(decimals - static_cast<int>(digits.size()));
        whole = whole.substr(0, point);
        // A blank between the digits and the point, as in "1 .5", is refused here, because
        // ParseDecimalInt32 would otherwise trim it away.
        if (!whole.empty() && IsBlank(whole.back())) return std::nullopt;
    }
    // The digits before the point may be left out: ".5" and "-.5".
    const bool noDigits = whole.empty() || whole == "-" || whole == "+";
    if (noDigits && point == std::string_view::npos) return std::nullopt;
    const auto integral = noDigits ? std::optional<int32_t>(0) : ParseDecimalInt32(whole);
    if (!integral) return std::nullopt;
    // The sign is read from the text, because the integral part of "-0.5" is 0 and cannot carry
    // it; the fraction then counts against it, giving -50 with two decimals.
    const bool negative = !whole.empty() && whole.front() == '-';
    const int64_t units = int64_t{*integral} * PowerOfTen(decimals) + (negative ? -fraction : fraction);
    // With two decimals, "21474836.48" is 2147483648 units, one past int32's maximum, so it gives
    // nothing.
    if (units < std::numeric_limits<int32_t>::min() || units > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(units);
}

std::string FixedPointText(int32_t units, int decimals) {
    // Worked in int64, so the magnitude of int32's minimum still fits.
    const int64_t value = units;
    const int64_t magnitude = value < 0 ? -value : value;
    const int64_t scale = PowerOfTen(decimals);
    // With two decimals, 1200 leaves remainder "0", padded to "00" and trimmed to "0", giving
    // "12.0"; -5 leaves "5", padded to "05", giving "-0.05".
    std::string digits = std::to_string(magnitude % scale);
    digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return (value < 0 ? "-" : "") + std::to_string(magnitude / scale) + "." + digits;
}

}  // namespace kv
