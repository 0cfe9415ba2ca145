#pragma once

#include "motion/MonitoredArea.h"

#include <iosfwd>
#include <optional>

namespace kv {

// Writes the area in the binary form of the ".selection" file (see MonitoredAreaCodec.cpp).
void WriteMonitoredArea(std::ostream& out, const MonitoredArea& area);

// Reads an area written by WriteMonitoredArea. Any damage (wrong header or version, sizes or
// counts that do not fit the stream, a mask that does not belong to the polygons, trailing
// bytes) gives nullopt; nothing is allocated beyond what the stream's length justifies.
std::optional<MonitoredArea> ReadMonitoredArea(std::istream& in);

}  // namespace kv
