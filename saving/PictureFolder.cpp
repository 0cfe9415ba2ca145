/*
 * Lists and creates picture files. On Windows it uses the wide-character CRT find and open calls;
 * elsewhere it uses std::filesystem and POSIX open. ListPictureFiles gives a caller the names
 * already in a day folder. CreateNewFile then claims one name in a single step. It creates the
 * file only if nothing of that name is there, and `exists` tells whether the name was taken, so
 * the caller can move on to the next number. The returned FileHandle wraps a stdio stream opened
 * on the new descriptor.
 */
#include "saving/PictureFolder.h"

#include "platform/FilePath.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kv {
namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

// Closes a _wfindfirst listing.
class FindListing {
public:
    // The constructor writes the first match into `data`, so the caller must check Ok before
    // reading it. A handle of -1 means no match or a failed listing.
    FindListing(const std::wstring& mask, _wfinddata64_t& data) : handle_(_wfindfirst64(mask.c_str(), &data)) {}
    ~FindListing() {
        if (handle_ != -1) _findclose(handle_);
    }
    // Copying is deleted so that exactly one object calls _findclose on the handle.
    FindListing(const FindListing&) = delete;
    FindListing& operator=(const FindListing&) = delete;
    bool Ok() const { return handle_ != -1; }
    bool Next(_wfinddata64_t& data) { return _wfindnext64(handle_, &data) == 0; }

private:
    intptr_t handle_;
};

}  // namespace

std::vector<std::string> ListPictureFiles(const std::string& folder, const std::string& prefix,
                                          const std::string& extension) {
    std::vector<std::string> names;
    // Wildcard matching, letter case included, is left to the file system through this mask.
    const std::wstring mask = platform::PathFromUtf8(folder + "\\" + prefix + "*." + extension).wstring();
    _wfinddata64_t data{};
    FindListing listing(mask, data);
    // A folder with no match and a folder that cannot be read both give an empty list.
    if (!listing.Ok()) return names;
    do {
        // Inside do-while, `continue` jumps to the loop condition, so Next still runs after a
        // skipped entry.
        if ((data.attrib & (_A_HIDDEN | _A_SYSTEM | _A_SUBDIR)) != 0) continue;
        names.push_back(platform::Utf8FromPath(fs::path(data.name)));
    } while (listing.Next(data));
    return names;
}

FileHandle CreateNewFile(const std::string& path, bool& exists, std::string& error) {
    exists = false;
    const std::wstring wide = platform::PathFromUtf8(path).wstring();
    // With _O_CREAT and _O_EXCL, checking for the name and creating the file are one step, so two
    // saves cannot both claim the same name.
    const int fd = _wopen(wide.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd == -1) {
        // errno is saved before fs::exists runs, because that call may change it.
        const int code = errno;
        // A hidden or read-only file, or a folder, of that name also refuses the creation.
        std::error_code ignored;
        // The name counts as taken whenever fs::exists finds an entry, whatever error code the
        // open gave.
        exists = code == EEXIST || fs::exists(platform::PathFromUtf8(path), ignored);
        error = std::strerror(code);
        return nullptr;
    }
    // If the stream cannot be made, no stream owns the descriptor, so it is closed by hand.
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        _close(fd);
        return nullptr;
    }
    return FileHandle(file);
}

#else

namespace {

// Case folding covers ASCII letters only; the bytes of other UTF-8 characters must match exactly.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> ListPictureFiles(const std::string& folder, const std::string& prefix,
                                          const std::string& extension) {
    std::vector<std::string> names;
    std::error_code error;
    const std::string suffix = "." + extension;
    // Because the error_code overloads are used, a failed open or step ends the loop instead of
    // throwing, and the names found so far are kept.
    for (fs::directory_iterator it(platform::PathFromUtf8(folder), error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = platform::Utf8FromPath(it->path().filename());
        // Dot files count as hidden and are skipped, like the hidden-attribute filter on Windows.
        if (name.empty() || name[0] == '.') continue;  // hidden
        // The name must be long enough for both substr calls to stay in range. With prefix "img_"
        // and ".jpg" it needs at least 8 characters, so "img_.jpg" passes.
        if (name.size() < prefix.size() + suffix.size()) continue;
        if (!EqualIgnoringAsciiCase(std::string_view(name).substr(0, prefix.size()), prefix)) continue;
        if (!EqualIgnoringAsciiCase(std::string_view(name).substr(name.size() - suffix.size()), suffix)) continue;
        names.push_back(name);
    }
    return names;
}

FileHandle CreateNewFile(const std::string& path, bool& exists, std::string& error) {
    exists = false;
    // O_EXCL makes the call refuse an existing name. The 0666 mode is reduced by the umask, and
    // O_CLOEXEC keeps the descriptor out of child processes.
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd == -1) {
        // When both O_CREAT and O_EXCL are set, any existing entry of that name, a folder
        // included, gives EEXIST.
        exists = errno == EEXIST;
        error = std::strerror(errno);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return FileHandle(file);
}

#endif

// The error_code overload never throws, so a missing file is no error here.
void RemoveFile(const std::string& path) {
    std::error_code ignored;
    fs::remove(platform::PathFromUtf8(path), ignored);
}

}  // namespace kv
