#pragma once

#include "tools/kestrelview-motion/AnalyserOptions.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace kv {

// Frame i is taken at tick FirstFrameTick + i * interval, modulo 2^32.
inline constexpr uint32_t FirstFrameTick = 3600000;  // one hour of uptime
uint32_t FrameTick(uint32_t index, uint32_t intervalMs);

// The name of frame index's difference picture in the diff directory.
std::string DiffFilePath(const std::string& diffDir, uint32_t index);

// Runs the motion measurement and the trigger rules over the frames (or the recorded
// folder) and writes the CSV to out, a line per frame as soon as it is measured; then the
// summary and the plot when asked. Throws std::runtime_error at the first frame that cannot
// be read or measured (the lines of earlier frames have been written) and, before reading
// any frame, when the diff directory does not exist or the recorded folder's listing is bad.
void AnalyseFrames(const AnalyserOptions& options, std::ostream& out);

}  // namespace kv
