#pragma once

#include "platform/DebugOutput.h"
#include "platform/Shell.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// Longest text DebugTrace sends, in bytes.
inline constexpr std::size_t DebugTraceLimit = 10240;

// Sends one line to the debugger output; longer texts are cut to DebugTraceLimit bytes,
// never inside a UTF-8 sequence.
void DebugTrace(platform::DebugOutput& output, std::string_view text);

// See platform::Shell: the path without trailing backslash, or empty.
std::string GetSpecialFolderPath(platform::Shell& shell, int csidl);
// See platform::Shell: the chosen folder, or empty if cancelled.
std::string BrowseForFolder(platform::Shell& shell, int rootCsidl, const std::string& title);

// The program's own folder inside a user folder: folder + "\\Kestrelview".
inline std::string ProgramFolderIn(const std::string& userFolder) { return userFolder + "\\Kestrelview"; }

// Creates a folder (UTF-8 path) and any missing parents; an existing folder is no error.
// False if it could not be made.
bool ForceDirectories(const std::string& path);

}  // namespace kv
