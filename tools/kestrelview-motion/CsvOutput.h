#pragma once

#include <string>

namespace kv {

// The text as a CSV field: quoted, with quotes doubled, only when it contains a comma,
// a quote or a line break.
std::string CsvField(const std::string& text);

// The value with nine decimals and a '.' whatever the locale, like printf("%.9f").
std::string FormatLevel(double level);

}  // namespace kv
