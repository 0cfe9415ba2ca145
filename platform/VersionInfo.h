#pragma once

#include <string>

namespace kv::platform {

// The version resource of the running program.
class VersionInfo {
public:
    virtual ~VersionInfo() = default;

    // A string of the US-English block, e.g. "FileVersion" or "ProductName";
    // empty if the program has no version resource or no such string.
    virtual std::string Value(const std::string& key) const = 0;
};

}  // namespace kv::platform
