#pragma once

#include "picture/BoxReduction.h"
#include "picture/Picture.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv {

enum class ThumbnailOutcome {
    Decoded,     // picture holds the thumbnail
    Unreadable,  // no picture (error says why): the caller draws a plain tile
    Dropped,     // left out for newer requests while the queue was full; may be asked for again
};

struct Thumbnail {
    std::string path;  // as requested, UTF-8
    PixelSize box;
    ThumbnailOutcome outcome = ThumbnailOutcome::Unreadable;
    Picture picture;
    std::string error;
};

// Decodes a file small for a box; throws when it cannot (DecodeThumbnail is the real one).
using ThumbnailDecoder = std::function<Picture(const std::string& utf8Path, PixelSize box)>;

struct ThumbnailLoaderOptions {
    // Requests waiting at most; a request beyond that drops the oldest waiting one.
    std::size_t maxQueued = 32;
    // Tries per file: one that cannot be read yet (still being written, locked) is tried again
    // after retryDelay, up to this many times in all. A NoThumbnailKind error is not retried.
    int attempts = 5;
    std::chrono::milliseconds retryDelay{400};
    // Called on the loader's thread after a thumbnail finished, to wake the caller's thread
    // (post it a message); must be quick and must not call into the loader.
    std::function<void()> onFinished;
};

// Decodes thumbnails on a thread of its own: requests go in from the caller's thread, finished
// thumbnails come back to it through TakeFinished, in the order they finished. Requests are
// served oldest first; asking again for a path and box that still wait adds nothing. Nothing
// thrown while decoding leaves the thread: it becomes an Unreadable thumbnail. The thread is
// stopped and joined on destruction; what is still waiting then is dropped unreported.
class ThumbnailLoader {
public:
    explicit ThumbnailLoader(ThumbnailLoaderOptions options = {}, ThumbnailDecoder decode = {});
    ~ThumbnailLoader();
    ThumbnailLoader(const ThumbnailLoader&) = delete;
    ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

    void Request(std::string utf8Path, PixelSize box);
    std::vector<Thumbnail> TakeFinished();

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        std::string path;
        PixelSize box;
        int attemptsMade = 0;
        Clock::time_point due;
    };

    void Run();
    void Enqueue(Pending pending);            // mutex held
    std::deque<Pending>::iterator NextDue();  // mutex held; end() when none is due
    void Finish(Thumbnail thumbnail);         // mutex held
    void Attempt(Pending pending, std::unique_lock<std::mutex>& lock);

    const ThumbnailLoaderOptions options_;
    const ThumbnailDecoder decode_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    std::vector<Thumbnail> finished_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kv
