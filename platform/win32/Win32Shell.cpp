#include "platform/win32/Win32Shell.h"

#include "platform/win32/Utf.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shellapi.h>

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace kv::platform::win32 {
namespace {

struct CoTaskMemDeleter {
    void operator()(void* memory) const { CoTaskMemFree(memory); }
};
using ItemIdList = std::unique_ptr<std::remove_pointer_t<PIDLIST_ABSOLUTE>, CoTaskMemDeleter>;

// COM for the calling thread while the folder picker runs; a thread that already has COM
// in another mode keeps it (the picker still works there).
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT result_;
};

std::string WithoutTrailingBackslash(std::wstring path) {
    // Callers append "\name", so even a drive root comes back as "C:".
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    return WideToUtf8(path);
}

}  // namespace

std::string Win32Shell::SpecialFolderPath(int csidl) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return WithoutTrailingBackslash(path);
}

std::string Win32Shell::BrowseForFolder(int rootCsidl, const std::string& title) {
    ComApartment com;
    const HWND owner = GetActiveWindow();

    PIDLIST_ABSOLUTE rootList = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(owner, rootCsidl, &rootList))) return {};
    const ItemIdList root(rootList);

    const std::wstring wideTitle = Utf8ToWide(title);
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.pidlRoot = root.get();
    browse.lpszTitle = wideTitle.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    const ItemIdList chosen(SHBrowseForFolderW(&browse));
    if (!chosen) return {};

    wchar_t path[MAX_PATH] = {};
    if (!SHGetPathFromIDListW(chosen.get(), path)) return {};
    return WideToUtf8(path);
}

void Win32Shell::OpenUrl(const std::string& url) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", Utf8ToWide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecute reports failure as a value of 32 or less.
    if (result <= 32) throw std::runtime_error("Cannot open " + url);
}

}  // namespace kv::platform::win32
