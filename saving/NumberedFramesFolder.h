#pragma once

#include "frames/Frame.h"
#include "saving/PictureFolder.h"
#include "texts/Language.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kv {

// How a frame becomes a file: the file's extension, and what writes the picture to a path
// (throwing std::runtime_error with the reason and leaving no partial file).
struct FrameEncoding {
    std::string extension;
    std::function<void(const Picture& picture, const std::string& path)> write;
};

// The program's frames: the live picture as JPEG (see LiveViewJpeg), never over an existing file.
FrameEncoding LiveViewJpegFrames(Language language);

// The one writer of a folder of numbered frames (the format: NumberedFramesFormat.h). Each frame
// is written as its file, then as its line of ticks.csv, flushed at once, so that a crash loses
// at most the frame being written. Throws std::runtime_error with the reason in the language given.
class NumberedFramesFolder {
public:
    // Makes a new folder: the first of wanted, wanted_2, wanted_3, ... of which nothing exists
    // yet. Its parent must exist.
    static NumberedFramesFolder MakeNew(const std::string& wanted, FrameEncoding encoding, Language language);
    // Writes into the existing folder as given; a ticks.csv already there is left alone, refused.
    static NumberedFramesFolder MakeIn(const std::string& folder, FrameEncoding encoding, Language language);

    const std::string& Path() const { return path_; }

    // Writes frame number n (from 1). The first frame written is the folder's time zero; shotTick
    // is the tick of the shot the frames were kept for, none in a recording.
    void Write(int32_t number, const Frame& frame, std::optional<uint32_t> shotTick);

private:
    NumberedFramesFolder(std::string path, FrameEncoding encoding, Language language);

    std::string path_;
    FrameEncoding encoding_;
    Language language_;
    FileHandle csv_;
    std::optional<uint32_t> firstTick_;
};

}  // namespace kv
