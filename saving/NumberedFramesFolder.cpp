/*
 * Creates folders of numbered frames and writes into them. MakeNew picks and creates the first
 * free name, MakeIn takes a given folder, and both go through the constructor, which creates
 * ticks.csv with its header. Each Write then hands the picture to the FrameEncoding's write
 * function and appends the frame's line to the CSV. LiveViewJpegFrames supplies the encoding that
 * writes JPEG files.
 */
#include "saving/NumberedFramesFolder.h"

#include "platform/FilePath.h"
#include "saving/LiveViewJpeg.h"
#include "saving/FramesNaming.h"
#include "saving/NumberedFramesFormat.h"
#include "texts/Texts.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace kv {

namespace {

// Enough tries for every name a day's shots can clash with.
constexpr int MaxFolderAttempts = 1000;

// std::filesystem::create_directory reports an existing folder as no error, so a name counts as
// taken whenever anything of that name was there before. Empty when no folder could be made.
std::string MakeFirstFreeFolder(const std::string& wanted) {
    std::error_code error;
    for (int attempt = 0; attempt < MaxFolderAttempts; ++attempt) {
        const std::string candidate = FramesFolderCandidate(wanted, attempt);
        const std::filesystem::path path = platform::PathFromUtf8(candidate);
        if (std::filesystem::exists(path, error)) continue;
        // Only the first free name is tried. A failed creation returns empty without moving on to
        // the next candidate.
        return std::filesystem::create_directory(path, error) ? candidate : std::string();
    }
    return {};
}

// Writes the picture as a new JPEG file; throws with the reason and leaves no partial file.
void WriteNewLiveViewJpegFile(const std::string& path, const Picture& picture, Language language) {
    bool exists = false;
    std::string reason;
    FileHandle file = CreateNewFile(path, exists, reason);
    // The reason from CreateNewFile is appended to the localized text.
    if (!file) throw std::runtime_error(WithValue(Text(TextId::PictureFileNotCreated, language), path) + reason);
    // The handle is moved in, and WriteLiveViewJpegFile closes it and removes the path if writing
    // fails.
    reason = WriteLiveViewJpegFile(std::move(file), path, picture);
    if (!reason.empty())
        throw std::runtime_error(WithValue(Text(TextId::PictureFileNotWritten, language), path) + reason);
}

}  // namespace

FrameEncoding LiveViewJpegFrames(Language language) {
    // The language is captured by value, so the encoding stays usable after this call returns.
    return {"jpg", [language](const Picture& picture, const std::string& path) {
                WriteNewLiveViewJpegFile(path, picture, language);
            }};
}

NumberedFramesFolder NumberedFramesFolder::MakeNew(const std::string& wanted, FrameEncoding encoding,
                                                   Language language) {
    const std::string folder = MakeFirstFreeFolder(wanted);
    // The thrown text names the wanted name, not the last candidate tried.
    if (folder.empty()) throw std::runtime_error(WithValue(Text(TextId::FoldersNotCreated, language), wanted));
    return NumberedFramesFolder(folder, std::move(encoding), language);
}

NumberedFramesFolder NumberedFramesFolder::MakeIn(const std::string& folder, FrameEncoding encoding,
                                                  Language language) {
    // Nothing is created here. The folder must already exist for the constructor to create
    // ticks.csv in it.
    return NumberedFramesFolder(folder, std::move(encoding), language);
}

NumberedFramesFolder::NumberedFramesFolder(std::string path, FrameEncoding encoding, Language language)
    : path_(std::move(path)), encoding_(std::move(encoding)), language_(language) {
    const std::string csvPath = path_ + PicturePathSeparator + TicksCsvName;
    bool exists = false;
    std::string reason;
    // The constructor throws when the CSV cannot be created, so no folder object exists without an
    // open ticks.csv.
    csv_ = CreateNewFile(csvPath, exists, reason);
    if (!csv_ || std::fputs(TicksCsvHeader, csv_.get()) < 0 || std::fflush(csv_.get()) != 0)
        throw std::runtime_error(WithValue(Text(TextId::PictureFileNotCreated, language_), csvPath) + reason);
}

void NumberedFramesFolder::Write(int32_t number, const Frame& frame, std::optional<uint32_t> shotTick) {
    // The first frame written sets time zero. With a first tick of 5000, a frame at 5040 is
    // written as 40.
    if (!firstTick_) firstTick_ = frame.tick;
    const std::string name = NumberedFrameFileName(number, encoding_.extension);
    // The picture is written before its line, so a line only names a file that was written
    // completely.
    encoding_.write(frame.picture, path_ + PicturePathSeparator + name);
    std::optional<int32_t> fromShot;
    // The unsigned difference is cast to signed. A frame at tick 4800 with the shot at 5000 wraps
    // to 2^32-200, and the cast turns that into -200.
    if (shotTick) fromShot = static_cast<int32_t>(frame.tick - *shotTick);
    // The subtraction is unsigned, so a tick counter that wraps past 2^32 still gives the right
    // difference.
    const std::string line = TicksCsvLine(name, frame.tick - *firstTick_, frame.time, fromShot);
    if (std::fputs(line.c_str(), csv_.get()) < 0 || std::fflush(csv_.get()) != 0)
        throw std::runtime_error(
            WithValue(Text(TextId::PictureFileNotWritten, language_), path_ + PicturePathSeparator + TicksCsvName));
}

}  // namespace kv
