#pragma once

#include "platform/Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The one format of a folder of numbered frames, for the frames around a shot, a recording of
// the live view and a rendered test scene alike: frame_000001.jpg, frame_000002.jpg, ... and
// ticks.csv with one line per frame: its file, its milliseconds since the folder's first frame,
// its local time and, for the frames around a shot, its milliseconds from the shot (negative
// before it; empty in a recording). kestrelview-motion replays such a folder.

// The file of frame number n (from 1): six digits, more when needed.
std::string NumberedFrameFileName(int32_t number, std::string_view extension = "jpg");

inline constexpr const char* TicksCsvName = "ticks.csv";
inline constexpr const char* TicksCsvHeader = "frame,tick_ms,local_time,from_shot_ms\n";
std::string TicksCsvLine(std::string_view file, uint32_t msSinceFirst, const platform::LocalDateTime& time,
                         std::optional<int32_t> fromShotMs);

// YYYY-MM-DD hh:mm:ss.mmm
std::string CsvLocalTime(const platform::LocalDateTime& time);

}  // namespace kv
