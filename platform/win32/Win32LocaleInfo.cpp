/*
 * Reads the user's default locale values with GetLocaleInfoEx and returns them as UTF-8, throwing
 * when Windows can't supply them.
 */
#include "platform/win32/Win32LocaleInfo.h"

#include "platform/win32/Utf.h"

#include <windows.h>

#include <stdexcept>

namespace kv::platform::win32 {
namespace {

// Uses two calls: the first, with no buffer, returns the length including the null, and the second
// fills a buffer of exactly that length. Either failing throws.
std::string UserLocaleText(LCTYPE type) {
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, nullptr, 0);
    if (length <= 0) throw std::runtime_error("Cannot read the user's locale settings");
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text.data(), length) <= 0) {
        throw std::runtime_error("Cannot read the user's locale settings");
    }
    text.resize(static_cast<std::size_t>(length - 1));  // without the terminating null
    return WideToUtf8(text);
}

}  // namespace

uint16_t Win32LocaleInfo::UserDefaultLangId() const { return GetUserDefaultLangID(); }

std::string Win32LocaleInfo::DecimalSeparator() const { return UserLocaleText(LOCALE_SDECIMAL); }

std::string Win32LocaleInfo::ThousandSeparator() const { return UserLocaleText(LOCALE_STHOUSAND); }

std::string Win32LocaleInfo::AbbreviatedDayName(int dayOfWeek) const {
    if (dayOfWeek < 0 || dayOfWeek > 6) throw std::out_of_range("Day of the week must be 0 (Sunday) to 6");
    // The Windows list starts with Monday (SABBREVDAYNAME1) and ends with Sunday (SABBREVDAYNAME7).
    const int mondayBased = (dayOfWeek + 6) % 7;
    return UserLocaleText(static_cast<LCTYPE>(LOCALE_SABBREVDAYNAME1 + mondayBased));
}

}  // namespace kv::platform::win32
