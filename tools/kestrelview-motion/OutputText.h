#pragma once

#include <string>

namespace kv {

// The text as a CSV field: quoted, with quotes doubled, only when it contains a comma,
// a quote or a line break.
std::string CsvField(const std::string& text);

// The value with nine decimals and a '.' whatever the locale, like printf("%.9f").
std::string FormatLevel(double level);

// The text with line breaks and other control characters written as \n, \r, \t or \xHH,
// so that an error message naming a file or an option value stays on one line.
std::string SingleLine(const std::string& text);

}  // namespace kv
