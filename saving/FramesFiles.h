#pragma once

#include "frames/FrameWriter.h"
#include "saving/NumberedFramesFolder.h"
#include "texts/Language.h"

#include <memory>
#include <optional>
#include <string>

namespace kv {

// Writes the frames of each shot into the shot's own new folder of numbered frames, each with
// its time from the shot. Nothing existing is overwritten: when the folder's name is taken, the
// next free name (name_2, name_3, ...) is made; the folder's parent is created when missing.
// Runs on the frames' writer thread.
class FramesFiles : public FrameSink {
public:
    explicit FramesFiles(Language language) : language_(language) {}

    void Write(const FrameJob& job) override;

    // The folder made for the last shot written; empty before the first.
    std::string CurrentFolder() const { return folder_ ? folder_->Path() : std::string(); }

private:
    void OpenFolderFor(const FramesTarget& target);

    Language language_;
    const FramesTarget* target_ = nullptr;  // the shot whose folder is open
    std::shared_ptr<const FramesTarget> keepTarget_;
    std::optional<NumberedFramesFolder> folder_;
    std::string openError_;  // why the shot's folder could not be made, for its every frame
};

}  // namespace kv
