/*
 * Writes the frames of a recording into one new folder. Open picks the first free folder name
 * built from the wanted one, creates that folder and starts its ticks CSV with the header. Each
 * Write then adds one frame's JPEG file and that frame's CSV line. Open must come before any
 * Write, and every failed create or write throws std::runtime_error with a localized text naming
 * the path.
 */
#include "remote/RecordingFiles.h"

#include "frames/FramesNaming.h"
#include "platform/FilePath.h"
#include "remote/FramesFiles.h"
#include "texts/Texts.h"

#include <filesystem>
#include <stdexcept>

namespace kv {

namespace {

constexpr int MaxFolderAttempts = 1000;

}  // namespace

// std::filesystem::create_directory reports an existing folder as no error, so a name counts as
// taken whenever anything of that name was there before.
std::string RecordingFiles::Open(const std::string& wantedFolder) {
    // Cleared first, so an Open that makes no folder leaves folder_ empty and reaches the throw
    // below.
    folder_.clear();
    std::error_code error;
    for (int attempt = 0; attempt < MaxFolderAttempts; ++attempt) {
        const std::string candidate = FramesFolderCandidate(wantedFolder, attempt);
        const std::filesystem::path path = platform::PathFromUtf8(candidate);
        // Anything of that name is skipped. Attempts 0, 1 and 2 try wanted, wanted_2 and wanted_3.
        if (std::filesystem::exists(path, error)) continue;
        if (std::filesystem::create_directory(path, error)) folder_ = candidate;
        // Only the first free name is tried. If creating it fails, no later name is attempted, and
        // folder_ stays empty.
        break;
    }
    // Also reached when all 1000 candidate names already exist.
    if (folder_.empty()) throw std::runtime_error(WithValue(Text(TextId::FoldersNotCreated, language_), wantedFolder));

    const std::string csvPath = folder_ + PicturePathSeparator + TicksCsvName;
    bool exists = false;
    std::string reason;
    csv_ = CreateNewFile(csvPath, exists, reason);
    // The header is flushed at once, so the CSV is well formed even if no frame follows.
    if (!csv_ || std::fputs(TicksCsvHeader, csv_.get()) < 0 || std::fflush(csv_.get()) != 0)
        throw std::runtime_error(WithValue(Text(TextId::PictureFileNotCreated, language_), csvPath) + reason);
    return folder_;
}

void RecordingFiles::Write(const FrameJob& job) {
    if (!csv_) throw std::runtime_error(WithValue(Text(TextId::FoldersNotCreated, language_), folder_));
    const std::string name = RecordingFrameFileName(job.number);
    WriteFrameJpegFile(folder_ + PicturePathSeparator + name, job.frame.picture, language_);
    const std::string line = TicksCsvLine(job.number, job.frame.tick - job.target->shotTick, job.frame.time);
    // Each line is flushed as soon as it is written, so a crash loses at most the line being
    // written.
    if (std::fputs(line.c_str(), csv_.get()) < 0 || std::fflush(csv_.get()) != 0)
        throw std::runtime_error(
            WithValue(Text(TextId::PictureFileNotWritten, language_), folder_ + PicturePathSeparator + TicksCsvName));
    // Only frames whose file and line both succeeded are counted, because any failure throws
    // before this line.
    ++written_;
}

}  // namespace kv
