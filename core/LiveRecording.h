#pragma once

#include "frames/FrameWriter.h"
#include "picture/Picture.h"
#include "platform/Services.h"
#include "saving/RecordingFiles.h"
#include "texts/Texts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// A recording of the main window's live pictures for a few minutes, written on a writer thread
// into a new folder that kestrelview-motion replays. Its news are texts for the run's note.
class LiveRecording : private UserTexts {
public:
    explicit LiveRecording(platform::Services& services);
    ~LiveRecording();
    LiveRecording(const LiveRecording&) = delete;
    LiveRecording& operator=(const LiveRecording&) = delete;

    // Ends a recording under way, then records into a new live-view_... folder in parent for
    // that long. Returns the text telling where and until when; throws std::runtime_error when
    // the folder cannot be made.
    std::string Start(const std::string& parent, uint32_t durationMs);
    bool Active() const { return writer_ != nullptr; }
    // Frames waiting for the disk.
    std::size_t Queued() const { return writer_ ? writer_->Queue().Queued() : 0; }
    // A live picture was captured: kept while recording.
    void Captured(const Picture& picture);
    // The recording's time is over.
    bool Due() const;
    // Ends the recording once the frames queued are written; the text telling how many frames were written and where, empty when
    // none was under way.
    std::string Stop();
    // Frames dropped (told once per recording) and write failures since the last call.
    std::vector<std::string> TakeNews();

private:
    platform::Services& services_;
    std::unique_ptr<RecordingFiles> files_;
    std::unique_ptr<FrameWriter> writer_;
    std::shared_ptr<FramesTarget> target_;  // made at the first frame: the times count from it
    int32_t frames_ = 0;
    uint32_t startTick_ = 0;
    uint32_t durationMs_ = 0;
    bool toldDropped_ = false;
};

}  // namespace kv
