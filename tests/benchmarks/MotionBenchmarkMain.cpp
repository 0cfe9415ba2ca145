// Registers every benchmark for each frame size; the copy bandwidth is measured once, before
// any benchmark runs, so that all bound_ms counters share one figure.
#include "CopyBandwidth.h"
#include "MotionBenchmarks.h"

#include <opencv2/core.hpp>

#include <string>

namespace {

constexpr kv::bench::FrameSize FrameSizes[] = {{640, 424}, {1024, 680}, {1920, 1280}};

void RegisterBenchmarks() {
    using namespace kv::bench;
    for (const FrameSize size : FrameSizes) {
        benchmark::RegisterBenchmark(("BM_DetectMotion/" + size.Name()).c_str(), BM_DetectMotion, size)
            ->Unit(benchmark::kMillisecond);
    }
    for (const FrameSize size : FrameSizes) {
        benchmark::RegisterBenchmark(("BM_OpenCvPipeline/" + size.Name()).c_str(), BM_OpenCvPipeline, size)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_MemoryCopyBandwidth", BM_MemoryCopyBandwidth)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    cv::setNumThreads(1);  // our tick runs on one thread; so does the comparison
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const double bandwidth = kv::bench::CopyBandwidthBytesPerSecond();
    benchmark::AddCustomContext("copy_bandwidth_GBps", std::to_string(bandwidth / 1e9));
    RegisterBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
