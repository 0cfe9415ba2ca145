#pragma once

#include "events/RunEvent.h"

#include <string>
#include <string_view>

namespace kv {

// The event log's CSV: one header line, then one line per event with the columns
// time,event,level,threshold,rule,file,shutter_ms,saved_ms,text
// time is local "yyyy-mm-dd hh:mm:ss.mmm"; event the kind's English key; level and threshold
// fractions (0.05 is 5 %) with a decimal point; the latencies in ms; text what the window's
// list shows. Lines end with CR LF.
std::string EventCsvHeader();
std::string EventCsvLine(const RunEvent& event, Language language);

// A field as CSV wants it: quoted, with quotes doubled, when it holds a comma, quote or line break.
std::string CsvField(std::string_view value);

// The day's log file name, e.g. "kestrelview-events-2026-12-13.csv".
std::string EventLogFileName(const platform::LocalDateTime& day);

}  // namespace kv
