/*
 * Reads one string from the running executable's version resource. It finds the executable's path,
 * loads the whole resource, then asks VerQueryValueW for the key in one fixed language and
 * code-page block. A failing step at any point gives an empty string.
 */
#include "platform/win32/Win32VersionInfo.h"

#include "platform/win32/Utf.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace kv::platform::win32 {
namespace {

std::wstring OwnExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A length equal to the buffer size means the path was cut, so the buffer doubles and the
        // call repeats.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);  // truncated: try a larger buffer
    }
}

std::vector<unsigned char> VersionResource(const std::wstring& file) {
    DWORD ignored = 0;
    // Zero means the file has no version resource or can't be read.
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<unsigned char> resource(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, resource.data())) return {};
    return resource;
}

}  // namespace

std::string Win32VersionInfo::Value(const std::string& key) const {
    if (key.empty()) return {};
    const std::wstring file = OwnExecutablePath();
    if (file.empty()) return {};
    std::vector<unsigned char> resource = VersionResource(file);
    if (resource.empty()) return {};

    const std::wstring query = L"\\StringFileInfo\\040904E4\\" + Utf8ToWide(key);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(resource.data(), query.c_str(), &value, &length) || value == nullptr) return {};
    // length counts characters, including the terminating null if there is one.
    const auto* text = static_cast<const wchar_t*>(value);
    // wcsnlen stops at a null or at length, so the text read never goes past the value.
    return WideToUtf8(std::wstring_view(text, wcsnlen(text, length)));
}

}  // namespace kv::platform::win32
