// The thumbnail loader's thread: thumbnails come back through TakeFinished, a file that appears
// later is tried again, a full queue drops its oldest requests, and nothing thrown escapes.
#include "picture/ThumbnailLoader.h"
#include "picture/ThumbnailSource.h"
#include "tests/picture/TestJpegs.h"
#include "tests/saving/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {
namespace {

using namespace std::chrono_literals;

// Collects finished thumbnails until it has as many as asked for; the wait's limit only keeps
// a fault from hanging the test.
class Collector {
public:
    ThumbnailLoaderOptions Options(int attempts, std::chrono::milliseconds retryDelay, std::size_t maxQueued = 32) {
        ThumbnailLoaderOptions options;
        options.attempts = attempts;
        options.retryDelay = retryDelay;
        options.maxQueued = maxQueued;
        options.onFinished = [this] {
            const std::lock_guard lock(mutex_);
            ++finished_;
            changed_.notify_all();
        };
        return options;
    }
    std::vector<Thumbnail> WaitFor(ThumbnailLoader& loader, std::size_t count) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, 30s, [&] { return finished_ >= count; });
        }
        return loader.TakeFinished();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t finished_ = 0;
};

// Lets the decoder go on only when the test opens it.
class Gate {
public:
    void WaitOpen() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    void WaitEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_; });
    }
    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false, open_ = false;
};

TEST(ThumbnailLoader, DecodesOnItsThreadAndReportsWhatItCannotRead) {
    const testing_support::TempFolder folder;
    const std::string jpeg = folder.Utf8() + "/IMG_0001.JPG", broken = folder.Utf8() + "/IMG_0002.JPG",
                      movie = folder.Utf8() + "/MVI_0003.MOV";
    test::WriteFile(jpeg, test::EncodeJpeg(900, 600, {30, 60, 90}));
    test::WriteFile(broken, {0xFF, 0xD8, 0xFF, 0xE0});
    test::WriteFile(movie, {1, 2, 3});
    Collector collector;
    ThumbnailLoader loader(collector.Options(2, 1ms));
    loader.Request(jpeg, {160, 107});
    loader.Request(broken, {160, 107});
    loader.Request(movie, {160, 107});
    const std::vector<Thumbnail> finished = collector.WaitFor(loader, 3);
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(finished[0].path, jpeg);
    EXPECT_EQ(finished[0].outcome, ThumbnailOutcome::Decoded);
    EXPECT_EQ((PixelSize{finished[0].picture.Width(), finished[0].picture.Height()}), (PixelSize{160, 107}));
    EXPECT_EQ(finished[1].path, movie) << "a kind without thumbnails is not tried again, so it finishes first";
    EXPECT_EQ(finished[1].outcome, ThumbnailOutcome::Unreadable);
    EXPECT_EQ(finished[2].path, broken);
    EXPECT_EQ(finished[2].outcome, ThumbnailOutcome::Unreadable);
    EXPECT_NE(finished[2].error.find("bad JPEG"), std::string::npos) << finished[2].error;
    EXPECT_TRUE(loader.TakeFinished().empty()) << "each thumbnail is handed over once";
}

TEST(ThumbnailLoader, TriesAgainAFileThatAppearsLater) {
    const testing_support::TempFolder folder;
    const std::string path = folder.Utf8() + "/IMG_0007.JPG";
    int attempts = 0;
    const ThumbnailDecoder decodeThenWrite = [&](const std::string& file, PixelSize box) {
        ++attempts;
        try {
            return DecodeThumbnail(file, box);
        } catch (const std::runtime_error&) {
            if (attempts == 1) test::WriteFile(file, test::EncodeJpeg(120, 80, {1, 2, 3}));  // written meanwhile
            throw;
        }
    };
    Collector collector;
    ThumbnailLoader loader(collector.Options(3, 1ms), decodeThenWrite);
    loader.Request(path, {60, 60});
    const std::vector<Thumbnail> finished = collector.WaitFor(loader, 1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].outcome, ThumbnailOutcome::Decoded) << finished[0].error;
    EXPECT_EQ(finished[0].picture.Width(), 60);
    EXPECT_EQ(attempts, 2);
}

// While the thread decodes the first request, six more arrive for a queue of four: the two
// oldest of them are dropped (and reported so), the newest four decoded in order; a request
// already waiting is not queued twice.
TEST(ThumbnailLoader, AFullQueueDropsItsOldestRequests) {
    Gate gate;
    const ThumbnailDecoder decode = [&](const std::string& path, PixelSize) {
        if (path == "first") gate.WaitOpen();
        return Picture(2, 2);
    };
    Collector collector;
    ThumbnailLoader loader(collector.Options(1, 1ms, 4), decode);
    loader.Request("first", {8, 8});
    gate.WaitEntered();
    for (const char* path : {"a", "b", "c", "d", "e", "f", "f"}) loader.Request(path, {8, 8});
    gate.Open();
    const std::vector<Thumbnail> finished = collector.WaitFor(loader, 7);
    std::vector<std::string> order;
    for (const Thumbnail& t : finished)
        order.push_back(t.path + (t.outcome == ThumbnailOutcome::Dropped ? " dropped" : ""));
    EXPECT_EQ(order, (std::vector<std::string>{"a dropped", "b dropped", "first", "c", "d", "e", "f"}));
}

// A decoder that throws something other than an exception leaves the thread running, and a
// loader waiting to try a file again an hour later still ends at once.
TEST(ThumbnailLoader, NothingEscapesTheThreadAndDestructionDoesNotWaitForRetries) {
    const ThumbnailDecoder decode = [](const std::string& path, PixelSize) -> Picture {
        if (path == "odd") throw 42;
        throw std::runtime_error("locked");
    };
    Collector collector;
    auto loader = std::make_unique<ThumbnailLoader>(collector.Options(5, 1h), decode);
    loader->Request("odd", {8, 8});
    loader->Request("locked", {8, 8});
    const std::vector<Thumbnail> finished = collector.WaitFor(*loader, 1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].path, "odd");
    EXPECT_EQ(finished[0].outcome, ThumbnailOutcome::Unreadable);
    loader.reset();  // joins; "locked" waits for its second try and is dropped unreported
}

}  // namespace
}  // namespace kv
