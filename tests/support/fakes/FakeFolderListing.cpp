#include "tests/support/fakes/FakeFolderListing.h"

#include <stdexcept>

namespace kv::platform {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Whether path lies below folder (not the folder itself).
bool IsBelow(const std::string& path, const std::string& folder) {
    // Requires the character after the folder prefix to be a separator, so for folder C:\a the
    // path C:\a\b is below, while C:\ab and C:\a itself are not.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           IsSeparator(path[folder.size()]);
}

std::string Parent(const std::string& path) {
    const auto separator = path.find_last_of("\\/");
    // Returns empty text when there is no separator, which is what ends the climb in
    // AddFolderLocked.
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

}  // namespace

FolderContents FakeFolderListing::ListFiles(const std::string& folder) {
    const std::lock_guard lock(mutex_);
    ++listings_;
    // The listing is counted before the failure check, so failed calls show up in Listings too.
    if (failure_) throw std::runtime_error(*failure_);
    FolderContents contents;
    contents.exists = folders_.contains(folder);
    if (!contents.exists) return contents;
    // Every file at any depth below the folder is reported, not just its direct children, in the
    // map's path order.
    for (const auto& [path, file] : files_)
        if (IsBelow(path, folder)) contents.files.push_back({path, file.size, file.writeTime});
    return contents;
}

bool FakeFolderListing::BeingWritten(const std::string& path) {
    const std::lock_guard lock(mutex_);
    // A path held open but removed or never added is not reported as being written.
    return open_.contains(path) && files_.contains(path);
}

void FakeFolderListing::HoldOpen(const std::string& path, bool open) {
    const std::lock_guard lock(mutex_);
    if (open)
        open_.insert(path);
    else
        open_.erase(path);
}

void FakeFolderListing::AddFolder(const std::string& path) {
    const std::lock_guard lock(mutex_);
    AddFolderLocked(path);
}

void FakeFolderListing::AddFolderLocked(const std::string& path) {
    // Adds the folder and then each ancestor: C:\a\b adds C:\a\b, C:\a and C:, after which Parent
    // gives empty text and the loop stops.
    for (std::string folder = path; !folder.empty(); folder = Parent(folder)) folders_.insert(folder);
}

void FakeFolderListing::AddFile(const std::string& path, uint64_t size) {
    const std::lock_guard lock(mutex_);
    AddFolderLocked(Parent(path));
    // Adding an existing path replaces its size and gives it a new, later write time.
    files_[path] = {size, ++clock_};
}

void FakeFolderListing::Grow(const std::string& path, uint64_t bytes) {
    const std::lock_guard lock(mutex_);
    File& file = Existing(path);
    file.size += bytes;
    file.writeTime = ++clock_;
}

void FakeFolderListing::Touch(const std::string& path) {
    const std::lock_guard lock(mutex_);
    Existing(path).writeTime = ++clock_;
}

void FakeFolderListing::Rename(const std::string& from, const std::string& to) {
    const std::lock_guard lock(mutex_);
    // Copied before erasing, since a reference into the map would dangle once the entry is gone;
    // throws if from is absent, and a file already at to is replaced.
    const File file = Existing(from);
    files_.erase(from);
    files_[to] = file;  // a rename keeps the write time
}

void FakeFolderListing::RemoveFile(const std::string& path) {
    const std::lock_guard lock(mutex_);
    // A missing file is ignored, and its folders stay listed.
    files_.erase(path);
}

void FakeFolderListing::RemoveFolder(const std::string& path) {
    const std::lock_guard lock(mutex_);
    // Removes the folder, every folder below it and every file below it, by the same separator
    // rule as IsBelow.
    std::erase_if(folders_, [&](const std::string& folder) { return folder == path || IsBelow(folder, path); });
    std::erase_if(files_, [&](const auto& entry) { return IsBelow(entry.first, path); });
}

void FakeFolderListing::FailWith(std::optional<std::string> message) {
    const std::lock_guard lock(mutex_);
    failure_ = std::move(message);
}

int FakeFolderListing::Listings() const {
    const std::lock_guard lock(mutex_);
    return listings_;
}

FakeFolderListing::File& FakeFolderListing::Existing(const std::string& path) {
    const auto found = files_.find(path);
    // A logic_error marks a mistake in the test itself, kept apart from the runtime_error that
    // FailWith scripts.
    if (found == files_.end()) throw std::logic_error("the fake has no file " + path);
    return found->second;
}

}  // namespace kv::platform
