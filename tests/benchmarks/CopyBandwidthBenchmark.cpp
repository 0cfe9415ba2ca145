#include "CopyBandwidth.h"
#include "MotionBenchmarks.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace kv::bench {

void BM_MemoryCopyBandwidth(benchmark::State& state) {
    std::vector<uint8_t> source(CopyBandwidthBufferBytes, 0x5A);
    std::vector<uint8_t> target(CopyBandwidthBufferBytes, 0);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
    // The figure that the bound_ms counters of the other benchmarks are based on.
    state.counters["bound_basis_bytes_per_second"] = benchmark::Counter(CopyBandwidthBytesPerSecond());
}

}  // namespace kv::bench
