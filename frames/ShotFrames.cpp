/*
 * Sends each live picture either into the ring, or, for followMs_ after a shot, straight into the
 * writer's queue. Each shot's frames are numbered from 1 in capture order. Shot drains the ring
 * into the queue by swapping pictures, then switches Keep to following. Every job carries the
 * shared target of its shot, so a new shot does not change where frames already queued go.
 */
#include "frames/ShotFrames.h"

#include <utility>

namespace kv {

void ShotFrames::Plan(int32_t secondsBefore, int32_t secondsAfter, uint32_t intervalMs, std::size_t frameBytes) {
    // Unchanged settings keep the ring's frames. The initial -1 seconds make the first call always
    // plan.
    if (secondsBefore == secondsBefore_ && secondsAfter == secondsAfter_ && intervalMs == intervalMs_ &&
        frameBytes == frameBytes_)
        return;
    secondsBefore_ = secondsBefore;
    secondsAfter_ = secondsAfter;
    intervalMs_ = intervalMs;
    frameBytes_ = frameBytes;
    plan_ = PlanFrames(secondsBefore, secondsAfter, intervalMs, frameBytes);
    ring_.SetCapacity(plan_.ringFrames);
    writer_.Queue().SetCapacity(plan_.queueFrames);
    followMs_ = static_cast<uint32_t>(secondsAfter > 0 ? secondsAfter : 0) * 1000;
    if (!plan_.Enabled()) following_ = false;
}

void ShotFrames::Keep(const Picture& picture, uint32_t tick, const platform::LocalDateTime& time) {
    // Unsigned subtraction keeps the elapsed time right across a tick wrap-around. With 3 s after,
    // a frame 3001 ms past the shot ends following and goes to the ring.
    if (following_ && tick - target_->shotTick > followMs_) following_ = false;
    if (!following_) {
        ring_.Keep(picture, tick, time);
        return;
    }
    std::unique_ptr<FrameJob> job = writer_.Queue().Acquire();
    // When the queue is full the frame is lost (the queue counts it) and is not kept in the ring
    // either.
    if (!job) return;
    CopyPictureInto(picture, job->frame.picture);
    job->frame.tick = tick;
    job->frame.time = time;
    Submit(std::move(job));
}

void ShotFrames::Shot(const std::string& folder, uint32_t tick) {
    if (!plan_.Enabled()) return;
    target_ = std::make_shared<const FramesTarget>(FramesTarget{folder, tick});
    nextNumber_ = 1;
    ring_.TakeAll([this](Frame& kept) {
        std::unique_ptr<FrameJob> job = writer_.Queue().Acquire();
        if (!job) return;
        // Swapping hands over the kept picture without a copy. The ring slot gets the job's old
        // storage, which may be empty, so its next Keep may allocate.
        std::swap(job->frame.picture, kept.picture);
        job->frame.tick = kept.tick;
        job->frame.time = kept.time;
        Submit(std::move(job));
    });
    // With 0 seconds after, a shot takes only the ring's frames.
    following_ = followMs_ > 0;
}

void ShotFrames::Submit(std::unique_ptr<FrameJob> job) {
    job->target = target_;
    job->number = nextNumber_++;
    writer_.Queue().Submit(std::move(job));
}

}  // namespace kv
