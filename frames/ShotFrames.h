#pragma once

#include "frames/FrameRing.h"
#include "frames/FrameWriter.h"
#include "frames/FramesMemory.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kv {

// Frames from before and after each shot: every captured live picture goes into the ring; a
// shot hands the ring's frames to the writer and then each live picture of the following
// seconds. Nothing here waits for the disk: a frame the queue has no room for is dropped and
// counted. A shot while the frames of the one before still follow ends those and starts anew
// (with the ring empty, since its frames went to the shot before).
class ShotFrames {
public:
    explicit ShotFrames(FrameSink& sink) : writer_(sink, 0) {}

    // The seconds to keep before and after a shot (0 each: off), the monitor interval and the
    // live picture's size in bytes; the ring and the queue take their new size when these change.
    void Plan(int32_t secondsBefore, int32_t secondsAfter, uint32_t intervalMs, std::size_t frameBytes);
    const FramesPlan& CurrentPlan() const { return plan_; }
    bool Enabled() const { return plan_.Enabled(); }

    void Keep(const Picture& picture, uint32_t tick, const platform::LocalDateTime& time);
    // The shot at tick: its frames go into folder (another name when it exists).
    void Shot(const std::string& folder, uint32_t tick);
    // No more frames of the current shot (the disk runs full, the program closes).
    void EndFollowing() { following_ = false; }
    bool Following() const { return following_; }

    FrameWriterNews TakeNews() { return writer_.TakeNews(); }
    // Stops the writer: what is still queued is dropped; returns how many frames that was.
    std::size_t Stop() { return writer_.Stop(); }

private:
    void Submit(std::unique_ptr<FrameJob> job);

    FrameWriter writer_;
    FrameRing ring_;
    FramesPlan plan_;
    int32_t secondsBefore_ = -1, secondsAfter_ = -1;
    uint32_t intervalMs_ = 0;
    std::size_t frameBytes_ = 0;
    uint32_t followMs_ = 0;
    bool following_ = false;
    std::shared_ptr<const FramesTarget> target_;
    int32_t nextNumber_ = 1;
};

}  // namespace kv
