#pragma once

#include "motion/MonitoredArea.h"

#include <string_view>
#include <vector>

namespace kv {

// Parses polygons written as "x,y x,y x,y;x,y ...": integer vertices separated by blanks,
// polygons separated by ';'. Every polygon needs at least one vertex, and x must stay below
// the polygon separator marker. Throws std::runtime_error saying what is wrong.
std::vector<std::vector<Vertex>> ParseArea(std::string_view text);

}  // namespace kv
