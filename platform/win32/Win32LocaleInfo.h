#pragma once

#include "platform/LocaleInfo.h"

namespace kv::platform::win32 {

// The user's default locale, read anew on every call (the user may change it while we run).
class Win32LocaleInfo : public LocaleInfo {
public:
    uint16_t UserDefaultLangId() const override;
    std::string DecimalSeparator() const override;
    std::string ThousandSeparator() const override;
    std::string AbbreviatedDayName(int dayOfWeek) const override;
};

}  // namespace kv::platform::win32
