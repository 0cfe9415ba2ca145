#pragma once

#include "platform/Clock.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// The frames' folder of a saved picture, beside it: ...\img_0012.jpg -> ...\img_0012_frames.
std::string FramesFolderBeside(std::string_view picturePath);

// The frames' folder's name for a shot that saved no picture: shot_hhnnss_frames.
std::string ShotFramesFolderName(const platform::LocalDateTime& time);

// The name tried at an attempt (from 0) when the earlier ones exist: base, base_2, base_3, ...
std::string FramesFolderCandidate(std::string_view base, int attempt);

// The file of frame number n (from 1): frame_0001.jpg, frame_10000.jpg.
std::string FrameFileName(int32_t number);

// The CSV beside the frames, its first line, and the line of one frame: its number, file, the
// monitor tick it was captured at, the milliseconds from the shot (negative before it) and the
// local time.
inline constexpr const char* FramesCsvName = "frames.csv";
inline constexpr const char* FramesCsvHeader = "frame,file,tick_ms,from_shot_ms,local_time\n";
std::string FramesCsvLine(int32_t number, uint32_t tick, uint32_t shotTick, const platform::LocalDateTime& time);

// A recording of the live view: its folder's name, the file of frame number n (from 1, six
// digits, more when needed) and ticks.csv with each frame's milliseconds since the first frame.
std::string RecordingFolderName(const platform::LocalDateTime& time);
std::string RecordingFrameFileName(int32_t number);
inline constexpr const char* TicksCsvName = "ticks.csv";
inline constexpr const char* TicksCsvHeader = "frame,tick_ms,local_time\n";
std::string TicksCsvLine(int32_t number, uint32_t msSinceFirst, const platform::LocalDateTime& time);

}  // namespace kv
