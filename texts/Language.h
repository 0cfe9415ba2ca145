#pragma once

#include <cstdint>
#include <string>

namespace kv {

namespace platform {
class LocaleInfo;
}

enum class Language { English, German };

// True if a Windows language identifier names German (any country).
bool IsGermanLanguage(uint16_t langId);
// German for German identifiers, English for every other.
Language LanguageFor(uint16_t langId);
// True if the user's default language, as the locale tells it now, is German. Asked anew on
// every call.
bool UserIsGerman(const platform::LocaleInfo& locale);
Language UserLanguage(const platform::LocaleInfo& locale);

// The German text for German users, the English text for everyone else.
std::string ChooseText(const platform::LocaleInfo& locale, const std::string& english, const std::string& german);

}  // namespace kv
