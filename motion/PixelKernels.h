#pragma once

#include <cstddef>
#include <cstdint>

namespace kv {

// Row operations shared by the conditioning steps and the per-tick pipeline. Each runs the
// fastest implementation this processor supports (AVX2, SSE4.1 or plain C++, chosen at run
// time); all of them give the same bytes and sums.

// The instruction set of the kernels in use: "AVX2", "SSE4.1" or "scalar".
const char* ActivePixelKernelsName();

// grey[i] = grey value of the blue-green-red pixel bgr[3i..3i+2].
void GreyRow(const uint8_t* bgr, uint8_t* grey, std::size_t count);

// Sum and number of the non-zero values.
struct NonBlackTotals {
    uint64_t sum = 0;
    uint64_t count = 0;
};

// GreyRow that also adds the non-zero grey values to totals. The vector sets read ahead as
// they go, asking for the bytes ReadAheadBytes beyond those they convert: a picture converted
// row after row then streams from memory without waiting for each load.
inline constexpr std::size_t ReadAheadBytes = 4096;
void GreyRowAndTotals(const uint8_t* bgr, uint8_t* grey, std::size_t count, NonBlackTotals& totals);

// Zeroes grey[i] where bit (firstBit + i) of the LSB-first mask row is clear.
void ClearOutsideMask(uint8_t* grey, const uint8_t* maskRow, std::size_t firstBit, std::size_t count);

// Adds the non-zero values read every `stride` bytes to totals.
void AddNonBlack(const uint8_t* values, std::size_t count, std::size_t stride, NonBlackTotals& totals);

// The brightness factor that brings the non-black mean to 128: 32768 / mean, ties to even.
int32_t BrightnessFactor(const NonBlackTotals& totals);

// values[i] = min(255, values[i] * factor div 256), for 0 <= factor <= 32768.
void ScaleRow(uint8_t* values, std::size_t count, int32_t factor);

// diff[i] = |a[i] - b[i]|; returns the sum of the differences.
uint64_t AbsDiffRow(const uint8_t* a, const uint8_t* b, uint8_t* diff, std::size_t count);

// ScaleRow on current, then the scaled row compared with previous and with background in one
// pass: previous[i] becomes the difference |current[i] - previous[i]|, as AbsDiffRow gives it,
// in place of the previous value; the background difference is summed but not kept. The sums
// are added to sums, and so is the number of changed pixels: those whose differences against
// both exceed noiseFloor.
struct ScaleAndCompareRows {
    uint8_t* current;
    uint8_t* previous;  // becomes the difference against the scaled current
    const uint8_t* background;
};
struct DifferenceSums {
    uint64_t previous = 0;
    uint64_t background = 0;
    uint64_t changed = 0;
};
void ScaleAndCompareRow(const ScaleAndCompareRows& rows, std::size_t count, int32_t factor, uint8_t noiseFloor,
                        DifferenceSums& sums);

// The number of i with previousDiff[i] > noiseFloor and backgroundDiff[i] > noiseFloor.
uint64_t CountChanged(const uint8_t* previousDiff, const uint8_t* backgroundDiff, std::size_t count,
                      uint8_t noiseFloor);

// Of count blue-green-red pixels: the index of the first one whose colour differs from the
// three bytes of reference (count if none), and one past the last such one (0 if none).
std::size_t FirstDifferingPixel(const uint8_t* bgr, std::size_t count, const uint8_t* reference);
std::size_t EndOfDifferingPixels(const uint8_t* bgr, std::size_t count, const uint8_t* reference);

// Asks the processor to start loading these bytes into the caches; a hint, nothing more.
void PrefetchForReading(const uint8_t* bytes, std::size_t count);

// Each pixel's usual range, low[i]..high[i]: changed[i] = 255 where value[i] lies more than
// margin beyond it (value > high + margin or value + margin < low), else 0.
struct RangeRows {
    const uint8_t* value;
    const uint8_t* kept;  // 255 where the pixel belongs to a region kept after cleaning, else 0
    uint8_t* low;
    uint8_t* high;
};
void OutsideRangeRow(const uint8_t* value, const uint8_t* low, const uint8_t* high, uint8_t margin, uint8_t* changed,
                     std::size_t count);

// Learns one row of values into their ranges. With narrow, each end first moves one level
// towards the value (low up, high down, never past it). Then a value up to margin beyond an
// end becomes that end; one further beyond moves the end towards it by step (slowStep where
// kept), never past it.
struct RangeLearning {
    uint8_t margin;
    uint8_t step;
    uint8_t slowStep;
    bool narrow;
};
void LearnRangeRow(const RangeRows& rows, const RangeLearning& learning, std::size_t count);

// 3x3 erosion and dilation of a 0/255 mask row: out[i] = the minimum (maximum) of the three
// rows at i - 1, i and i + 1; a neighbour beyond the row's ends is left out. A missing row
// above or below is given as the row itself.
void ErodeRow(const uint8_t* above, const uint8_t* row, const uint8_t* below, uint8_t* out, std::size_t count);
void DilateRow(const uint8_t* above, const uint8_t* row, const uint8_t* below, uint8_t* out, std::size_t count);

// Writes each grey value into the three bytes of an Rgb24 pixel.
void ExpandGreyRow(const uint8_t* grey, uint8_t* bgr, std::size_t count);

}  // namespace kv
