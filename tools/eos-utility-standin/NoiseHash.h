#pragma once

#include <cstdint>

namespace kv::standin {

// A well-mixed 32-bit hash, the seed of the scenes' lattice noise: the same scene always
// draws the same texture, with no pattern from one lattice point to the next.
inline uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

inline uint32_t Hash(uint32_t seed, int32_t a, int32_t b) {
    return Mix(seed ^ Mix(static_cast<uint32_t>(a) * 0x9e3779b9U ^ Mix(static_cast<uint32_t>(b) + 0x632be5abU)));
}

}  // namespace kv::standin
