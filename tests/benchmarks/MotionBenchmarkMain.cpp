// Our motion tick against an exact OpenCV pipeline and against the memory-bandwidth bound.
// For each frame size: both sides first run side by side over a whole frame cycle and must
// agree on every conditioned byte, every difference byte, every level and every verdict;
// then they are timed in interleaved rounds, the order alternating from round to round, each
// round a run of consecutive ticks over a frame pool larger than the caches. Prints a
// Markdown table of the medians.
//
// Usage: motion_benchmark [rounds]   (default 15)
#include "AllocationCounter.h"
#include "CopyBandwidth.h"
#include "FrameCycle.h"
#include "MotionTick.h"
#include "OpenCvMotionPipeline.h"

#include "motion/LiveViewSource.h"
#include "motion/MonitoredArea.h"
#include "motion/PictureProcessor.h"
#include "motion/PixelKernels.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv::bench {
namespace {

constexpr FrameSize FrameSizes[] = {{640, 424}, {1024, 680}, {1920, 1280}};
constexpr int DefaultRounds = 15;
// Each round runs about this many pixels' worth of ticks on each side.
constexpr double PixelsPerRound = 100e6;

// A live view showing one picture of the pool at a time, with no monitored area.
class PoolLiveView final : public LiveViewSource {
public:
    const Picture& LivePicture() const override { return *picture_; }
    const MonitoredArea& Area() const override { return area_; }
    void Show(const Picture& picture) { picture_ = &picture; }

private:
    const Picture* picture_ = nullptr;
    MonitoredArea area_;
};

// TPictureProcessor driven like the monitor drives it, one tick per call.
class KestrelviewTick {
public:
    TickResult Tick(const Picture& live, uint32_t nowMs) {
        now_ = nowMs;
        liveView_.Show(live);
        const MotionResult result = processor_.DetectMotion(liveView_, MotionThreshold);
        return {result.motion, result.level};
    }
    const Picture& Conditioned() const { return processor_.CurrentPicture(); }
    const Picture& Difference() const { return processor_.DiffPicture(); }

private:
    uint32_t now_ = 0;
    PoolLiveView liveView_;
    TPictureProcessor processor_{[this] { return now_; }, [] { return BackgroundStabilityPeriodMs; }};
};

bool SameBytes(const Picture& ours, const cv::Mat& theirs) {
    if (ours.Width() != theirs.cols || ours.Height() != theirs.rows || theirs.type() != CV_8UC1) return false;
    for (int32_t y = 0; y < ours.Height(); ++y)
        if (std::memcmp(ours.Row(y), theirs.ptr(y), ours.RowBytes()) != 0) return false;
    return true;
}

// Runs both sides from their first tick over three frame cycles; throws at the first
// disagreement. Returns the number of ticks compared.
int VerifyIdenticalResults(const std::vector<Picture>& pool) {
    KestrelviewTick ours;
    OpenCvMotionPipeline theirs;
    const int ticks = 3 * static_cast<int>(FrameCycleLength);
    for (int tick = 0; tick < ticks; ++tick) {
        const uint32_t now = static_cast<uint32_t>(tick) * TickIntervalMs;
        const Picture& live = pool[static_cast<std::size_t>(tick) % pool.size()];
        const TickResult a = ours.Tick(live, now), b = theirs.Tick(live, now);
        const std::string at = " differ at tick " + std::to_string(tick);
        if (!SameBytes(ours.Conditioned(), theirs.Conditioned())) throw std::runtime_error("conditioned pictures" + at);
        if (a.level != b.level || a.motion != b.motion) throw std::runtime_error("levels or verdicts" + at);
        if (tick > 0 && !SameBytes(ours.Difference(), theirs.Difference()))
            throw std::runtime_error("difference pictures" + at);
    }
    return ticks;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// One side of the comparison: its pipeline, where it is in the pool and its clock.
template <typename Pipeline>
struct Contestant {
    Pipeline pipeline;
    std::size_t next = 0;
    uint32_t nowMs = 0;
    std::vector<double> msPerTick;
    uint64_t allocations = 0;
    double levelSum = 0;  // keeps the results alive

    void Run(const std::vector<Picture>& pool, int ticks) {
        const uint64_t allocationsBefore = AllocationCount();
        const double start = ThreadCpuSeconds();
        for (int tick = 0; tick < ticks; ++tick) {
            levelSum += pipeline.Tick(pool[next], nowMs += TickIntervalMs).level;
            next = (next + 1) % pool.size();
        }
        const double seconds = ThreadCpuSeconds() - start;
        allocations += AllocationCount() - allocationsBefore;
        msPerTick.push_back(seconds * 1e3 / ticks);
    }
};

// The bandwidth bound in the same rounds: memcpy of 8 bytes per pixel and tick, between
// buffers larger than the caches, moving on through them from round to round.
struct BandwidthBound {
    std::vector<uint8_t> source = std::vector<uint8_t>(BeyondCachesBytes(), 0x5A);
    std::vector<uint8_t> target = std::vector<uint8_t>(BeyondCachesBytes(), 0);
    std::size_t offset = 0;
    std::vector<double> msPerTick;

    void Run(std::size_t pixels, int ticks) {
        const std::size_t wanted = TickBoundBytesPerPixel * pixels * static_cast<std::size_t>(ticks);
        const std::size_t bytes = std::min(source.size(), wanted);
        if (offset + bytes > source.size()) offset = 0;
        const double start = ThreadCpuSeconds();
        std::memcpy(target.data() + offset, source.data() + offset, bytes);
        msPerTick.push_back((ThreadCpuSeconds() - start) * 1e3 * (TickBoundBytesPerPixel * pixels) / bytes);
        offset += bytes;
    }
};

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

struct SizeFigures {
    FrameSize size;
    int verifiedTicks = 0;
    double oursMs = 0, theirsMs = 0, ratio = 0, boundMs = 0, boundRatio = 0;
    double allocationsPerTick = 0;
};

SizeFigures Measure(FrameSize size, int rounds, BandwidthBound& bound) {
    const std::vector<Picture> pool = FramePool(size, BeyondCachesBytes());
    SizeFigures figures{size};
    figures.verifiedTicks = VerifyIdenticalResults(pool);

    Contestant<KestrelviewTick> ours;
    Contestant<OpenCvMotionPipeline> theirs;
    const int ticks = std::max(8, static_cast<int>(PixelsPerRound / static_cast<double>(size.Pixels())));
    ours.Run(pool, ticks);  // warm-up: sizes every picture and mat
    theirs.Run(pool, ticks);
    ours.msPerTick.clear();
    theirs.msPerTick.clear();

    ours.allocations = 0;
    bound.msPerTick.clear();
    std::vector<double> ratios, boundRatios;
    for (int round = 0; round < rounds; ++round) {
        // Each round in another order, so that neither side always follows the same one.
        for (int turn = 0; turn < 3; ++turn) {
            switch ((round + turn) % 3) {
                case 0: ours.Run(pool, ticks); break;
                case 1: theirs.Run(pool, ticks); break;
                default: bound.Run(size.Pixels(), ticks); break;
            }
        }
        ratios.push_back(ours.msPerTick.back() / theirs.msPerTick.back());
        boundRatios.push_back(ours.msPerTick.back() / bound.msPerTick.back());
    }
    figures.oursMs = Median(ours.msPerTick);
    figures.theirsMs = Median(theirs.msPerTick);
    figures.ratio = Median(ratios);
    figures.boundMs = Median(bound.msPerTick);
    figures.boundRatio = Median(boundRatios);
    figures.allocationsPerTick = static_cast<double>(ours.allocations) / (static_cast<double>(rounds) * ticks);
    return figures;
}

}  // namespace
}  // namespace kv::bench

int main(int argc, char** argv) {
    using namespace kv::bench;
    cv::setNumThreads(1);  // our tick runs on one thread; so does the comparison
    const int rounds = argc > 1 ? std::atoi(argv[1]) : DefaultRounds;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: motion_benchmark [rounds]\n");
        return 2;
    }
    try {
        BandwidthBound bound;
        std::vector<SizeFigures> all;
        for (const FrameSize size : FrameSizes) all.push_back(Measure(size, rounds, bound));

        std::printf("| size | our tick (ms) | exact OpenCV pipeline (ms) | ratio | bandwidth bound (ms) | tick / bound "
                    "| allocations per tick |\n");
        std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
        for (const SizeFigures& f : all)
            std::printf("| %s | %.3f | %.3f | %.3f | %.3f | %.2f | %g |\n", f.size.Name().c_str(), f.oursMs, f.theirsMs,
                        f.ratio, f.boundMs, f.boundRatio, f.allocationsPerTick);
        std::printf("\nIdentical results checked over %d ticks per size (conditioned and difference bytes, levels, "
                    "verdicts).\n", all.front().verifiedTicks);
        std::printf("Kernels: %s. Frame pools and copy buffers of at least %zu MB. Medians of %d rounds of thread CPU "
                    "time, each round running the three in rotated order; the ratios are medians of the per-round "
                    "ratios. The bound is the time memcpy takes for %zu bytes per pixel.\n",
                    kv::ActivePixelKernelsName(), BeyondCachesBytes() >> 20, rounds, TickBoundBytesPerPixel);
        std::printf("Targets: ratio <= 0.15 at every size, tick / bound <= 2 at 1920x1280, 0 allocations.\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "motion_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
