#pragma once

#include <cstdint>
#include <string>

namespace kv::platform {

// What the OS says of the user's locale. Texts are UTF-8.
class LocaleInfo {
public:
    virtual ~LocaleInfo() = default;

    // Windows language identifier: primary language in the low 10 bits, sublanguage above.
    virtual uint16_t UserDefaultLangId() const = 0;
    virtual std::string DecimalSeparator() const = 0;
    virtual std::string ThousandSeparator() const = 0;
    // dayOfWeek 0 = Sunday .. 6 = Saturday; throws std::out_of_range otherwise.
    virtual std::string AbbreviatedDayName(int dayOfWeek) const = 0;
};

}  // namespace kv::platform
