/*
 * Formats text for the analyser's CSV output: CsvField quotes a field only when it must, and
 * FormatLevel prints a double with nine fixed decimals whatever the locale.
 */
#include "tools/kestrelview-motion/CsvOutput.h"

#include <charconv>

namespace kv {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string FormatLevel(double level) {
    char text[400];  // room for the largest double in fixed notation
    const auto result = std::to_chars(text, text + sizeof text, level, std::chars_format::fixed, 9);
    return std::string(text, result.ptr);
}

}  // namespace kv
