#pragma once

#include "platform/FileHandle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// Opens a file by its UTF-8 name for reading; throws std::runtime_error naming the file and
// the reason when it cannot (missing, locked by the program still writing it).
FileHandle OpenForReading(const std::string& utf8Path);

// The file's first bytes, at most maxBytes of them; throws as OpenForReading, or when reading fails.
std::vector<uint8_t> ReadFileStart(const std::string& utf8Path, std::size_t maxBytes);

}  // namespace kv
