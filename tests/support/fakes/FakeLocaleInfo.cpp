/*
 * Builds the ready-made locales and answers day-name lookups from the seven stored names, Sunday
 * first.
 */
#include "tests/support/fakes/FakeLocaleInfo.h"

#include <stdexcept>
#include <utility>

namespace kv::platform {

// The default member values already make up the English (United States) locale.
FakeLocaleInfo FakeLocaleInfo::EnglishUs() { return {}; }

// German uses a comma for decimals, a dot for thousands and two-letter day names, Sunday first.
FakeLocaleInfo FakeLocaleInfo::German() { return {0x0407, ",", ".", {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}}; }

FakeLocaleInfo::FakeLocaleInfo(uint16_t langId, std::string decimalSeparator, std::string thousandSeparator,
                               std::array<std::string, 7> dayNames)
    : langId(langId),
      decimalSeparator(std::move(decimalSeparator)),
      thousandSeparator(std::move(thousandSeparator)),
      dayNames(std::move(dayNames)) {}

std::string FakeLocaleInfo::AbbreviatedDayName(int dayOfWeek) const {
    // Days outside 0 (Sunday) to 6 (Saturday) throw instead of indexing past the array.
    if (dayOfWeek < 0 || dayOfWeek > 6) throw std::out_of_range("Day of the week must be 0 (Sunday) to 6");
    return dayNames[static_cast<std::size_t>(dayOfWeek)];
}

}  // namespace kv::platform
