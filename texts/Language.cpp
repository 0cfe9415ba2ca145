/*
 * Maps a Windows language identifier, or the locale's current user default, to German or English
 * by its primary-language bits alone, so every German sublanguage counts as German.
 */
#include "texts/Language.h"

#include "platform/LocaleInfo.h"

#include <cstdint>

namespace kv {
namespace {

// Keeps the low ten bits, the primary language, e.g. 0x0807 & 0x03FF = 0x07.
constexpr uint16_t PrimaryLanguageMask = 0x03FF;
constexpr uint16_t PrimaryLanguageGerman = 0x07;

}  // namespace

bool IsGermanLanguage(uint16_t langId) {
    return (langId & PrimaryLanguageMask) == PrimaryLanguageGerman;
}

Language LanguageFor(uint16_t langId) {
    return IsGermanLanguage(langId) ? Language::German : Language::English;
}

bool UserIsGerman(const platform::LocaleInfo& locale) {
    return IsGermanLanguage(locale.UserDefaultLangId());
}

Language UserLanguage(const platform::LocaleInfo& locale) {
    return UserIsGerman(locale) ? Language::German : Language::English;
}

std::string ChooseText(const platform::LocaleInfo& locale, const std::string& english, const std::string& german) {
    return UserIsGerman(locale) ? german : english;
}

}  // namespace kv
