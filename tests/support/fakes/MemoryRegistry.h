#pragma once

#include "platform/Registry.h"

#include <map>
#include <optional>
#include <string>

namespace kv::platform {

// The registry in memory, for tests: keys by path, values by name, both without regard to
// letter case. Tests can set and inspect values, count what was done, and make opening or
// writing fail.
class MemoryRegistry : public Registry {
public:
    std::unique_ptr<RegistryKey> Open(const std::string& path, bool create) override;

    // Sets a value directly, creating the key; for preparing a test.
    void Set(const std::string& path, const std::string& name, RegistryValue value);
    void Remove(const std::string& path, const std::string& name);
    std::optional<RegistryValue> Get(const std::string& path, const std::string& name) const;
    bool KeyExists(const std::string& path) const;
    // Number of values of the key (0 for a missing key).
    std::size_t ValueCount(const std::string& path) const;

    bool failOpen = false;      // every Open finds nothing
    bool rejectWrites = false;  // every write is refused
    int opens = 0;              // keys handed out
    int openKeys = 0;           // keys handed out and not yet closed
    int writes = 0;             // values stored

private:
    class Key;
    struct Values {
        std::map<std::string, std::pair<std::string, RegistryValue>> byName;  // folded name -> (name, value)
    };
    static std::string Fold(const std::string& text);
    static std::string FoldPath(const std::string& path);

    std::map<std::string, Values> keys_;
};

}  // namespace kv::platform
