/*
 * Opens files and reads program arguments by UTF-8 name. On Windows the names are converted to
 * wide strings for _wfopen, and the arguments come from the wide command line. Elsewhere the bytes
 * pass through unchanged.
 */
#include "tools/kestrelview-motion/NativeFiles.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace kv {

#ifdef _WIN32

namespace {

// Empty when the text is not valid UTF-8 (or is empty).
std::wstring WideFromUtf8(const std::string& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call only measures. MB_ERR_INVALID_CHARS makes invalid UTF-8 return 0, hence the
    // empty result.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(const wchar_t* text) {
    // With -1 the length counts the terminating null, so a length of 1 means an empty string.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), length, nullptr, nullptr);
    utf8.pop_back();  // the terminating null
    return utf8;
}

struct LocalFreer {
    void operator()(wchar_t** memory) const noexcept { LocalFree(memory); }
};

}  // namespace

FileHandle OpenFile(const std::string& utf8Path, const char* mode) {
    const std::wstring widePath = WideFromUtf8(utf8Path);
    const std::wstring wideMode = WideFromUtf8(mode);
    // Both invalid UTF-8 and an empty path end here, reported as a missing file.
    if (widePath.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    return FileHandle(_wfopen(widePath.c_str(), wideMode.c_str()));
}

// The narrow argv holds the arguments in the ANSI code page, which loses characters;
// the wide command line has them all.
std::vector<std::string> Utf8Arguments(int, char**) {
    int count = 0;
    // The array from CommandLineToArgvW must be released with LocalFree, which the deleter does.
    const std::unique_ptr<wchar_t*, LocalFreer> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> result;
    for (int i = 1; arguments && i < count; ++i) result.push_back(Utf8FromWide(arguments.get()[i]));
    return result;
}

#else

FileHandle OpenFile(const std::string& utf8Path, const char* mode) {
    return FileHandle(std::fopen(utf8Path.c_str(), mode));
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    // Skips argv[0], the program name; argc 0 gives an empty list.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#endif

}  // namespace kv
