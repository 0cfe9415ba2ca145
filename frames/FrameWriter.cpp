/*
 * Runs a thread that drains the queue into the sink, and gathers the written count, the drop count
 * and the first error for TakeNews.
 */
#include "frames/FrameWriter.h"

#include <exception>

namespace kv {

// thread_ is declared last, so Run starts only after the queue and the news fields are
// constructed.
FrameWriter::FrameWriter(FrameSink& sink, std::size_t capacity)
    : sink_(sink), queue_(capacity), thread_([this] { Run(); }) {}

FrameWriter::~FrameWriter() { Stop(); }

std::size_t FrameWriter::Stop() {
    // A joined thread is no longer joinable, so a second Stop, such as the destructor's, returns
    // 0.
    if (!thread_.joinable()) return 0;
    // Drops counted before stopping go into the news. The return value then counts only what Close
    // and late Submits drop.
    const std::size_t before = queue_.TakeDropped();
    queue_.Close();
    thread_.join();
    const std::size_t dropped = queue_.TakeDropped();
    const std::lock_guard lock(newsMutex_);
    news_.dropped += before;
    return dropped;
}

void FrameWriter::Run() {
    while (std::unique_ptr<FrameJob> job = queue_.WaitForJob()) {
        std::string error;
        try {
            sink_.Write(*job);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // The job goes back to the pool before the news lock is taken.
        queue_.Recycle(std::move(job));
        const std::lock_guard lock(newsMutex_);
        if (error.empty()) {
            ++news_.written;
            failing_ = false;
        } else if (!failing_) {
            failing_ = true;
            if (news_.error.empty()) news_.error = error;
        }
    }
}

FrameWriterNews FrameWriter::TakeNews() {
    const std::size_t dropped = queue_.TakeDropped();
    const std::lock_guard lock(newsMutex_);
    FrameWriterNews news = news_;
    news.dropped += dropped;
    news_ = {};
    return news;
}

}  // namespace kv
