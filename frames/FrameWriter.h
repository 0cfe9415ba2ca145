#pragma once

#include "frames/FrameQueue.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace kv {

// Writes one frame where its job says; throws std::exception with the reason when it cannot.
// Called on the writer's thread only.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void Write(const FrameJob& job) = 0;
};

// What the writer has to tell since it was last asked.
struct FrameWriterNews {
    std::size_t dropped = 0;    // frames dropped: the queue was full
    std::size_t written = 0;
    std::string error;          // the first failure after a success (or the start), else empty
};

// The frames' writer: a thread that takes the queue's jobs and writes them through the sink,
// so that the thread that captures never waits for the disk. A failing sink is told once
// until a frame is written again, and the writer goes on with the next frame. Stop (and the
// destructor) drops what is still queued, counted, lets the frame being written finish and
// joins the thread.
class FrameWriter {
public:
    FrameWriter(FrameSink& sink, std::size_t capacity);
    ~FrameWriter();
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    FrameQueue& Queue() { return queue_; }
    FrameWriterNews TakeNews();
    // Frames dropped unwritten by stopping; 0 when already stopped.
    std::size_t Stop();

private:
    void Run();

    FrameSink& sink_;
    FrameQueue queue_;
    std::mutex newsMutex_;
    FrameWriterNews news_;
    bool failing_ = false;
    std::thread thread_;
};

}  // namespace kv
