/*
 * Formats the frame file names, the local times and the lines of ticks.csv that make up a folder
 * of numbered frames.
 */
#include "saving/NumberedFramesFormat.h"

#include <cstdio>

namespace kv {

std::string NumberedFrameFileName(int32_t number, std::string_view extension) {
    char digits[16];
    // Numbers are padded to six digits: 7 gives "000007", and 1234567 keeps all seven digits.
    std::snprintf(digits, sizeof digits, "%06d", static_cast<int>(number));
    return "frame_" + std::string(digits) + "." + std::string(extension);
}

std::string CsvLocalTime(const platform::LocalDateTime& time) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second, time.millisecond);
    return text;
}

std::string TicksCsvLine(std::string_view file, uint32_t msSinceFirst, const platform::LocalDateTime& time,
                         std::optional<int32_t> fromShotMs) {
    std::string line(file);
    // Example: "frame_000003.jpg,80,<local time>,-120".
    line += ',' + std::to_string(msSinceFirst) + ',' + CsvLocalTime(time) + ',';
    // With no shot, the last field stays empty but its comma remains, so every line has four
    // columns.
    if (fromShotMs) line += std::to_string(*fromShotMs);
    line += '\n';
    return line;
}

}  // namespace kv
