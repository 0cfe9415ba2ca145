#pragma once

#include <string>

namespace kv {

// The run's states as boxes, the table's timed exits and the controller's decisions as
// labelled arrows, and the transitions open to every state as a list: one SVG document,
// the same bytes for the same table.
std::string RunStateSvg();

}  // namespace kv
