#include "AllocationCounter.h"
#include "CopyBandwidth.h"
#include "MotionBenchmarks.h"

#include "motion/LiveViewSource.h"
#include "motion/MonitoredArea.h"
#include "motion/PictureProcessor.h"

#include <vector>

namespace kv::bench {
namespace {

constexpr double MotionThreshold = 0.02;

// A live view showing the frames of a cycle one after the other, with nothing drawn on it.
// Once per cycle the frame equals the one the background was taken from, so the quiet path
// (background and difference picture refreshed) is part of the measured mix.
class FrameCycleLiveView final : public LiveViewSource {
public:
    explicit FrameCycleLiveView(const std::vector<Picture>& frames) : frames_(frames) {}

    const Picture& LivePicture() const override { return frames_[index_]; }
    const MonitoredArea& Area() const override { return area_; }
    void NextFrame() { index_ = (index_ + 1) % frames_.size(); }

private:
    const std::vector<Picture>& frames_;
    std::size_t index_ = 0;
    MonitoredArea area_;
};

}  // namespace

void BM_DetectMotion(benchmark::State& state, FrameSize size) {
    FrameCycleLiveView liveView(FrameCycle(size));
    uint32_t tick = 0;
    TPictureProcessor processor([&tick] { return tick += TickIntervalMs; },
                                [] { return BackgroundStabilityPeriodMs; });
    for (int i = 0; i < WarmUpTicks; ++i) {
        liveView.NextFrame();
        processor.DetectMotion(liveView, MotionThreshold);
    }

    const uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        liveView.NextFrame();
        benchmark::DoNotOptimize(processor.DetectMotion(liveView, MotionThreshold));
    }
    const uint64_t allocations = AllocationCount() - allocationsBefore;

    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["bound_ms"] = benchmark::Counter(TickBandwidthBoundMs(size.Pixels()));
}

}  // namespace kv::bench
