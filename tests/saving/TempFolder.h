/*
 * Creates a uniquely named folder under the system temporary folder on construction and removes it
 * with all its contents on destruction. The name combines a steady-clock count with a process-wide
 * atomic counter, so two folders made in the same clock tick still differ.
 */
#pragma once

#include "platform/FilePath.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

namespace kv::testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("kv-remote-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string Utf8() const { return platform::Utf8FromPath(path_); }

private:
    std::filesystem::path path_;
};

}  // namespace kv::testing_support
