/*
 * Looks texts up by identifier and language in the shared table, splits multi-line texts at line
 * feeds, and fills "%s" placeholders from left to right with the caller's values.
 */
#include "texts/Texts.h"

#include <cstddef>

namespace kv {

std::string Text(TextId id, Language language) {
    // The identifier's value is used as the row index, so the table must hold one row per
    // identifier in their order.
    const TextRow& row = TextTable()[static_cast<std::size_t>(id)];
    return language == Language::German ? row.german : row.english;
}

std::vector<std::string> TextLines(TextId id, Language language) {
    const std::string text = Text(id, language);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // The part after the last line feed is always added, so a text ending in a line feed yields a
    // final empty string.
    lines.push_back(text.substr(start));
    return lines;
}

std::string WithValue(const std::string& pattern, const std::string& value) {
    const std::size_t at = pattern.find("%s");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + value + pattern.substr(at + 2);
}

std::string WithValues(const std::string& pattern, const std::vector<std::string>& values) {
    std::string result;
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t at = pattern.find("%s", from);
        // Values beyond the placeholders are dropped, and placeholders beyond the values stay as
        // "%s".
        if (at == std::string::npos) break;
        result += pattern.substr(from, at - from) + value;
        from = at + 2;
    }
    return result + pattern.substr(from);
}

}  // namespace kv
