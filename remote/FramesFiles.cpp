/*
 * Stores each shot's frames. The first frame of a new shot makes a fresh folder holding a
 * frames.csv header, and every frame becomes its own JPEG plus one CSV line flushed at once. A
 * folder that could not be made is kept as an error and thrown for each of that shot's frames.
 */
#include "remote/FramesFiles.h"

#include "frames/FramesNaming.h"
#include "platform/CommonServices.h"
#include "platform/FilePath.h"
#include "remote/LiveViewJpeg.h"
#include "texts/Texts.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace kv {

namespace {

// Enough tries for every name a day's shots can clash with.
constexpr int MaxFolderAttempts = 1000;

std::string ParentOf(const std::string& path) {
    // Either separator counts; "C:\a\b" gives "C:\a", and "shot", having no separator, gives an
    // empty string.
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

}  // namespace

void FramesFiles::Write(const FrameJob& job) {
    // Shots are told apart by the target's address. keepTarget_ holds the shot alive, so that
    // address cannot be reused by a later shot while it is compared.
    if (job.target.get() != target_) OpenFolderFor(*job.target);
    keepTarget_ = job.target;
    if (!openError_.empty()) throw std::runtime_error(openError_);

    const std::string path = folder_ + PicturePathSeparator + FrameFileName(job.number);
    WriteFrameJpegFile(path, job.frame.picture, language_);
    const std::string line = FramesCsvLine(job.number, job.frame.tick, job.target->shotTick, job.frame.time);
    // Flushed per frame, so the CSV on disk lists every JPEG written so far.
    if (std::fputs(line.c_str(), csv_.get()) < 0 || std::fflush(csv_.get()) != 0)
        throw std::runtime_error(WithValue(Text(TextId::PictureFileNotWritten, language_), folder_ +
                                                                                          PicturePathSeparator + FramesCsvName));
}

// std::filesystem::create_directory reports an existing folder as no error, so a name counts as
// taken whenever anything of that name was there before.
void FramesFiles::OpenFolderFor(const FramesTarget& target) {
    target_ = &target;
    // Cleared first, so after a failure folder_ is empty and the previous shot's CSV is closed.
    csv_.reset();
    folder_.clear();
    openError_.clear();
    const std::string parent = ParentOf(target.folder);
    if (!parent.empty() && !ForceDirectories(parent)) {
        openError_ = WithValue(Text(TextId::FoldersNotCreated, language_), parent);
        return;
    }
    std::error_code error;
    for (int attempt = 0; attempt < MaxFolderAttempts; ++attempt) {
        const std::string candidate = FramesFolderCandidate(target.folder, attempt);
        const std::filesystem::path path = platform::PathFromUtf8(candidate);
        // Any existing entry moves on to the next candidate; a creation that fails ends the search
        // and leaves folder_ empty.
        if (std::filesystem::exists(path, error)) continue;
        if (!std::filesystem::create_directory(path, error)) break;
        folder_ = candidate;
        break;
    }
    if (folder_.empty()) {
        openError_ = WithValue(Text(TextId::FoldersNotCreated, language_), target.folder);
        return;
    }
    const std::string csvPath = folder_ + PicturePathSeparator + FramesCsvName;
    bool exists = false;
    std::string reason;
    csv_ = CreateNewFile(csvPath, exists, reason);
    if (!csv_ || std::fputs(FramesCsvHeader, csv_.get()) < 0)
        openError_ = WithValue(Text(TextId::PictureFileNotCreated, language_), csvPath) + reason;
}

void WriteFrameJpegFile(const std::string& path, const Picture& picture, Language language) {
    bool exists = false;
    std::string reason;
    FileHandle file = CreateNewFile(path, exists, reason);
    if (!file) throw std::runtime_error(WithValue(Text(TextId::PictureFileNotCreated, language), path) + reason);
    // The file handle passes into the JPEG writer, and an empty reason means the write succeeded.
    reason = WriteLiveViewJpegFile(std::move(file), path, picture);
    if (!reason.empty())
        throw std::runtime_error(WithValue(Text(TextId::PictureFileNotWritten, language), path) + reason);
}

}  // namespace kv
