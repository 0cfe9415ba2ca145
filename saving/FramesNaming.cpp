/*
 * Builds the names of frames folders: one beside a saved picture, one from a shot's time, one from
 * a recording's time, and the numbered candidates tried when a name is taken.
 */
#include "saving/FramesNaming.h"

#include <cstdio>

namespace kv {

std::string FramesFolderBeside(std::string_view picturePath) {
    const std::size_t name = picturePath.find_last_of("\\/");
    const std::size_t dot = picturePath.rfind('.');
    // A dot counts as an extension only when it lies after the last separator and is not the
    // name's first character. So "C:\a.b\photo" gives "C:\a.b\photo_frames", and ".hidden" keeps
    // its dot.
    const bool hasExtension = dot != std::string_view::npos && (name == std::string_view::npos || dot > name + 1);
    return std::string(hasExtension ? picturePath.substr(0, dot) : picturePath) + "_frames";
}

std::string ShotFramesFolderName(const platform::LocalDateTime& time) {
    char name[40];
    // Only the time of day is used, so two shots in the same second share a name, and the
    // candidate numbering separates them.
    std::snprintf(name, sizeof name, "shot_%02d%02d%02d_frames", time.hour, time.minute, time.second);
    return name;
}

std::string RecordingFolderName(const platform::LocalDateTime& time) {
    char name[64];
    std::snprintf(name, sizeof name, "live-view_%04d-%02d-%02d_%02d-%02d-%02d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second);
    return name;
}

std::string FramesFolderCandidate(std::string_view base, int attempt) {
    if (attempt <= 0) return std::string(base);
    // Attempt 1 gives "_2". No name ever ends in "_1".
    return std::string(base) + "_" + std::to_string(attempt + 1);
}

}  // namespace kv
