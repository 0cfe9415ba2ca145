#pragma once

#include "platform/VersionInfo.h"

namespace kv::platform::win32 {

// Reads the version resource of the running executable (US English, Windows code page 1252).
class Win32VersionInfo : public VersionInfo {
public:
    std::string Value(const std::string& key) const override;
};

}  // namespace kv::platform::win32
