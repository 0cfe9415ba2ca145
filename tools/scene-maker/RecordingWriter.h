#pragma once

// Writes a scene as a recorded live-view folder, in the program's one format of numbered
// frames (saving/NumberedFramesFormat.h), and labels.csv with the truth per frame (1 while a
// visitor is in the picture).
#include "platform/Clock.h"
#include "tools/scene-maker/SceneRenderer.h"

#include <cstdint>
#include <string>

namespace kv::scenes {

enum class FrameFormat { Jpeg, Ppm };

inline constexpr int RecordingJpegQuality = 90;

// frame_000001.jpg, ...: numbered from 1, six digits, more when needed.
std::string FrameFileName(int32_t index, FrameFormat format);

// The local time of a frame recorded `ms` after the recording's fixed start, 2026-05-01
// 10:00:00.000 (so that the same scene gives the same files).
platform::LocalDateTime RecordingLocalTime(uint32_t ms);

// Writes every frame of the scene into the existing folder `utf8Folder`, which holds no
// ticks.csv yet. Throws std::runtime_error naming the file that cannot be written.
void WriteRecording(const SceneRenderer& renderer, const std::string& utf8Folder, FrameFormat format);

}  // namespace kv::scenes
