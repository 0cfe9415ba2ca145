#include "CopyBandwidth.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kv::bench {
namespace {

constexpr int WarmUpCopies = 5;
constexpr int TimedCopies = 21;

double MeasureCopyBandwidth() {
    // Filled buffers, so page faults stay out of the timed copies.
    std::vector<uint8_t> source(CopyBandwidthBufferBytes, 0x5A);
    std::vector<uint8_t> target(CopyBandwidthBufferBytes, 0);
    // The first copies run slower while the machine settles.
    for (int copy = 0; copy < WarmUpCopies; ++copy) std::memcpy(target.data(), source.data(), source.size());
    // The median copy: neither a lucky moment nor one disturbed by other processes.
    std::vector<double> seconds;
    for (int copy = 0; copy < TimedCopies; ++copy) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(target.data(), source.data(), source.size());
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        seconds.push_back(elapsed.count());
    }
    std::nth_element(seconds.begin(), seconds.begin() + TimedCopies / 2, seconds.end());
    return static_cast<double>(CopyBandwidthBufferBytes) / seconds[TimedCopies / 2];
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
