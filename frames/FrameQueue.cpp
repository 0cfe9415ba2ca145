/*
 * A pool of frame jobs shared by one producer and one consumer under one mutex. inUse_ counts each
 * job from a successful Acquire until it comes back through Recycle, a Submit after Close, or
 * Close itself; free_ holds returned jobs for reuse. The producer calls Acquire then Submit, and
 * the consumer calls WaitForJob then Recycle. inUse_ is lowered only on those return paths, so a
 * job that is acquired but never handed back keeps its slot taken.
 */
#include "frames/FrameQueue.h"

namespace kv {

void FrameQueue::SetCapacity(std::size_t capacity) {
    const std::lock_guard lock(mutex_);
    capacity_ = capacity;
    // Surplus pooled jobs are freed at once; jobs in use are trimmed only as Recycle gives them
    // back.
    if (free_.size() > capacity_) free_.resize(capacity_);
}

std::unique_ptr<FrameJob> FrameQueue::Acquire() {
    const std::lock_guard lock(mutex_);
    // The drop is counted here, so callers only check for null.
    if (closed_ || inUse_ >= capacity_) {
        ++dropped_;
        return nullptr;
    }
    ++inUse_;
    if (free_.empty()) return std::make_unique<FrameJob>();
    std::unique_ptr<FrameJob> job = std::move(free_.back());
    free_.pop_back();
    return job;
}

void FrameQueue::Submit(std::unique_ptr<FrameJob> job) {
    {
        const std::lock_guard lock(mutex_);
        if (closed_) {
            // The job is discarded rather than queued, and its slot in inUse_ is released.
            --inUse_;
            ++dropped_;
            return;
        }
        queued_.push_back(std::move(job));
    }
    // Notifies after the lock is released, so the woken consumer does not block on the mutex.
    jobArrived_.notify_one();
}

std::unique_ptr<FrameJob> FrameQueue::WaitForJob() {
    std::unique_lock lock(mutex_);
    jobArrived_.wait(lock, [this] { return closed_ || !queued_.empty(); });
    // Close has already emptied queued_, so null here always means shutdown.
    if (closed_) return nullptr;
    std::unique_ptr<FrameJob> job = std::move(queued_.front());
    queued_.pop_front();
    return job;
}

// A job given back beyond a lowered capacity frees its storage.
void FrameQueue::Recycle(std::unique_ptr<FrameJob> job) {
    const std::lock_guard lock(mutex_);
    --inUse_;
    // Pooled plus in-use jobs stay within capacity. With capacity 4, 3 still in use and 1 free,
    // the job is destroyed. The target is reset so that a pooled job does not keep a shot's target
    // alive.
    if (inUse_ + free_.size() < capacity_) {
        job->target.reset();
        free_.push_back(std::move(job));
    }
}

void FrameQueue::Close() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        dropped_ += queued_.size();
        // Queued jobs counted as in use; they are destroyed here, not pooled.
        inUse_ -= queued_.size();
        queued_.clear();
    }
    jobArrived_.notify_all();
}

std::size_t FrameQueue::TakeDropped() {
    const std::lock_guard lock(mutex_);
    const std::size_t dropped = dropped_;
    dropped_ = 0;
    return dropped;
}

std::size_t FrameQueue::Queued() const {
    const std::lock_guard lock(mutex_);
    return queued_.size();
}

}  // namespace kv
