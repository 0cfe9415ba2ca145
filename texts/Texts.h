#pragma once

#include "texts/Language.h"
#include "texts/TextId.h"

#include <span>
#include <string>
#include <vector>

namespace kv {

// One text in both languages.
struct TextRow {
    TextId id;
    const char* english;
    const char* german;
};

// Every text, one row per identifier, in the identifiers' order.
std::span<const TextRow> TextTable();

// The text in the given language.
std::string Text(TextId id, Language language);
// A multi-line text, one string per line.
std::vector<std::string> TextLines(TextId id, Language language);

// The texts in the user's language, asked of the locale anew on every lookup. Whatever shows
// or reports texts holds one, bound to the locale handed down from the program's start;
// a class that derives from it looks its texts up as Text(id).
class UserTexts {
public:
    explicit UserTexts(const platform::LocaleInfo& locale) : locale_(locale) {}

    Language TextLanguage() const { return UserLanguage(locale_); }
    std::string Text(TextId id) const { return kv::Text(id, TextLanguage()); }
    std::vector<std::string> TextLines(TextId id) const { return kv::TextLines(id, TextLanguage()); }

private:
    const platform::LocaleInfo& locale_;
};

// pattern with its first "%s" replaced by value; value may hold any characters.
std::string WithValue(const std::string& pattern, const std::string& value);
// pattern with each "%s" in turn replaced by the next value; the values may hold any characters.
std::string WithValues(const std::string& pattern, const std::vector<std::string>& values);

}  // namespace kv
