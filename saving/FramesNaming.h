#pragma once

#include "platform/Clock.h"

#include <string>
#include <string_view>

namespace kv {

// The names of the folders that numbered frames are kept in.

// The frames' folder of a saved picture, beside it: ...\img_0012.jpg -> ...\img_0012_frames.
std::string FramesFolderBeside(std::string_view picturePath);

// The frames' folder's name for a shot that saved no picture: shot_hhnnss_frames.
std::string ShotFramesFolderName(const platform::LocalDateTime& time);

// A recording of the live view: live-view_YYYY-MM-DD_hh-nn-ss.
std::string RecordingFolderName(const platform::LocalDateTime& time);

// The name tried at an attempt (from 0) when the earlier ones exist: base, base_2, base_3, ...
std::string FramesFolderCandidate(std::string_view base, int attempt);

}  // namespace kv
