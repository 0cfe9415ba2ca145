/*
 * Sends each public row operation to the kernel set chosen once per process, and holds the few
 * operations that only ever run as plain C++. The processor's features are read once, inside
 * CanRun. ActivePixelKernels then keeps the first set that CanRun accepts, trying AVX2 before
 * SSE4.1 and falling back to scalar. Every forwarding function calls through that set's function
 * pointers, so the choice made on the first call serves all later ones.
 */
#include "motion/PixelKernels.h"

#include "motion/PixelKernelSet.h"

#include <algorithm>
#include <cmath>

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <immintrin.h>
#include <intrin.h>
#endif

#if defined(__GNUC__) || defined(__clang__)
// Promises the compiler that the marked buffers never overlap, which lets it vectorise the plain
// loops below; passing overlapping rows to such a function is undefined.
#define KV_RESTRICT __restrict__
#elif defined(_MSC_VER)
#define KV_RESTRICT __restrict
#else
#define KV_RESTRICT
#endif

namespace kv {

namespace {

// Sums of up to 256 bytes fit 16 bits, which lets the compiler keep eight sums per vector.
constexpr std::size_t Block = 256;

struct CpuFeatures {
    bool sse41 = false;
    bool avx2 = false;
};

// What the processor offers and the operating system supports (AVX2 needs the system to
// save the 256-bit registers).
CpuFeatures DetectCpuFeatures() {
    CpuFeatures features;
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    __builtin_cpu_init();
    // The SSE4.1 kernels also use SSSE3 byte shuffles and multiply-adds, so this flag requires
    // both.
    features.sse41 = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1");
    // The AVX2 set finishes its row tails with the SSE4.1 set, so AVX2 counts only where SSE4.1
    // does too.
    features.avx2 = features.sse41 && __builtin_cpu_supports("avx2");
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
    int info[4] = {};
    __cpuid(info, 0);
    const int highest = info[0];
    __cpuid(info, 1);
    const bool ssse3 = (info[2] & (1 << 9)) != 0, sse41 = (info[2] & (1 << 19)) != 0;
    // ECX bits 27 and 28 are OSXSAVE and AVX; bits 1 and 2 of XCR0 say the system saves the XMM
    // and YMM registers.
    const bool osSavesAvx = (info[2] & (1 << 27)) != 0 && (info[2] & (1 << 28)) != 0 && (_xgetbv(0) & 6) == 6;
    features.sse41 = ssse3 && sse41;
    // Leaf 7 may be queried only when leaf 0 reports it; there, EBX bit 5 is AVX2.
    if (highest >= 7 && osSavesAvx) {
        __cpuidex(info, 7, 0);
        features.avx2 = features.sse41 && (info[1] & (1 << 5)) != 0;
    }
#endif
    return features;
}

const PixelKernelSet& ChooseKernels() {
    // The fastest set comes first; a null entry, for a target built without that set, is skipped.
    for (const PixelKernelSet* set : {Avx2PixelKernels(), Sse41PixelKernels()})
        if (set && CanRun(*set)) return *set;
    return ScalarPixelKernels();
}

}  // namespace

bool CanRun(const PixelKernelSet& set) {
    // The static local is initialised once, on the first call, and the C++ runtime makes that
    // initialisation thread-safe.
    static const CpuFeatures cpu = DetectCpuFeatures();
    if (&set == Avx2PixelKernels()) return cpu.avx2;
    if (&set == Sse41PixelKernels()) return cpu.sse41;
    // Any other set, the scalar one included, runs on every processor.
    return true;
}

const PixelKernelSet& ActivePixelKernels() {
    // Bound on the first call; every later call returns the same set, even if CanRun would answer
    // differently.
    static const PixelKernelSet& chosen = ChooseKernels();
    return chosen;
}

const char* ActivePixelKernelsName() { return ActivePixelKernels().name; }

void GreyRow(const uint8_t* bgr, uint8_t* grey, std::size_t count) { ActivePixelKernels().greyRow(bgr, grey, count); }

void GreyRowAndTotals(const uint8_t* bgr, uint8_t* grey, std::size_t count, NonBlackTotals& totals) {
    ActivePixelKernels().greyRowAndTotals(bgr, grey, count, totals);
}

void ScaleRow(uint8_t* values, std::size_t count, int32_t factor) {
    ActivePixelKernels().scaleRow(values, count, factor);
}

uint64_t AbsDiffRow(const uint8_t* a, const uint8_t* b, uint8_t* diff, std::size_t count) {
    return ActivePixelKernels().absDiffRow(a, b, diff, count);
}

void ScaleAndCompareRow(const ScaleAndCompareRows& rows, std::size_t count, int32_t factor, uint8_t noiseFloor,
                        DifferenceSums& sums) {
    ActivePixelKernels().scaleAndCompareRow(rows, count, factor, noiseFloor, sums);
}

uint64_t CountChanged(const uint8_t* KV_RESTRICT previousDiff, const uint8_t* KV_RESTRICT backgroundDiff,
                      std::size_t count, uint8_t noiseFloor) {
    uint64_t changed = 0;
    // Each comparison is 0 or 1, and & on them adds one per changed pixel without a branch.
    for (std::size_t i = 0; i < count; ++i) changed += (previousDiff[i] > noiseFloor) & (backgroundDiff[i] > noiseFloor);
    return changed;
}

std::size_t FirstDifferingPixel(const uint8_t* bgr, std::size_t count, const uint8_t* reference) {
    return ActivePixelKernels().firstDifferingPixel(bgr, count, reference);
}

std::size_t EndOfDifferingPixels(const uint8_t* bgr, std::size_t count, const uint8_t* reference) {
    return ActivePixelKernels().endOfDifferingPixels(bgr, count, reference);
}

void ClearOutsideMask(uint8_t* grey, const uint8_t* maskRow, std::size_t firstBit, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t bit = firstBit + i;
        // Byte bit >> 3, bit bit & 7: for firstBit 10 and i 3, bit 13 is bit 5 of maskRow[1].
        if (!((maskRow[bit >> 3] >> (bit & 7)) & 1u)) grey[i] = 0;
    }
}

void AddNonBlack(const uint8_t* KV_RESTRICT values, std::size_t count, std::size_t stride, NonBlackTotals& totals) {
    // Blocks of at most 256 keep the 16-bit sums from wrapping: 256 * 255 = 65280 fits.
    for (std::size_t start = 0; start < count; start += Block) {
        const std::size_t end = std::min(count, start + Block);
        uint16_t sum = 0, nonZero = 0;
        for (std::size_t i = start; i < end; ++i) {
            const uint8_t v = values[i * stride];
            sum = static_cast<uint16_t>(sum + v);
            nonZero = static_cast<uint16_t>(nonZero + (v != 0));
        }
        totals.sum += sum;
        totals.count += nonZero;
    }
}

int32_t BrightnessFactor(const NonBlackTotals& totals) {
    // For sum 6400 over count 100 the mean is 64, giving 32768 / 64 = 512; ScaleRow's 512 / 256
    // then doubles 64 to 128.
    const double mean = static_cast<double>(totals.sum) / static_cast<double>(totals.count);
    return static_cast<int32_t>(std::nearbyint(32768.0 / mean));  // default rounding: ties to even
}

void PrefetchForReading(const uint8_t* bytes, std::size_t count) {
    constexpr std::size_t CacheLine = 64;
    // One hint per 64-byte step; on compilers with neither intrinsic the loop issues nothing.
    for (std::size_t offset = 0; offset < count; offset += CacheLine) {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(bytes + offset);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
        _mm_prefetch(reinterpret_cast<const char*>(bytes + offset), _MM_HINT_T0);
#endif
    }
}

void ExpandGreyRow(const uint8_t* KV_RESTRICT grey, uint8_t* KV_RESTRICT bgr, std::size_t count) {
    // Grey 90 becomes the three bytes 90, 90, 90.
    for (std::size_t i = 0; i < count; ++i) bgr[3 * i] = bgr[3 * i + 1] = bgr[3 * i + 2] = grey[i];
}

void OutsideRangeRow(const uint8_t* value, const uint8_t* low, const uint8_t* high, uint8_t margin, uint8_t* changed,
                     std::size_t count) {
    ActivePixelKernels().outsideRangeRow(value, low, high, margin, changed, count);
}

void LearnRangeRow(const RangeRows& rows, const RangeLearning& learning, std::size_t count) {
    ActivePixelKernels().learnRangeRow(rows, learning, count);
}

void ErodeRow(const uint8_t* above, const uint8_t* row, const uint8_t* below, uint8_t* out, std::size_t count) {
    ActivePixelKernels().erodeRow(above, row, below, out, count);
}

void DilateRow(const uint8_t* above, const uint8_t* row, const uint8_t* below, uint8_t* out, std::size_t count) {
    ActivePixelKernels().dilateRow(above, row, below, out, count);
}

}  // namespace kv
