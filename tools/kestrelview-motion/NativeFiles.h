#pragma once

#include "platform/FileHandle.h"
#include "platform/FilePath.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// File names are UTF-8 strings throughout the analyser; only this part knows how the
// operating system wants them.

// Opens a file by its UTF-8 name with an fopen mode; null with errno set on failure.
FileHandle OpenFile(const std::string& utf8Path, const char* mode);

using platform::PathFromUtf8;

// The program's arguments after the program name, as UTF-8.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace kv
