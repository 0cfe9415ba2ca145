#pragma once

#include "platform/Registry.h"

namespace kv::platform::win32 {

// The registry of the current user (HKEY_CURRENT_USER). Texts are REG_SZ in UTF-16, read
// back also from REG_EXPAND_SZ without expanding; numbers are REG_DWORD. Every write goes to
// the registry before it returns; keys are closed when their RegistryKey goes.
class Win32Registry : public Registry {
public:
    std::unique_ptr<RegistryKey> Open(const std::string& path, bool create) override;
};

}  // namespace kv::platform::win32
