#pragma once

#include <cstdint>

namespace kv {

// The weighted grey value of a pixel: (21 red + 71 green + 8 blue) div 100, truncating.
// 5243 / 2^19 approximates 1/100 closely enough that the quotient is exact for every sum
// up to 255 * 100, which lets vector code use a multiply and a shift instead of a division.
constexpr uint32_t GreyWeightedSum(uint8_t blue, uint8_t green, uint8_t red) {
    return 21u * red + 71u * green + 8u * blue;
}
constexpr uint8_t GreyOf(uint8_t blue, uint8_t green, uint8_t red) {
    return static_cast<uint8_t>((GreyWeightedSum(blue, green, red) * 5243u) >> 19);
}

}  // namespace kv
