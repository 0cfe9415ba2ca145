/*
 * Produces the event log's CSV text: the header, one line per event and the daily file name. A
 * missing optional number becomes an empty field.
 */
#include "events/EventCsv.h"

#include <cstdio>
#include <optional>

namespace kv {

namespace {

std::string Number(const std::optional<double>& value, const char* format) {
    // An empty optional gives an empty field between commas.
    if (!value) return {};
    char text[32];
    // The buffer holds 31 characters; snprintf truncates longer output.
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

}  // namespace

std::string EventCsvHeader() { return "time,event,level,threshold,rule,file,shutter_ms,saved_ms,text\r\n"; }

std::string CsvField(std::string_view value) {
    // For example, a"b,c becomes "a""b,c".
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
    std::string quoted = "\"";
    for (const char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string EventCsvLine(const RunEvent& event, Language language) {
    const platform::LocalDateTime& t = event.time;
    char time[40];
    // Zero-padded, so month 3 prints as 03 and every field has a fixed width.
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond);
    std::string line = time;
    // The time has no separators and is not quoted; every other field passes through CsvField.
    for (const std::string& field :
         {std::string(EventKey(event.kind)), Number(event.level, "%.4f"), Number(event.threshold, "%.4f"), event.rule,
          event.file, Number(event.shutterMs, "%.1f"), Number(event.savedMs, "%.1f"),
          EventDescription(event, language)})
        line += "," + CsvField(field);
    return line + "\r\n";
}

std::string EventLogFileName(const platform::LocalDateTime& day) {
    char name[48];
    std::snprintf(name, sizeof name, "kestrelview-events-%04d-%02d-%02d.csv", day.year, day.month, day.day);
    return name;
}

}  // namespace kv
