/*
 * Writes recorded frames into a numbered-frames folder made by Open. Open drops any previous
 * folder first, so if MakeNew throws, no folder is left and Write throws instead of writing.
 */
#include "saving/RecordingFiles.h"

#include "texts/Texts.h"

#include <stdexcept>

namespace kv {

std::string RecordingFiles::Open(const std::string& wantedFolder) {
    folder_.reset();
    path_.clear();
    folder_.emplace(NumberedFramesFolder::MakeNew(wantedFolder, LiveViewJpegFrames(language_), language_));
    path_ = folder_->Path();
    return path_;
}

void RecordingFiles::Write(const FrameJob& job) {
    if (!folder_) throw std::runtime_error(WithValue(Text(TextId::FoldersNotCreated, language_), path_));
    folder_->Write(job.number, job.frame, std::nullopt);
    ++written_;
}

}  // namespace kv
