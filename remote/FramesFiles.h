#pragma once

#include "frames/FrameWriter.h"
#include "remote/PictureFolder.h"
#include "texts/Language.h"

#include <memory>
#include <string>

namespace kv {

// Writes the picture as a new JPEG file; throws std::runtime_error with the reason and leaves
// no partial file when it cannot.
void WriteFrameJpegFile(const std::string& path, const Picture& picture, Language language);

// Writes the frames of each shot as numbered JPEG files into the shot's own new folder, with
// frames.csv listing each frame's tick and local time. Nothing existing is overwritten: when
// the folder's name is taken, the next free name (name_2, name_3, ...) is made; the folder's
// parent is created when missing. Runs on the frames' writer thread.
class FramesFiles : public FrameSink {
public:
    explicit FramesFiles(Language language) : language_(language) {}

    void Write(const FrameJob& job) override;

    // The folder made for the last shot written; empty before the first.
    std::string CurrentFolder() const { return folder_; }

private:
    void OpenFolderFor(const FramesTarget& target);

    Language language_;
    const FramesTarget* target_ = nullptr;  // the shot whose folder is open
    std::shared_ptr<const FramesTarget> keepTarget_;
    std::string folder_;
    FileHandle csv_;
    std::string openError_;  // why the shot's folder could not be made, for its every frame
};

}  // namespace kv
