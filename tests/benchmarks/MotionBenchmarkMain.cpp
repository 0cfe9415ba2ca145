// Our motion tick against OpenCV, per frame size, in two comparisons over one frame pool:
// - today's tick (the region rules off) against an exact OpenCV pipeline and against the
//   memory-bandwidth bound. Both sides first run side by side over three frame cycles and
//   must agree on every conditioned byte, every difference byte, every level and every verdict.
// - the tick with the foliage preset on (regions of changed pixels found and followed)
//   against OpenCV's standard pipeline for the same question: MOG2, a 3x3 opening, connected
//   regions and the largest. First the tick with the preset on must give the same levels,
//   verdicts, conditioned and difference bytes as with the rules off: regions add to the
//   tick's result, they change none of it.
// Each comparison is timed in interleaved rounds, the order rotating from round to round, each
// round a run of consecutive ticks over a frame pool larger than the caches. Prints a Markdown
// table of the medians for each.
//
// Usage: motion_benchmark [rounds]   (default 15)
#include "AllocationCounter.h"
#include "CopyBandwidth.h"
#include "FrameCycle.h"
#include "MotionTick.h"
#include "OpenCvMog2Pipeline.h"
#include "OpenCvMotionPipeline.h"

#include "motion/LiveViewSource.h"
#include "motion/MonitoredArea.h"
#include "motion/PictureProcessor.h"
#include "motion/PixelKernels.h"
#include "motion/TriggerPresets.h"
#include "motion/TriggerRules.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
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

// TPictureProcessor driven like the monitor drives it, one tick per call, with the noise floor
// and the region rules of the given trigger rules (by default all off: today's tick).
class KestrelviewTick {
public:
    explicit KestrelviewTick(const TriggerRules& rules = TriggerRules{}) {
        processor_.SetNoiseFloor(rules.noiseFloor);
        processor_.SetRegionRules(rules);
    }
    TickResult Tick(const Picture& live, uint32_t nowMs) {
        now_ = nowMs;
        liveView_.Show(live);
        const MotionResult result = processor_.DetectMotion(liveView_, MotionThreshold);
        return {result.motion, result.level, result.region.share};
    }
    const Picture& Conditioned() const { return processor_.CurrentPicture(); }
    const Picture& Difference() const { return processor_.DiffPicture(); }

private:
    uint32_t now_ = 0;
    PoolLiveView liveView_;
    TPictureProcessor processor_{[this] { return now_; }, [] { return BackgroundStabilityPeriodMs; }};
};

TriggerRules FoliagePreset() { return WithFoliagePreset(TriggerRules{}); }

bool SameBytes(const Picture& ours, const cv::Mat& theirs) {
    if (ours.Width() != theirs.cols || ours.Height() != theirs.rows || theirs.type() != CV_8UC1) return false;
    for (int32_t y = 0; y < ours.Height(); ++y)
        if (std::memcmp(ours.Row(y), theirs.ptr(y), ours.RowBytes()) != 0) return false;
    return true;
}

constexpr int VerifiedTicks = 3 * static_cast<int>(FrameCycleLength);

// Runs our tick with the region rules off and the exact OpenCV pipeline from their first tick
// over three frame cycles; throws at the first disagreement. Returns the number of ticks
// compared.
int VerifyIdenticalResults(const std::vector<Picture>& pool) {
    KestrelviewTick ours{TriggerRules{}};
    OpenCvMotionPipeline theirs;
    const int ticks = VerifiedTicks;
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

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// Runs our tick with the region rules off and with the foliage preset on from their first
// tick over three frame cycles; throws at the first tick where the preset changes a level, a
// verdict, the conditioned or the difference picture, and when it found no region on any tick
// (its rules would not be on). Returns the number of ticks compared.
int VerifyPresetKeepsLevels(const std::vector<Picture>& pool) {
    KestrelviewTick off{TriggerRules{}};
    KestrelviewTick preset{FoliagePreset()};
    bool regionSeen = false;
    for (int tick = 0; tick < VerifiedTicks; ++tick) {
        const uint32_t now = static_cast<uint32_t>(tick) * TickIntervalMs;
        const Picture& live = pool[static_cast<std::size_t>(tick) % pool.size()];
        const TickResult a = off.Tick(live, now), b = preset.Tick(live, now);
        const std::string at = " with the foliage preset at tick " + std::to_string(tick);
        if (!SameBits(a.level, b.level) || a.motion != b.motion) throw std::runtime_error("other levels or verdicts" + at);
        if (!(off.Conditioned() == preset.Conditioned())) throw std::runtime_error("another conditioned picture" + at);
        if (tick > 0 && !(off.Difference() == preset.Difference()))
            throw std::runtime_error("another difference picture" + at);
        regionSeen = regionSeen || b.regionShare > 0;
    }
    if (!regionSeen) throw std::runtime_error("the foliage preset found no region in " + std::to_string(VerifiedTicks) + " ticks");
    return VerifiedTicks;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// One side of a comparison: its pipeline, where it is in the pool and its clock.
template <typename Pipeline>
struct Contestant {
    Pipeline pipeline;
    std::size_t next = 0;
    uint32_t nowMs = 0;
    std::vector<double> msPerTick;
    uint64_t allocations = 0;
    uint64_t ticksRun = 0;
    double levelSum = 0;        // keeps the results alive
    double regionShareSum = 0;  // and tells how much the regions found cover

    template <typename... Arguments>
    explicit Contestant(Arguments&&... arguments) : pipeline(std::forward<Arguments>(arguments)...) {}

    void Run(const std::vector<Picture>& pool, int ticks) {
        const uint64_t allocationsBefore = AllocationCount();
        const double start = ThreadCpuSeconds();
        for (int tick = 0; tick < ticks; ++tick) {
            const TickResult result = pipeline.Tick(pool[next], nowMs += TickIntervalMs);
            levelSum += result.level;
            regionShareSum += result.regionShare;
            next = (next + 1) % pool.size();
        }
        const double seconds = ThreadCpuSeconds() - start;
        allocations += AllocationCount() - allocationsBefore;
        ticksRun += static_cast<uint64_t>(ticks);
        msPerTick.push_back(seconds * 1e3 / ticks);
    }
    // A warm-up run, which sizes every picture and mat, and its figures forgotten.
    void WarmUp(const std::vector<Picture>& pool, int ticks) {
        Run(pool, ticks);
        msPerTick.clear();
        allocations = ticksRun = 0;
        levelSum = regionShareSum = 0;
    }
    double AllocationsPerTick() const { return static_cast<double>(allocations) / static_cast<double>(ticksRun); }
    double MeanRegionShare() const { return regionShareSum / static_cast<double>(ticksRun); }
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

// Runs every part once per round, each round starting one part further on, so that no part
// always follows the same one.
void RunInterleaved(int rounds, const std::vector<std::function<void()>>& parts) {
    for (int round = 0; round < rounds; ++round)
        for (std::size_t turn = 0; turn < parts.size(); ++turn)
            parts[(static_cast<std::size_t>(round) + turn) % parts.size()]();
}

// The median of the ratios a / b of the rounds, so that the load of other processes on a
// shared machine, which changes from round to round, cancels out.
double MedianRatio(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> ratios;
    for (std::size_t round = 0; round < a.size(); ++round) ratios.push_back(a[round] / b[round]);
    return Median(ratios);
}

// Each round runs about PixelsPerRound pixels' worth of ticks on each side.
int TicksPerRound(FrameSize size) {
    return std::max(8, static_cast<int>(PixelsPerRound / static_cast<double>(size.Pixels())));
}

// Today's tick against the exact OpenCV pipeline and the bandwidth bound.
struct ExactFigures {
    int verifiedTicks = 0;
    double oursMs = 0, theirsMs = 0, ratio = 0, boundMs = 0, boundRatio = 0;
    double allocationsPerTick = 0;
};

ExactFigures MeasureAgainstExact(const std::vector<Picture>& pool, FrameSize size, int rounds, BandwidthBound& bound) {
    ExactFigures figures;
    figures.verifiedTicks = VerifyIdenticalResults(pool);

    Contestant<KestrelviewTick> ours{TriggerRules{}};
    Contestant<OpenCvMotionPipeline> theirs;
    const int ticks = TicksPerRound(size);
    ours.WarmUp(pool, ticks);
    theirs.WarmUp(pool, ticks);
    bound.msPerTick.clear();
    RunInterleaved(rounds, {[&] { ours.Run(pool, ticks); }, [&] { theirs.Run(pool, ticks); },
                            [&] { bound.Run(size.Pixels(), ticks); }});
    figures.oursMs = Median(ours.msPerTick);
    figures.theirsMs = Median(theirs.msPerTick);
    figures.ratio = MedianRatio(ours.msPerTick, theirs.msPerTick);
    figures.boundMs = Median(bound.msPerTick);
    figures.boundRatio = MedianRatio(ours.msPerTick, bound.msPerTick);
    figures.allocationsPerTick = ours.AllocationsPerTick();
    return figures;
}

// The tick with the foliage preset on against OpenCV's MOG2 pipeline.
struct PresetFigures {
    int verifiedTicks = 0;
    double oursMs = 0, mog2Ms = 0, ratio = 0;
    double allocationsPerTick = 0;
    double oursRegionShare = 0, mog2RegionShare = 0;  // the largest region's, mean over the timed ticks
};

PresetFigures MeasureAgainstMog2(const std::vector<Picture>& pool, FrameSize size, int rounds) {
    PresetFigures figures;
    figures.verifiedTicks = VerifyPresetKeepsLevels(pool);

    Contestant<KestrelviewTick> ours{FoliagePreset()};
    Contestant<OpenCvMog2Pipeline> mog2;
    const int ticks = TicksPerRound(size);
    ours.WarmUp(pool, ticks);
    mog2.WarmUp(pool, ticks);
    RunInterleaved(rounds, {[&] { ours.Run(pool, ticks); }, [&] { mog2.Run(pool, ticks); }});
    figures.oursMs = Median(ours.msPerTick);
    figures.mog2Ms = Median(mog2.msPerTick);
    figures.ratio = MedianRatio(ours.msPerTick, mog2.msPerTick);
    figures.allocationsPerTick = ours.AllocationsPerTick();
    figures.oursRegionShare = ours.MeanRegionShare();
    figures.mog2RegionShare = mog2.MeanRegionShare();
    return figures;
}

struct SizeFigures {
    FrameSize size;
    ExactFigures exact;
    PresetFigures preset;
};

SizeFigures Measure(FrameSize size, int rounds, BandwidthBound& bound) {
    const std::vector<Picture> pool = FramePool(size, BeyondCachesBytes());
    return {size, MeasureAgainstExact(pool, size, rounds, bound), MeasureAgainstMog2(pool, size, rounds)};
}

void PrintExactTable(const std::vector<SizeFigures>& all, int rounds) {
    std::printf("| size | our tick (ms) | exact OpenCV pipeline (ms) | ratio | bandwidth bound (ms) | tick / bound "
                "| allocations per tick |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const SizeFigures& f : all) {
        const ExactFigures& e = f.exact;
        std::printf("| %s | %.3f | %.3f | %.3f | %.3f | %.2f | %g |\n", f.size.Name().c_str(), e.oursMs, e.theirsMs,
                    e.ratio, e.boundMs, e.boundRatio, e.allocationsPerTick);
    }
    std::printf("\nThe region rules off: identical results checked over %d ticks per size (conditioned and "
                "difference bytes, levels, verdicts).\n", all.front().exact.verifiedTicks);
    std::printf("Kernels: %s. Frame pools and copy buffers of at least %zu MB. Medians of %d rounds of thread CPU "
                "time, each round running the three in rotated order; the ratios are medians of the per-round "
                "ratios. The bound is the time memcpy takes for %zu bytes per pixel.\n",
                kv::ActivePixelKernelsName(), BeyondCachesBytes() >> 20, rounds, TickBoundBytesPerPixel);
    std::printf("Targets: ratio <= 0.15 at every size, tick / bound <= 2 at 1920x1280, 0 allocations.\n");
}

void PrintPresetTable(const std::vector<SizeFigures>& all, int rounds) {
    std::printf("| size | our tick, foliage preset (ms) | OpenCV MOG2 pipeline (ms) | ratio | allocations per tick |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const SizeFigures& f : all) {
        const PresetFigures& p = f.preset;
        std::printf("| %s | %.3f | %.3f | %.3f | %g |\n", f.size.Name().c_str(), p.oursMs, p.mog2Ms, p.ratio,
                    p.allocationsPerTick);
    }
    std::printf("\nThe foliage preset on: the same levels, verdicts, conditioned and difference bytes as with the "
                "region rules off, checked over %d ticks per size.\n", all.front().preset.verifiedTicks);
    std::printf("MOG2 (history %d, variance threshold %g, shadows off) on the whole colour frame as the camera gives "
                "it, then a 3x3 opening and connectedComponentsWithStats; our tick trims the window frame and works "
                "on grey. Medians of %d rounds of thread CPU time, the two alternating; the ratio is the median of "
                "the per-round ratios.\n",
                OpenCvMog2Pipeline::History, OpenCvMog2Pipeline::VarianceThreshold, rounds);
    std::printf("The largest region's share of the picture, mean over the timed ticks (ours / MOG2):");
    for (std::size_t i = 0; i < all.size(); ++i)
        std::printf("%s %s %.4f / %.4f", i == 0 ? "" : ";", all[i].size.Name().c_str(), all[i].preset.oursRegionShare,
                    all[i].preset.mog2RegionShare);
    std::printf(".\nTargets: ratio <= 0.1 at every size, 0 allocations after the warm-up.\n");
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

        PrintExactTable(all, rounds);
        std::printf("\n");
        PrintPresetTable(all, rounds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "motion_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
