#pragma once

// The stand-in's windows: a live-view window with the picture and the movie record button,
// and a remote-control window with the shutter button.
#include "tools/eos-utility-standin/EventLog.h"
#include "tools/eos-utility-standin/StandinOptions.h"

namespace kv::standin {

// Creates the windows, runs the message loop until both windows are gone or an exit action
// comes, and returns the exit code. Throws std::runtime_error when a window cannot be made.
int RunStandin(const StandinOptions& options, EventLog& log);

}  // namespace kv::standin
