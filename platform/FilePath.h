#pragma once

#include <filesystem>
#include <string>

namespace kv::platform {

// Paths are UTF-8 strings inside the program; the file system wants its own encoding (UTF-16
// on Windows), which std::filesystem::path converts to when built from UTF-8 code units.
inline std::filesystem::path PathFromUtf8(const std::string& utf8Path) {
    return std::filesystem::path(std::u8string(utf8Path.begin(), utf8Path.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace kv::platform
