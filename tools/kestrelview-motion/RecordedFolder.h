#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// One frame of a folder of numbered frames (a recording of the live view, the frames around a
// shot, a rendered scene), as its ticks.csv lists it.
struct RecordedFrame {
    std::string file;       // the frame's UTF-8 path: the folder joined with the listed name
    uint32_t tickMs = 0;    // milliseconds since the first frame
    std::string localTime;  // YYYY-MM-DD hh:mm:ss.mmm
    int32_t minuteOfDay = 0;
    std::optional<int32_t> fromShotMs;  // the frames around a shot: milliseconds from the shot
};

bool IsDirectory(const std::string& utf8Path);

// The frames of a recorded folder in the order of its ticks.csv: with or without the column
// from_shot_ms (recordings made before it came have none). A folder of frames around a shot
// from before the one format, with frames.csv in place of ticks.csv, is read as well, its
// ticks counted from its first frame. Throws std::runtime_error naming the file and the line
// when the listing is missing or malformed or lists no frame.
std::vector<RecordedFrame> ReadRecordedFolder(const std::string& utf8Folder);

}  // namespace kv
