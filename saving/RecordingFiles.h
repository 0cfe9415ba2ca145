#pragma once

#include "frames/FrameWriter.h"
#include "saving/NumberedFramesFolder.h"
#include "texts/Language.h"

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

namespace kv {

// Writes a recording of the live view into a new folder of numbered frames, made by Open,
// never an existing one: its name gets _2, _3, ... when taken. Write runs on the frames'
// writer thread.
class RecordingFiles : public FrameSink {
public:
    explicit RecordingFiles(Language language) : language_(language) {}

    // Makes the next free folder of that name (its parent must exist) and its ticks.csv;
    // returns the folder's path. Throws std::runtime_error with the reason.
    std::string Open(const std::string& wantedFolder);
    void Write(const FrameJob& job) override;

    const std::string& Folder() const { return path_; }
    std::size_t Written() const { return written_; }

private:
    Language language_;
    std::string path_;
    std::optional<NumberedFramesFolder> folder_;
    std::atomic<std::size_t> written_{0};
};

}  // namespace kv
