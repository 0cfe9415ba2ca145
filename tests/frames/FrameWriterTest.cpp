#include "frames/FrameWriter.h"
#include "frames/ShotFrames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kv {
namespace {

using namespace std::chrono_literals;

// A guard against a hang, not a measure of speed.
constexpr auto HangGuard = 20s;

// Records what it is asked to write; holds the writer while the gate is closed, and fails
// while told to.
class RecordingSink : public FrameSink {
public:
    struct Written {
        std::string folder;
        int32_t number;
        uint32_t tick;
        uint32_t shotTick;
        uint8_t firstByte;
    };

    void Write(const FrameJob& job) override {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        if (failing_) throw std::runtime_error("disk full");
        written_.push_back({job.target->folder, job.number, job.frame.tick, job.target->shotTick,
                            job.frame.picture.Empty() ? uint8_t{0} : job.frame.picture.Data()[0]});
        changed_.notify_all();
    }

    void SetOpen(bool open) {
        const std::lock_guard lock(mutex_);
        open_ = open;
        changed_.notify_all();
    }
    void SetFailing(bool failing) {
        const std::lock_guard lock(mutex_);
        failing_ = failing;
    }
    // Waits until the writer has entered Write this many times in all.
    bool WaitUntilEntered(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, HangGuard, [&] { return entered_ >= count; });
    }
    bool WaitUntilWritten(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, HangGuard, [&] { return written_.size() >= count; });
    }
    std::vector<Written> TakeWritten() {
        const std::lock_guard lock(mutex_);
        return std::move(written_);
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    bool failing_ = false;
    int entered_ = 0;
    std::vector<Written> written_;
};

Picture Filled(uint8_t value) {
    Picture picture(4, 2);
    std::fill(picture.Data(), picture.Data() + picture.SizeBytes(), value);
    return picture;
}

bool Submit(FrameWriter& writer, uint8_t value, const std::shared_ptr<const FramesTarget>& target) {
    std::unique_ptr<FrameJob> job = writer.Queue().Acquire();
    if (!job) return false;
    job->frame.picture = Filled(value);
    job->frame.tick = value;
    job->target = target;
    job->number = value;
    writer.Queue().Submit(std::move(job));
    return true;
}

const auto Target = std::make_shared<const FramesTarget>(FramesTarget{"shot", 0});

// The writer holds one frame in the sink and three more wait; every further frame is dropped at
// once and counted, and none of the producer's calls waits for the sink.
TEST(FrameWriterTest, ASlowSinkNeverHoldsTheProducerUp) {
    RecordingSink sink;
    sink.SetOpen(false);
    FrameWriter writer(sink, 4);
    ASSERT_TRUE(Submit(writer, 1, Target));
    ASSERT_TRUE(sink.WaitUntilEntered(1));
    int accepted = 1;
    for (uint8_t value = 2; value <= 50; ++value) accepted += Submit(writer, value, Target);
    EXPECT_EQ(accepted, 4);
    EXPECT_EQ(writer.TakeNews().dropped, 46u);

    sink.SetOpen(true);
    ASSERT_TRUE(sink.WaitUntilWritten(4));
    std::vector<uint32_t> ticks;
    for (const auto& written : sink.TakeWritten()) ticks.push_back(written.tick);
    EXPECT_EQ(ticks, (std::vector<uint32_t>{1, 2, 3, 4})) << "in the order handed in";
    EXPECT_TRUE(Submit(writer, 51, Target)) << "room again once written";
}

// Stopping while the sink holds a frame and the queue is full: the frame in the sink is
// finished, the waiting ones are dropped and counted, and the thread is joined.
TEST(FrameWriterTest, StoppingWithAFullQueueDropsWhatWaitsAndJoins) {
    RecordingSink sink;
    sink.SetOpen(false);
    auto writer = std::make_unique<FrameWriter>(sink, 4);
    for (uint8_t value = 1; value <= 4; ++value) ASSERT_TRUE(Submit(*writer, value, Target));
    ASSERT_TRUE(sink.WaitUntilEntered(1));
    // Opens the gate once Stop has emptied the queue, so that the frame in the sink can end.
    std::thread opener([&] {
        while (writer->Queue().Queued() != 0) std::this_thread::sleep_for(1ms);
        sink.SetOpen(true);
    });
    EXPECT_EQ(writer->Stop(), 3u);
    opener.join();
    EXPECT_EQ(sink.TakeWritten().size(), 1u);
    EXPECT_FALSE(Submit(*writer, 5, Target)) << "a stopped writer takes nothing";
    EXPECT_EQ(writer->Stop(), 0u) << "stopping twice is harmless";
    writer.reset();
}

TEST(FrameWriterTest, TheDestructorJoinsAWriterThatIsWaitingForWork) {
    RecordingSink sink;
    { FrameWriter writer(sink, 4); }
    SUCCEED();
}

// A failing sink is told once, however many frames fail, and again only after a success.
TEST(FrameWriterTest, AFailureIsToldOnceUntilAFrameIsWrittenAgain) {
    RecordingSink sink;
    sink.SetFailing(true);
    FrameWriter writer(sink, 8);
    for (uint8_t value = 1; value <= 5; ++value) ASSERT_TRUE(Submit(writer, value, Target));
    ASSERT_TRUE(sink.WaitUntilEntered(5));
    sink.SetFailing(false);
    ASSERT_TRUE(Submit(writer, 6, Target));
    ASSERT_TRUE(sink.WaitUntilWritten(1));
    std::string error;
    std::size_t written = 0;
    for (auto start = std::chrono::steady_clock::now(); written == 0 && std::chrono::steady_clock::now() - start < HangGuard;) {
        const FrameWriterNews news = writer.TakeNews();
        error += news.error;
        written += news.written;
    }
    EXPECT_EQ(error, "disk full");
    EXPECT_EQ(written, 1u);
    EXPECT_EQ(writer.TakeNews().error, "") << "told once";
}

// A shot sends the frames kept before it and those of the following seconds to its folder,
// numbered in order; afterwards the ring fills again for the next shot.
TEST(ShotFramesTest, AShotWritesTheFramesBeforeAndAfterItInOrder) {
    RecordingSink sink;
    ShotFrames frames(sink);
    frames.Plan(1, 1, 250, Filled(0).SizeBytes());  // 4 frames before, 4 after
    EXPECT_EQ(frames.CurrentPlan().ringFrames, 4u);
    uint32_t tick = 0;
    const auto keep = [&](int count) {
        for (int i = 0; i < count; ++i, tick += 250) frames.Keep(Filled(static_cast<uint8_t>(tick / 250)), tick, {});
    };
    keep(10);  // ticks 0 .. 2250
    frames.Shot("first", 2250);
    keep(6);  // 2500 .. 3250 follow the shot; 3500 and 3750, past its second, go to the ring
    ASSERT_TRUE(sink.WaitUntilWritten(8)) << "the queue holds one shot's frames";
    frames.Shot("second", 3750);
    ASSERT_TRUE(sink.WaitUntilWritten(8 + 2));

    std::vector<std::tuple<std::string, int32_t, uint32_t>> written;
    for (const auto& w : sink.TakeWritten()) {
        written.emplace_back(w.folder, w.number, w.tick);
        EXPECT_EQ(w.firstByte, static_cast<uint8_t>(w.tick / 250)) << "the picture of its tick";
    }
    using W = std::tuple<std::string, int32_t, uint32_t>;
    EXPECT_EQ(written, (std::vector<W>{{"first", 1, 1500}, {"first", 2, 1750}, {"first", 3, 2000}, {"first", 4, 2250},
                                       {"first", 5, 2500}, {"first", 6, 2750}, {"first", 7, 3000}, {"first", 8, 3250},
                                       {"second", 1, 3500}, {"second", 2, 3750}}));
}

TEST(ShotFramesTest, OffKeepsNothingAndAShotWritesNothing) {
    RecordingSink sink;
    ShotFrames frames(sink);
    frames.Plan(0, 0, 250, Filled(0).SizeBytes());
    EXPECT_FALSE(frames.Enabled());
    frames.Keep(Filled(1), 0, {});
    frames.Shot("none", 0);
    EXPECT_FALSE(frames.Following());
    EXPECT_EQ(frames.Stop(), 0u);
    EXPECT_TRUE(sink.TakeWritten().empty());
}

TEST(ShotFramesTest, EndingTheFollowingSecondsKeepsTheNextPicturesForTheNextShot) {
    RecordingSink sink;
    ShotFrames frames(sink);
    frames.Plan(1, 5, 500, Filled(0).SizeBytes());
    frames.Keep(Filled(1), 500, {});
    frames.Shot("first", 500);
    EXPECT_TRUE(frames.Following());
    frames.EndFollowing();
    frames.Keep(Filled(2), 1000, {});
    frames.Shot("second", 1000);
    ASSERT_TRUE(sink.WaitUntilWritten(2));
    const auto written = sink.TakeWritten();
    EXPECT_EQ(written[0].folder, "first");
    EXPECT_EQ(written[1].folder, "second");
    EXPECT_EQ(written[1].tick, 1000u);
}

}  // namespace
}  // namespace kv
