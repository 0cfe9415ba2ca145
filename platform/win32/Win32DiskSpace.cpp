#include "platform/win32/Win32DiskSpace.h"

#include "platform/win32/Utf.h"

#include <windows.h>

namespace kv::platform::win32 {

// A folder still to be made is asked through its parents, up to the drive's root.
std::optional<uint64_t> Win32DiskSpace::FreeBytes(const std::string& path) {
    std::wstring folder = Utf8ToWide(path);
    while (!folder.empty()) {
        ULARGE_INTEGER available{};
        if (GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr)) return available.QuadPart;
        const std::size_t separator = folder.find_last_of(L"\\/");
        if (separator == std::wstring::npos) break;
        folder.resize(separator);
        if (folder.size() == 2 && folder[1] == L':') folder += L'\\';  // "C:" alone means C:'s current folder
    }
    return std::nullopt;
}

}  // namespace kv::platform::win32
