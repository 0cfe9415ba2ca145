#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace kv::platform {

// The kinds of registry value the program tells apart; every other kind is Other.
enum class RegistryValueType { String, ExpandString, DWord, Other };

// A stored value: the text of String and ExpandString (never expanded), the number of DWord.
struct RegistryValue {
    RegistryValueType type = RegistryValueType::Other;
    std::string text;
    uint32_t number = 0;

    static RegistryValue String(std::string text) { return {RegistryValueType::String, std::move(text), 0}; }
    static RegistryValue DWord(uint32_t number) { return {RegistryValueType::DWord, {}, number}; }
    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

// A failure of the registry itself (not a missing key or value).
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An open key. Closed when destroyed. Value names compare without regard to letter case.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;

    // The value, or nothing if the key has no value of that name; throws RegistryError if
    // the value exists but cannot be read.
    virtual std::optional<RegistryValue> Read(const std::string& name) = 0;
    // Stores the value at once (nothing is buffered); false if the registry refused it.
    virtual bool WriteString(const std::string& name, const std::string& text) = 0;
    virtual bool WriteDWord(const std::string& name, uint32_t number) = 0;
};

// The current user's part of the registry. Paths are relative to its root and use
// backslashes; leading and trailing backslashes are ignored; letter case does not matter.
class Registry {
public:
    virtual ~Registry() = default;

    // Opens the key; with create, makes it and any missing parents first. Nothing if the key
    // does not exist (without create) or cannot be opened.
    virtual std::unique_ptr<RegistryKey> Open(const std::string& path, bool create) = 0;
};

}  // namespace kv::platform
