/*
 * A LocaleInfo whose language id, number separators and day names are public fields a test may
 * change at any time; each getter returns the current field value. The two factories give
 * ready-made English and German locales.
 */
#pragma once

#include "platform/LocaleInfo.h"

#include <array>
#include <string>

namespace kv::platform {

// A user locale set by the test; English (United States) unless changed.
class FakeLocaleInfo : public LocaleInfo {
public:
    static FakeLocaleInfo EnglishUs();
    static FakeLocaleInfo German();

    FakeLocaleInfo() = default;
    FakeLocaleInfo(uint16_t langId, std::string decimalSeparator, std::string thousandSeparator,
                   std::array<std::string, 7> dayNames);

    uint16_t UserDefaultLangId() const override { return langId; }
    std::string DecimalSeparator() const override { return decimalSeparator; }
    std::string ThousandSeparator() const override { return thousandSeparator; }
    std::string AbbreviatedDayName(int dayOfWeek) const override;

    // Tests switch the user's language by assigning this field between calls, as the language and
    // text lookup tests do.
    uint16_t langId = 0x0409;
    std::string decimalSeparator = ".";
    std::string thousandSeparator = ",";
    std::array<std::string, 7> dayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};  // from Sunday
};

}  // namespace kv::platform
