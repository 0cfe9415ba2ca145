#pragma once

// The stand-in's CSV event log. Each line is written and flushed at once, so that a test
// reading the file while the stand-in runs sees every event up to now.
#include "tools/eos-utility-standin/StandinOptions.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace kv::standin {

inline constexpr std::string_view kLogHeader = "tick,local_time,elapsed_ms,source,event,x,y,detail";

// One line without its line end; detail is quoted when it holds a comma, quote or line break.
std::string LogLine(uint32_t tick, std::string_view localTime, uint32_t elapsedMs, std::string_view source,
                    std::string_view event, std::optional<Point> position, std::string_view detail);

class EventLog {
public:
    EventLog() = default;  // logs nothing
    // Creates (or empties) the file at the UTF-8 path and writes the header. Throws
    // std::runtime_error when it cannot be opened.
    explicit EventLog(const std::string& path);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Write(uint32_t tick, std::string_view localTime, uint32_t elapsedMs, std::string_view source,
               std::string_view event, std::optional<Point> position = std::nullopt, std::string_view detail = {});

private:
    std::FILE* file_ = nullptr;
};

}  // namespace kv::standin
