#pragma once

#include "platform/Registry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kv {

namespace platform {
class LocaleInfo;
}

// The key under the current user's registry root that holds every setting of the program.
inline constexpr char KestrelviewRegPath[] = "\\Software\\Quorvick\\Kestrelview\\";

// The settings store: one registry value per setting, named after the control that showed it
// when it was first stored (settings/SettingsTable.h lists them); the program's settings are
// read and written through the table (settings/ProgramSettings.h), the store itself knows no
// control. Every operation opens the key afresh, so a value changed outside the program is
// seen by the next read, and a write is in the registry when it returns.
//
// While a read runs (Reading), every write does nothing.
//
// A stored value of the wrong type raises platform::RegistryError naming the value, in the
// user's language as the locale tells it; so does a write the registry refuses. A missing key or value gives the default; a key that cannot be
// opened for writing skips the write.
class TQV_Registry {
public:
    TQV_Registry(platform::Registry& registry, const platform::LocaleInfo& locale,
                 std::string regPath = KestrelviewRegPath);
    TQV_Registry(const TQV_Registry&) = delete;
    TQV_Registry& operator=(const TQV_Registry&) = delete;

    // The key path; empty switches the store off (reads give defaults, writes do nothing).
    const std::string& RegPath() const { return regPath_; }
    void SetRegPath(std::string path) { regPath_ = std::move(path); }
    bool Reading() const { return reading_; }

    void WriteStr(const std::string& name, const std::string& text);
    std::string ReadStr(const std::string& name, const std::string& defaultText);

    // A stored value by itself: nothing if missing; platform::RegistryError naming the value if
    // it has the wrong type (a text where a number belongs, or the other way round).
    std::optional<std::string> ReadTextValue(const std::string& name);
    std::optional<int32_t> ReadDWordValue(const std::string& name);

    // A number as a REG_DWORD (a negative one as its two's complement).
    void WriteDWord(const std::string& name, int32_t value);

private:
    class ReadScope;
    // The key for writing, or nothing if the store is off, reading, or the key cannot be made.
    std::unique_ptr<platform::RegistryKey> KeyForWriting();
    std::unique_ptr<platform::RegistryKey> KeyForReading();
    void WriteText(const std::string& name, const std::string& text);
    std::string ReadText(platform::RegistryKey* key, const std::string& name, const std::string& defaultText) const;
    [[noreturn]] void WrongType(const std::string& name) const;

    platform::Registry& registry_;
    const platform::LocaleInfo& locale_;
    std::string regPath_;
    bool reading_ = false;
};

}  // namespace kv
