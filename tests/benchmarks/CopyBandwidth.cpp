#include "CopyBandwidth.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kv::bench {
namespace {

constexpr int TimedCopies = 30;

double MeasureCopyBandwidth() {
    // Filled buffers, so page faults stay out of the timed copies.
    std::vector<uint8_t> source(CopyBandwidthBufferBytes, 0x5A);
    std::vector<uint8_t> target(CopyBandwidthBufferBytes, 0);
    std::memcpy(target.data(), source.data(), source.size());
    // The fastest copy is the closest to what the memory can do; slower ones were disturbed.
    double bestSeconds = 1e9;
    for (int copy = 0; copy < TimedCopies; ++copy) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(target.data(), source.data(), source.size());
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        bestSeconds = std::min(bestSeconds, elapsed.count());
    }
    return static_cast<double>(CopyBandwidthBufferBytes) / bestSeconds;
}

}  // namespace

double CopyBandwidthBytesPerSecond() {
    static const double bandwidth = MeasureCopyBandwidth();
    return bandwidth;
}

double TickBandwidthBoundMs(std::size_t pixels) {
    constexpr double BytesPerPixel = 8.0;
    return BytesPerPixel * static_cast<double>(pixels) / CopyBandwidthBytesPerSecond() * 1e3;
}

}  // namespace kv::bench
