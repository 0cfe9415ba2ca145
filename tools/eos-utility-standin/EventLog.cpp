/*
 * Formats events as CSV lines that match kLogHeader and appends them to a file opened once. Each
 * line ends in CR LF and is flushed at once. A log made with the default constructor has no file
 * and drops every write.
 */
#include "tools/eos-utility-standin/EventLog.h"

#include <filesystem>
#include <stdexcept>

namespace kv::standin {

std::string LogLine(uint32_t tick, std::string_view localTime, uint32_t elapsedMs, std::string_view source,
                    std::string_view event, std::optional<Point> position, std::string_view detail) {
    std::string line = std::to_string(tick) + "," + std::string(localTime) + "," + std::to_string(elapsedMs) + "," +
                       std::string(source) + "," + std::string(event) + ",";
    // Without a position, the x and y fields are both left empty, so every line has eight fields.
    if (position)
        line += std::to_string(position->x) + "," + std::to_string(position->y);
    else
        line += ",";
    line += ",";
    // Quoting doubles each inner quote: a"b,c is written as "a""b,c".
    if (detail.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += detail;
    } else {
        line += '"';
        for (char c : detail) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    return line;
}

EventLog::EventLog(const std::string& path) {
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
#ifdef _WIN32
    // On Windows the wide path lets names hold any Unicode characters; elsewhere the path's native
    // narrow string is used.
    file_ = _wfopen(file.c_str(), L"wb");
#else
    file_ = std::fopen(file.c_str(), "wb");
#endif
    if (!file_) throw std::runtime_error("cannot create the log file " + path);
    std::fputs((std::string(kLogHeader) + "\r\n").c_str(), file_);
    std::fflush(file_);
}

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

void EventLog::Write(uint32_t tick, std::string_view localTime, uint32_t elapsedMs, std::string_view source,
                     std::string_view event, std::optional<Point> position, std::string_view detail) {
    if (!file_) return;
    const std::string line = LogLine(tick, localTime, elapsedMs, source, event, position, detail) + "\r\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

}  // namespace kv::standin
