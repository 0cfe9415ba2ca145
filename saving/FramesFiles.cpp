/*
 * Routes each frame job to the numbered-frames folder of its shot. The first job of a shot opens a
 * fresh folder, and later jobs of the same shot reuse it. When a folder could not be made, every
 * frame of that shot throws the same error.
 */
#include "saving/FramesFiles.h"

#include "platform/CommonServices.h"
#include "texts/Texts.h"

#include <stdexcept>

namespace kv {

namespace {

std::string ParentOf(const std::string& path) {
    // Both separators count. A bare name gives an empty parent, and then there is nothing to
    // create.
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

}  // namespace

void FramesFiles::Write(const FrameJob& job) {
    // Shots are compared by address. keepTarget_ holds the current target alive, so no other shot
    // can take that address while its folder is open.
    if (job.target.get() != target_) OpenFolderFor(*job.target);
    keepTarget_ = job.target;
    // The error is remembered, so each later frame of the failed shot throws at once without
    // trying to open the folder again.
    if (!openError_.empty()) throw std::runtime_error(openError_);
    folder_->Write(job.number, job.frame, job.target->shotTick);
}

void FramesFiles::OpenFolderFor(const FramesTarget& target) {
    target_ = &target;
    // The previous folder is reset first, so a failed open never leaves frames going into the last
    // shot's folder.
    folder_.reset();
    openError_.clear();
    const std::string parent = ParentOf(target.folder);
    if (!parent.empty() && !ForceDirectories(parent)) {
        openError_ = WithValue(Text(TextId::FoldersNotCreated, language_), parent);
        return;
    }
    try {
        folder_.emplace(NumberedFramesFolder::MakeNew(target.folder, LiveViewJpegFrames(language_), language_));
    } catch (const std::runtime_error& error) {
        openError_ = error.what();
    }
}

}  // namespace kv
