#pragma once

#include <cstddef>

namespace kv::bench {

// Twice the last-level cache as the machine reports it, and at least 64 MB: data this large
// is read from memory, whatever was touched before.
std::size_t BeyondCachesBytes();

// The least a tick must move is 8 bytes per pixel: 3 read from the live picture, the
// conditioned picture written, previous and background read, two difference pictures written.
inline constexpr std::size_t TickBoundBytesPerPixel = 8;

}  // namespace kv::bench
