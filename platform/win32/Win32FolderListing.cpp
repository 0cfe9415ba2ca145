#include "platform/win32/Win32FolderListing.h"

#include "platform/win32/Utf.h"

#include <windows.h>

#include <memory>
#include <stdexcept>

namespace kv::platform::win32 {
namespace {

struct FindCloser {
    void operator()(HANDLE find) const noexcept { FindClose(find); }
};
using FindHandle = std::unique_ptr<void, FindCloser>;

std::wstring Joined(const std::wstring& folder, const wchar_t* name) {
    if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) return folder + name;
    return folder + L'\\' + name;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

uint64_t Combined(DWORD high, DWORD low) {
    return (static_cast<uint64_t>(high) << 32) | low;
}

[[noreturn]] void ThrowListingError(const std::wstring& folder, DWORD error) {
    throw std::runtime_error("cannot list the folder " + WideToUtf8(folder) + " (error " + std::to_string(error) + ")");
}

enum class Level { Top, Below };

// Adds the files directly in folder to contents and its subfolders to pending. False when the
// folder is gone. A subfolder that cannot be read (one being deleted, say) is left out; the
// folder itself throws.
bool ListOneFolder(const std::wstring& folder, Level level, FolderContents& contents,
                   std::vector<std::wstring>& pending) {
    WIN32_FIND_DATAW data;
    const FindHandle find(FindFirstFileExW(Joined(folder, L"*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (find.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return true;  // nothing in it, not even "." (a drive's root)
        if (error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY) return false;
        if (level == Level::Below) return true;
        ThrowListingError(folder, error);
    }
    do {
        const std::wstring_view name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) continue;
        const std::wstring path = Joined(folder, data.cFileName);
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            pending.push_back(path);
        } else {
            contents.files.push_back(
                {WideToUtf8(path), Combined(data.nFileSizeHigh, data.nFileSizeLow),
                 Combined(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)});
        }
    } while (FindNextFileW(find.get(), &data));
    const DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES && level == Level::Top) ThrowListingError(folder, error);
    return true;
}

}  // namespace

FolderContents Win32FolderListing::ListFiles(const std::string& folder) {
    FolderContents contents;
    const std::wstring top = Utf8ToWide(folder);
    if (top.empty() || !IsFolder(top)) return contents;
    std::vector<std::wstring> pending;
    // The folder itself may go between the two calls: then it is missing as a whole.
    if (!ListOneFolder(top, Level::Top, contents, pending)) return contents;
    contents.exists = true;
    while (!pending.empty()) {
        const std::wstring next = std::move(pending.back());
        pending.pop_back();
        ListOneFolder(next, Level::Below, contents, pending);
    }
    return contents;
}

// Opening for reading while letting others only read fails with a sharing violation as long as
// any handle with write access is open.
bool Win32FolderListing::BeingWritten(const std::string& path) {
    const HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}

}  // namespace kv::platform::win32
