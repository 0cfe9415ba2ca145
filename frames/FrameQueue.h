#pragma once

#include "frames/Frame.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace kv {

// The bounded queue between the thread that captures and the thread that writes. Its jobs come
// from a pool: the producer takes a free one, fills it and hands it in; the consumer writes it
// and gives it back, storage and all, so that a warm queue allocates no pictures. When every
// job is in use the frame is dropped and counted: the producer never waits.
class FrameQueue {
public:
    explicit FrameQueue(std::size_t capacity) : capacity_(capacity) {}

    // Jobs in use at most (queued, being filled or being written). Lowering it drops nothing.
    void SetCapacity(std::size_t capacity);

    // A free job to fill; null, the frame counted as dropped, when the queue is full or closed.
    std::unique_ptr<FrameJob> Acquire();
    void Submit(std::unique_ptr<FrameJob> job);

    // The oldest job handed in; waits for one. Null once the queue is closed.
    std::unique_ptr<FrameJob> WaitForJob();
    void Recycle(std::unique_ptr<FrameJob> job);

    // Takes no more jobs and drops those waiting (counted as dropped); wakes the consumer.
    void Close();

    // Frames dropped since the last call.
    std::size_t TakeDropped();
    std::size_t Queued() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable jobArrived_;
    std::size_t capacity_;
    std::size_t inUse_ = 0;
    std::size_t dropped_ = 0;
    bool closed_ = false;
    std::deque<std::unique_ptr<FrameJob>> queued_;
    std::vector<std::unique_ptr<FrameJob>> free_;
};

}  // namespace kv
