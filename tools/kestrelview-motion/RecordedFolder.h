#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// One frame of a folder written by "Record live view...", as its ticks.csv lists it.
struct RecordedFrame {
    std::string file;       // the frame's UTF-8 path: the folder joined with the listed name
    uint32_t tickMs = 0;    // milliseconds since the first frame
    std::string localTime;  // YYYY-MM-DD hh:mm:ss.mmm
    int32_t minuteOfDay = 0;
};

bool IsDirectory(const std::string& utf8Path);

// The frames of a recorded folder in the order of its ticks.csv. Throws std::runtime_error
// naming the file and the line when ticks.csv is missing or malformed or lists no frame.
std::vector<RecordedFrame> ReadRecordedFolder(const std::string& utf8Folder);

}  // namespace kv
