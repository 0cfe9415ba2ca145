#pragma once

#include <cstddef>
#include <cstdint>

namespace kv {

// Row operations shared by the conditioning steps and the per-tick pipeline. Written as plain
// loops over restrict pointers so that the compiler vectorises them.

// grey[i] = grey value of the blue-green-red pixel bgr[3i..3i+2].
void GreyRow(const uint8_t* bgr, uint8_t* grey, std::size_t count);

struct NonBlackTotals;
// GreyRow that also adds the non-zero grey values to totals.
void GreyRowAndTotals(const uint8_t* bgr, uint8_t* grey, std::size_t count, NonBlackTotals& totals);

// Zeroes grey[i] where bit (firstBit + i) of the LSB-first mask row is clear.
void ClearOutsideMask(uint8_t* grey, const uint8_t* maskRow, std::size_t firstBit, std::size_t count);

// Sum and number of the non-zero values, read every `stride` bytes.
struct NonBlackTotals {
    uint64_t sum = 0;
    uint64_t count = 0;
};
void AddNonBlack(const uint8_t* values, std::size_t count, std::size_t stride, NonBlackTotals& totals);

// The brightness factor that brings the non-black mean to 128: 32768 / mean, ties to even.
int32_t BrightnessFactor(const NonBlackTotals& totals);

// values[i] = min(255, values[i] * factor div 256), for 0 <= factor <= 32768.
void ScaleRow(uint8_t* values, std::size_t count, int32_t factor);

// diff[i] = |a[i] - b[i]|; returns the sum of the differences.
uint64_t AbsDiffRow(const uint8_t* a, const uint8_t* b, uint8_t* diff, std::size_t count);

// Writes each grey value into the three bytes of an Rgb24 pixel.
void ExpandGreyRow(const uint8_t* grey, uint8_t* bgr, std::size_t count);

}  // namespace kv
