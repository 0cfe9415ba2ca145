#pragma once

#include "motion/PixelKernels.h"

#include <cstddef>
#include <cstdint>
#if defined(_MSC_VER)
#include <xmmintrin.h>
#endif

namespace kv {

// One implementation of the row kernels for one instruction set. Every set computes exactly
// what the scalar one computes, for any row length; the vector sets run their tails through
// the next smaller set.
struct PixelKernelSet {
    const char* name;
    void (*greyRow)(const uint8_t* bgr, uint8_t* grey, std::size_t count);
    void (*greyRowAndTotals)(const uint8_t* bgr, uint8_t* grey, std::size_t count, NonBlackTotals& totals);
    void (*scaleRow)(uint8_t* values, std::size_t count, int32_t factor);
    uint64_t (*absDiffRow)(const uint8_t* a, const uint8_t* b, uint8_t* diff, std::size_t count);
    void (*scaleAndCompareRow)(const ScaleAndCompareRows& rows, std::size_t count, int32_t factor,
                               uint8_t noiseFloor, DifferenceSums& sums);
    std::size_t (*firstDifferingPixel)(const uint8_t* bgr, std::size_t count, const uint8_t* reference);
    std::size_t (*endOfDifferingPixels)(const uint8_t* bgr, std::size_t count, const uint8_t* reference);
    void (*outsideRangeRow)(const uint8_t* value, const uint8_t* low, const uint8_t* high, uint8_t margin, uint8_t* changed,
                     std::size_t count);
    void (*learnRangeRow)(const RangeRows& rows, const RangeLearning& learning, std::size_t count);
    void (*erodeRow)(const uint8_t* above, const uint8_t* row, const uint8_t* below, uint8_t* out, std::size_t count);
    void (*dilateRow)(const uint8_t* above, const uint8_t* row, const uint8_t* below, uint8_t* out, std::size_t count);
};

// Asks for the cache line at bytes + ReadAheadBytes. A hint that never faults, so it may point
// beyond the row; the address is formed as an integer for that reason.
inline void ReadAhead(const uint8_t* bytes) {
    const auto address = reinterpret_cast<std::uintptr_t>(bytes) + ReadAheadBytes;
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(reinterpret_cast<const void*>(address));
#elif defined(_MSC_VER)
    _mm_prefetch(reinterpret_cast<const char*>(address), _MM_HINT_T0);
#endif
}

// The sets built into this program; the vector ones are null where the target has none.
const PixelKernelSet& ScalarPixelKernels();
const PixelKernelSet* Sse41PixelKernels();
const PixelKernelSet* Avx2PixelKernels();

// Whether this processor (and operating system) runs the set.
bool CanRun(const PixelKernelSet& set);

// The fastest set that this processor runs, chosen on first use.
const PixelKernelSet& ActivePixelKernels();

}  // namespace kv
