/*
 * Implements the registry on HKEY_CURRENT_USER. Open trims the path, opens the key or creates it,
 * and wraps it in a Win32RegistryKey that owns the handle. Reads fetch the value, growing the
 * buffer until it fits, and turn REG_SZ, REG_EXPAND_SZ and REG_DWORD data into a RegistryValue.
 * Writes store REG_SZ text or REG_DWORD numbers and report success as a bool.
 */
#include "platform/win32/Win32Registry.h"

#include "platform/win32/Utf.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace kv::platform::win32 {
namespace {

// Owns an open key.
class KeyHandle {
public:
    // Made only from a key that opened, and closes that key on destruction.
    explicit KeyHandle(HKEY key) : key_(key) {}
    ~KeyHandle() { RegCloseKey(key_); }
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    HKEY Get() const { return key_; }

private:
    HKEY key_;
};

std::wstring KeyPath(const std::string& path) {
    const auto first = path.find_first_not_of('\\');
    if (first == std::string::npos) return {};
    const auto last = path.find_last_not_of('\\');
    return Utf8ToWide(path.substr(first, last - first + 1));
}

// The text of REG_SZ data: UTF-16 up to the first zero (the data need not end with one).
std::string TextOf(const std::vector<BYTE>& data) {
    // With an odd byte count the last byte is dropped, since only whole UTF-16 units are copied.
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty()) memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    const auto end = text.find(L'\0');
    if (end != std::wstring::npos) text.resize(end);
    return WideToUtf8(text);
}

class Win32RegistryKey : public RegistryKey {
public:
    explicit Win32RegistryKey(HKEY key) : key_(key) {}

    std::optional<RegistryValue> Read(const std::string& name) override {
        const std::wstring wideName = Utf8ToWide(name);
        // Starts at 256 bytes. On ERROR_MORE_DATA, size holds the needed length, and the buffer
        // grows to that or to double its size, whichever is larger.
        std::vector<BYTE> data(256);
        DWORD type = REG_NONE;
        LSTATUS status;
        // The value may grow between the two calls; ask again until the buffer fits.
        for (;;) {
            DWORD size = static_cast<DWORD>(data.size());
            status = RegQueryValueExW(key_.Get(), wideName.c_str(), nullptr, &type, data.data(), &size);
            if (status == ERROR_MORE_DATA) {
                data.resize(std::max<size_t>(size, data.size() * 2));
                continue;
            }
            // Trimmed to the bytes actually returned, which the REG_DWORD size check relies on.
            if (status == ERROR_SUCCESS) data.resize(size);
            break;
        }
        if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
        // A missing value gives nullopt; any other failure throws a RegistryError naming the
        // value.
        if (status != ERROR_SUCCESS) throw RegistryError("Fehler beim Lesen der Daten für '" + name + "'");
        switch (type) {
            case REG_SZ: return RegistryValue{RegistryValueType::String, TextOf(data), 0};
            case REG_EXPAND_SZ: return RegistryValue{RegistryValueType::ExpandString, TextOf(data), 0};
            case REG_DWORD:
                if (data.size() == sizeof(DWORD)) {
                    DWORD number;
                    memcpy(&number, data.data(), sizeof number);
                    return RegistryValue::DWord(number);
                }
                return RegistryValue{};  // a malformed number is no number
            // Other types give an empty RegistryValue rather than an error.
            default: return RegistryValue{};
        }
    }

    bool WriteString(const std::string& name, const std::string& text) override {
        const std::wstring wide = Utf8ToWide(text);
        // The byte count includes the terminating null of the UTF-16 text.
        const auto bytes = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
        return RegSetValueExW(key_.Get(), Utf8ToWide(name).c_str(), 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(wide.c_str()), bytes) == ERROR_SUCCESS;
    }

    bool WriteDWord(const std::string& name, uint32_t number) override {
        const DWORD value = number;
        return RegSetValueExW(key_.Get(), Utf8ToWide(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                              sizeof value) == ERROR_SUCCESS;
    }

private:
    KeyHandle key_;
};

}  // namespace

std::unique_ptr<RegistryKey> Win32Registry::Open(const std::string& path, bool create) {
    const std::wstring keyPath = KeyPath(path);
    HKEY key = nullptr;
    const LSTATUS status =
        create ? RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
               : RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key);
    // A failure to open or create gives nullptr rather than an exception; without create, a
    // missing key fails.
    if (status != ERROR_SUCCESS) return nullptr;
    // Nothing owns key until the wrapper exists, so it is closed here if the allocation throws.
    try {
        return std::make_unique<Win32RegistryKey>(key);
    } catch (...) {
        RegCloseKey(key);
        throw;
    }
}

}  // namespace kv::platform::win32
