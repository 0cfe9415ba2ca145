/*
 * Appends CSV lines to a daily file. PathFor joins the folder and the day's file name. Append
 * creates the folder, writes the header as well when the file is missing or empty, and opens,
 * writes and closes the file on each call. It remembers the last path that failed and skips it
 * until the path changes.
 */
#include "events/EventLogFile.h"

#include "events/EventCsv.h"
#include "platform/FilePath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace kv {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForAppending(const std::filesystem::path& path) {
#ifdef _WIN32
    // The wide-character open takes the path's native wide form, so non-ASCII folder names open on
    // Windows.
    return File(_wfopen(path.c_str(), L"ab"));
#else
    return File(std::fopen(path.c_str(), "ab"));
#endif
}

// Empty when the text is in the file.
std::string AppendText(const std::filesystem::path& path, const std::string& text) {
    File file = OpenForAppending(path);
    // errno here is the one set by the failed open.
    if (!file) return std::strerror(errno);
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // Saved before fclose, which may change errno.
    const int writeErrno = errno;
    // release hands the pointer over, so the unique_ptr does not close it a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written) return std::strerror(writeErrno);
    if (!closed) return std::strerror(errno);
    return {};
}

}  // namespace

#ifdef _WIN32
constexpr const char* Separator = "\\";
#else
constexpr const char* Separator = "/";
#endif

std::string EventLogFile::PathFor(const std::string& folder, const platform::LocalDateTime& day) {
    // Either slash counts as a trailing separator, so "logs/" and "logs" both yield one separator.
    const bool endsInSeparator = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    return folder + (endsInSeparator ? "" : Separator) + EventLogFileName(day);
}

std::optional<std::string> EventLogFile::Append(const std::string& folder, const RunEvent& event, Language language) {
    const std::string utf8Path = PathFor(folder, event.time);
    // Only the latest failure is remembered. If path A fails, then path B fails, A will be tried
    // again.
    if (folder.empty() || utf8Path == failedPath_) return std::nullopt;
    const std::filesystem::path path = platform::PathFromUtf8(utf8Path);
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    // The error_code overload clears the code on success, so ignored reflects file_size alone. A
    // missing file sets it and counts as new.
    const std::uintmax_t size = std::filesystem::file_size(path, ignored);
    const bool isNew = ignored || size == 0;
    // The header and the line go out in a single write.
    const std::string reason = AppendText(path, (isNew ? EventCsvHeader() : "") + EventCsvLine(event, language));
    if (reason.empty()) return std::nullopt;
    failedPath_ = utf8Path;
    return utf8Path + ": " + reason;
}

}  // namespace kv
