#include "texts/Language.h"

#include "platform/Services.h"

#include <cstdint>

namespace kv {
namespace {

constexpr uint16_t PrimaryLanguageMask = 0x03FF;
constexpr uint16_t PrimaryLanguageGerman = 0x07;

}  // namespace

bool IsGermanLanguage(uint16_t langId) {
    return (langId & PrimaryLanguageMask) == PrimaryLanguageGerman;
}

Language LanguageFor(uint16_t langId) {
    return IsGermanLanguage(langId) ? Language::German : Language::English;
}

bool UserIsGerman() {
    return IsGermanLanguage(platform::Platform().locale.UserDefaultLangId());
}

Language UserLanguage() {
    return UserIsGerman() ? Language::German : Language::English;
}

std::string ChooseText(const std::string& english, const std::string& german) {
    return UserIsGerman() ? german : english;
}

}  // namespace kv
