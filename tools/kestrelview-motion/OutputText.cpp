/*
 * Formats text for output: CSV fields, locale-independent fixed-point numbers, and error text
 * forced onto one line.
 */
#include "tools/kestrelview-motion/OutputText.h"

#include <charconv>
#include <cstdio>

namespace kv {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // Example: a"b becomes "a""b".
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string FormatLevel(double level) {
    char text[400];  // room for the largest double in fixed notation
    // Example: 0.5 gives 0.500000000; to_chars never uses the locale.
    const auto result = std::to_chars(text, text + sizeof text, level, std::chars_format::fixed, 9);
    return std::string(text, result.ptr);
}

std::string SingleLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else if (c == '\t') line += "\\t";
        else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        } else line += c;
    }
    return line;
}

}  // namespace kv
