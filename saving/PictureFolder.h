#pragma once

#include "platform/FileHandle.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// The file operations of saving pictures, with UTF-8 paths.

// The separator between the root folder, the day folder and the file name.
#ifdef _WIN32
inline constexpr const char* PicturePathSeparator = "\\";
#else
inline constexpr const char* PicturePathSeparator = "/";
#endif

// Names (without the folder) of the ordinary files in the folder matching prefix + "*." +
// extension, letter case ignored as the file system does. Hidden and system files and
// folders are left out. Empty when the folder cannot be listed.
std::vector<std::string> ListPictureFiles(const std::string& folder, const std::string& prefix,
                                          const std::string& extension);

// Creates a new file for binary writing; never opens an existing one. Null with
// `exists` true when the name is taken (also by a hidden file or a folder), null with
// `exists` false and `error` set on any other failure.
FileHandle CreateNewFile(const std::string& path, bool& exists, std::string& error);

// Removes a file; errors are ignored.
void RemoveFile(const std::string& path);

}  // namespace kv
