#pragma once

#include <cstddef>

namespace kv::bench {

// Buffers well beyond the last-level cache, so copies run at memory speed.
inline constexpr std::size_t CopyBandwidthBufferBytes = 64u << 20;

// Single-thread memcpy bandwidth in bytes copied per second, measured on first use.
double CopyBandwidthBytesPerSecond();

// The memory-bandwidth bound of one tick at this many pixels, in milliseconds: the least a
// tick must move is 8 bytes per pixel (3 read from the live picture, the conditioned picture
// written, previous and background read, two difference pictures written).
double TickBandwidthBoundMs(std::size_t pixels);

}  // namespace kv::bench
