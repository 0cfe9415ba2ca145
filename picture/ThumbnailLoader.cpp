/*
 * Runs the thumbnail queue on one worker thread. queue_, finished_ and stopping_ are shared and
 * touched only under mutex_, and wake_ rouses the worker when a request arrives or at shutdown.
 * Each queued request waits for its due time, is decoded with the lock released, and then either
 * becomes a finished thumbnail or goes back into the queue with a later due time. Enqueue and
 * Finish expect the lock to be held already.
 */
#include "picture/ThumbnailLoader.h"

#include "picture/ThumbnailSource.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace kv {

ThumbnailLoader::ThumbnailLoader(ThumbnailLoaderOptions options, ThumbnailDecoder decode)
    : options_(std::move(options)), decode_(decode ? std::move(decode) : ThumbnailDecoder(DecodeThumbnail)) {
    thread_ = std::thread([this] { Run(); });
}

ThumbnailLoader::~ThumbnailLoader() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between checking stopping_ and starting
        // to wait.
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for any decode in progress to end before the members go away.
    thread_.join();
}

void ThumbnailLoader::Request(std::string utf8Path, PixelSize box) {
    {
        const std::lock_guard lock(mutex_);
        // An entry already waiting for a retry also counts as a duplicate.
        const bool waiting = std::any_of(queue_.begin(), queue_.end(),
                                         [&](const Pending& p) { return p.path == utf8Path && p.box == box; });
        if (waiting) return;
        Enqueue({std::move(utf8Path), box, 0, Clock::now()});
    }
    wake_.notify_all();
}

std::vector<Thumbnail> ThumbnailLoader::TakeFinished() {
    const std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void ThumbnailLoader::Enqueue(Pending pending) {
    // A maxQueued of 0 is treated as 1, so the newest request always gets a place.
    const std::size_t room = std::max<std::size_t>(options_.maxQueued, 1);
    while (queue_.size() >= room) {
        Pending& oldest = queue_.front();
        // Requests pushed out of the queue are reported as Dropped thumbnails, not silently lost.
        Finish({std::move(oldest.path), oldest.box, ThumbnailOutcome::Dropped, {}, {}});
        queue_.pop_front();
    }
    queue_.push_back(std::move(pending));
}

std::deque<ThumbnailLoader::Pending>::iterator ThumbnailLoader::NextDue() {
    const Clock::time_point now = Clock::now();
    // Takes the first due entry in queue order, so among the due entries the one waiting longest
    // goes first.
    return std::find_if(queue_.begin(), queue_.end(), [now](const Pending& p) { return p.due <= now; });
}

void ThumbnailLoader::Finish(Thumbnail thumbnail) {
    finished_.push_back(std::move(thumbnail));
    if (options_.onFinished) options_.onFinished();
}

void ThumbnailLoader::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const auto next = NextDue();
        if (next != queue_.end()) {
            Pending pending = std::move(*next);
            queue_.erase(next);
            Attempt(std::move(pending), lock);
        } else if (queue_.empty()) {
            // A spurious wakeup does no harm: the loop simply checks again.
            wake_.wait(lock);
        } else {
            const auto earliest = std::min_element(queue_.begin(), queue_.end(),
                                                   [](const Pending& a, const Pending& b) { return a.due < b.due; });
            // Sleeps until the earliest due time or a notify, whichever comes first; a new Request
            // notifies.
            wake_.wait_until(lock, earliest->due);
        }
    }
}

// Decodes without the lock; a failure that may pass goes back into the queue for later.
void ThumbnailLoader::Attempt(Pending pending, std::unique_lock<std::mutex>& lock) {
    // Unlocked so that Request and TakeFinished are not held up by a slow decode.
    lock.unlock();
    Thumbnail thumbnail{pending.path, pending.box, ThumbnailOutcome::Unreadable, {}, {}};
    bool final = true;
    try {
        thumbnail.picture = decode_(pending.path, pending.box);
        thumbnail.outcome = ThumbnailOutcome::Decoded;
    } catch (const NoThumbnailKind& error) {
        thumbnail.error = error.what();
    } catch (const std::exception& error) {
        thumbnail.error = error.what();
        // Only general errors count toward attempts: with attempts 5, the fifth failure
        // (attemptsMade 4) is final.
        final = pending.attemptsMade + 1 >= options_.attempts;
    } catch (...) {
        thumbnail.error = "unknown error";
    }
    lock.lock();
    // After shutdown has begun, the result and the request are both discarded unreported.
    if (stopping_) return;
    if (final) {
        Finish(std::move(thumbnail));
        return;
    }
    ++pending.attemptsMade;
    // A retry is due retryDelay after this failure, not after the original request.
    pending.due = Clock::now() + options_.retryDelay;
    Enqueue(std::move(pending));
}

}  // namespace kv
