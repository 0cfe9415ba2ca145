// The kernels with AVX2 intrinsics, thirty-two pixels per step; the rest of a row goes
// through the SSE4.1 set. This file alone is built with AVX2 enabled, and its kernels are
// called only on processors that have it. It defines nothing but its own kernels, so that no
// shared inline function compiled for AVX2 can end up in the rest of the program.
#include "motion/PixelKernelSet.h"
#include "motion/PixelKernelsRangeVector.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

namespace kv {
namespace {

__m256i Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
void Store(uint8_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

uint64_t Total(__m256i sums) {
    const __m128i pairs = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return static_cast<uint64_t>(_mm_cvtsi128_si64(pairs)) + static_cast<uint64_t>(_mm_extract_epi64(pairs, 1));
}

const PixelKernelSet& Smaller() { return *Sse41PixelKernels(); }

// Thirty-two pixels per step: each load of 32 bytes brings 8 pixels, 4 of them moved into
// each 128-bit lane, spread to b, g, r, 0 and multiply-added by the weights; pairs are added
// and divided by 100 as in the SSE4.1 kernel. The in-lane adds and pack leave groups of four
// values out of order, which one permute puts right. The last of a step's loads reads 8 bytes
// beyond its pixels unless it is loaded 8 bytes earlier, as the last step of a row does.
template <bool LastInRow>
__m256i GreyOf32(const uint8_t* p) {
    const __m256i toLanes = _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 0);
    const __m256i toLanesFromEarlier = _mm256_setr_epi32(2, 3, 4, 0, 5, 6, 7, 0);
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                            0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i weights = _mm256_setr_epi8(8, 71, 21, 0, 8, 71, 21, 0, 8, 71, 21, 0, 8, 71, 21, 0,  //
                                             8, 71, 21, 0, 8, 71, 21, 0, 8, 71, 21, 0, 8, 71, 21, 0);
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256i reciprocal = _mm256_set1_epi16(5243);
    __m256i sums[4];
    for (int k = 0; k < 4; ++k) {
        const __m256i pixels = LastInRow && k == 3
                                   ? _mm256_permutevar8x32_epi32(Load(p + 24 * k - 8), toLanesFromEarlier)
                                   : _mm256_permutevar8x32_epi32(Load(p + 24 * k), toLanes);
        sums[k] = _mm256_maddubs_epi16(_mm256_shuffle_epi8(pixels, spread), weights);
    }
    const __m256i low = _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_hadd_epi16(sums[0], sums[1]), reciprocal), 3);
    const __m256i high = _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_hadd_epi16(sums[2], sums[3]), reciprocal), 3);
    return _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high), inOrder);
}

// Rows of at least 32 pixels end with a step over their last 32 pixels, overlapping the step
// before; with totals, only the lanes not summed before count. The values and the zero values
// are summed as sums of absolute differences from 0, and each step asks for the two cache
// lines its 96 bytes span, ReadAheadBytes further on.
template <bool WithTotals>
std::size_t GreyRowVector(const uint8_t* bgr, uint8_t* grey, std::size_t count, NonBlackTotals* totals) {
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi8(1);
    __m256i sum = zero, zeros = zero;
    const auto add = [&](__m256i values, __m256i counted) {
        if constexpr (WithTotals) {
            values = _mm256_and_si256(values, counted);
            sum = _mm256_add_epi64(sum, _mm256_sad_epu8(values, zero));
            const __m256i isZero = _mm256_and_si256(_mm256_cmpeq_epi8(values, zero), counted);
            zeros = _mm256_add_epi64(zeros, _mm256_sad_epu8(_mm256_and_si256(isZero, one), zero));
        }
    };
    const __m256i all = _mm256_set1_epi8(-1);
    std::size_t i = 0;
    for (; 3 * i + 104 <= 3 * count; i += 32) {
        if constexpr (WithTotals) {
            ReadAhead(bgr + 3 * i);
            ReadAhead(bgr + 3 * i + 64);
        }
        const __m256i values = GreyOf32<false>(bgr + 3 * i);
        Store(grey + i, values);
        add(values, all);
    }
    if (count - i >= 32) {
        const __m256i values = GreyOf32<true>(bgr + 3 * i);
        Store(grey + i, values);
        add(values, all);
        i += 32;
    }
    if (count >= 32 && i < count) {
        // Byte j of the window from offset r is set when j >= 32 - r: the last r lanes.
        alignas(32) static constexpr uint8_t Window[64] = {
            0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
            0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        const std::size_t start = count - 32;
        const __m256i values = GreyOf32<true>(bgr + 3 * start);
        Store(grey + start, values);
        add(values, Load(Window + (count - i)));
        i = count;
    }
    if constexpr (WithTotals) {
        totals->sum += Total(sum);
        totals->count += i - Total(zeros);
    }
    return i;
}

void GreyRowAvx2(const uint8_t* bgr, uint8_t* grey, std::size_t count) {
    const std::size_t done = GreyRowVector<false>(bgr, grey, count, nullptr);
    if (done < count) Smaller().greyRow(bgr + 3 * done, grey + done, count - done);
}

void GreyRowAndTotalsAvx2(const uint8_t* bgr, uint8_t* grey, std::size_t count, NonBlackTotals& totals) {
    const std::size_t done = GreyRowVector<true>(bgr, grey, count, &totals);
    if (done < count) Smaller().greyRowAndTotals(bgr + 3 * done, grey + done, count - done, totals);
}

// As in the SSE4.1 kernel: one 16-bit multiply-high per sixteen values; unpack and pack both
// work within lanes, so the order is kept.
__m256i Scale(__m256i values, __m256i factor) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, values), factor);
    const __m256i high = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, values), factor);
    return _mm256_packus_epi16(low, high);
}

__m256i AbsDiff(__m256i a, __m256i b) { return _mm256_or_si256(_mm256_subs_epu8(a, b), _mm256_subs_epu8(b, a)); }

void ScaleRowAvx2(uint8_t* values, std::size_t count, int32_t factor) {
    const __m256i f = _mm256_set1_epi16(static_cast<int16_t>(factor));
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) Store(values + i, Scale(Load(values + i), f));
    if (i < count) Smaller().scaleRow(values + i, count - i, factor);
}

uint64_t AbsDiffRowAvx2(const uint8_t* a, const uint8_t* b, uint8_t* diff, std::size_t count) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i sums = zero;
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i d = AbsDiff(Load(a + i), Load(b + i));
        Store(diff + i, d);
        sums = _mm256_add_epi64(sums, _mm256_sad_epu8(d, zero));
    }
    return Total(sums) + (i < count ? Smaller().absDiffRow(a + i, b + i, diff + i, count - i) : 0);
}

struct ScaleAndCompareStep {
    __m256i factor;
    __m256i floor;
    __m256i previousSums = _mm256_setzero_si256();
    __m256i backgroundSums = _mm256_setzero_si256();
    __m256i changedSums = _mm256_setzero_si256();

    void operator()(const ScaleAndCompareRows& rows, std::size_t i) {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i scaled = Scale(Load(rows.current + i), factor);
        Store(rows.current + i, scaled);
        const __m256i previous = AbsDiff(scaled, Load(rows.previous + i));
        const __m256i background = AbsDiff(scaled, Load(rows.background + i));
        Store(rows.previous + i, previous);
        previousSums = _mm256_add_epi64(previousSums, _mm256_sad_epu8(previous, zero));
        backgroundSums = _mm256_add_epi64(backgroundSums, _mm256_sad_epu8(background, zero));
        // 1 where both differences exceed the floor: the smaller one less the floor, saturated, is non-zero.
        const __m256i changed = _mm256_min_epu8(
            _mm256_subs_epu8(_mm256_min_epu8(previous, background), floor), _mm256_set1_epi8(1));
        changedSums = _mm256_add_epi64(changedSums, _mm256_sad_epu8(changed, zero));
    }
};

// The last step of a row works on copies of its fewer than 32 values, padded with zeros that
// scale to zero and add nothing to the sums nor to the changed pixels, and copies the results back.
void ScaleAndCompareRowAvx2(const ScaleAndCompareRows& rows, std::size_t count, int32_t factor, uint8_t noiseFloor,
                            DifferenceSums& sums) {
    ScaleAndCompareStep step{_mm256_set1_epi16(static_cast<int16_t>(factor)),
                             _mm256_set1_epi8(static_cast<char>(noiseFloor))};
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) step(rows, i);
    if (const std::size_t rest = count - i; rest > 0) {
        alignas(32) uint8_t staged[3][32] = {};
        for (std::size_t k = 0; k < rest; ++k) {
            staged[0][k] = rows.current[i + k];
            staged[1][k] = rows.previous[i + k];
            staged[2][k] = rows.background[i + k];
        }
        step({staged[0], staged[1], staged[2]}, 0);
        for (std::size_t k = 0; k < rest; ++k) {
            rows.current[i + k] = staged[0][k];
            rows.previous[i + k] = staged[1][k];
        }
    }
    sums.previous += Total(step.previousSums);
    sums.background += Total(step.backgroundSums);
    sums.changed += Total(step.changedSums);
}

// Thirty-two pixels are 96 bytes: the reference colour repeated in three vectors, each byte
// shuffled from the three reference bytes, present in both lanes.
struct ReferencePattern {
    __m256i part[3];
    explicit ReferencePattern(const uint8_t* reference) {
        const __m256i colour = _mm256_set1_epi32(reference[0] | reference[1] << 8 | reference[2] << 16);
        // Byte j of the 96 is reference[j % 3].
        part[0] = _mm256_shuffle_epi8(colour, _mm256_setr_epi8(0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0,  //
                                                               1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1));
        part[1] = _mm256_shuffle_epi8(colour, _mm256_setr_epi8(2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2,  //
                                                               0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0));
        part[2] = _mm256_shuffle_epi8(colour, _mm256_setr_epi8(1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1,  //
                                                               2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2));
    }
    bool Matches(const uint8_t* pixels) const {
        const __m256i same = _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi8(Load(pixels), part[0]),
                                                               _mm256_cmpeq_epi8(Load(pixels + 32), part[1])),
                                              _mm256_cmpeq_epi8(Load(pixels + 64), part[2]));
        return _mm256_movemask_epi8(same) == -1;
    }
};

std::size_t FirstDifferingPixelAvx2(const uint8_t* bgr, std::size_t count, const uint8_t* reference) {
    std::size_t i = 0;
    if (count >= 32) {
        const ReferencePattern pattern(reference);
        while (i + 32 <= count && pattern.Matches(bgr + 3 * i)) i += 32;
        // Fewer than 32 left: the group ending the row, overlapping the one before, checks them.
        if (i + 32 > count && i < count && pattern.Matches(bgr + 3 * (count - 32))) return count;
    }
    return i + Smaller().firstDifferingPixel(bgr + 3 * i, count - i, reference);
}

std::size_t EndOfDifferingPixelsAvx2(const uint8_t* bgr, std::size_t count, const uint8_t* reference) {
    std::size_t end = count;
    if (count >= 32) {
        const ReferencePattern pattern(reference);
        while (end >= 32 && pattern.Matches(bgr + 3 * (end - 32))) end -= 32;
        // Fewer than 32 left: the group starting the row, overlapping the one after, checks them.
        if (end < 32 && end > 0 && pattern.Matches(bgr)) return 0;
    }
    // Either the group before end differs, or fewer than thirty-two pixels are left.
    const std::size_t from = end >= 32 ? end - 32 : 0;
    return from + Smaller().endOfDifferingPixels(bgr + 3 * from, end - from, reference);
}

// The range model and the mask cleaning, written once in PixelKernelsRangeVector.h.
struct Avx2Ops {
    using Vector = __m256i;
    static constexpr std::size_t Width = 32;
    static Vector Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const Vector*>(p)); }
    static void Store(uint8_t* p, Vector v) { _mm256_storeu_si256(reinterpret_cast<Vector*>(p), v); }
    static Vector Splat(uint8_t v) { return _mm256_set1_epi8(static_cast<char>(v)); }
    static Vector Zero() { return _mm256_setzero_si256(); }
    static Vector AddSaturated(Vector a, Vector b) { return _mm256_adds_epu8(a, b); }
    static Vector SubtractSaturated(Vector a, Vector b) { return _mm256_subs_epu8(a, b); }
    static Vector Min(Vector a, Vector b) { return _mm256_min_epu8(a, b); }
    static Vector Max(Vector a, Vector b) { return _mm256_max_epu8(a, b); }
    static Vector Equal(Vector a, Vector b) { return _mm256_cmpeq_epi8(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    static Vector Xor(Vector a, Vector b) { return _mm256_xor_si256(a, b); }
    static Vector Blend(Vector a, Vector b, Vector mask) { return _mm256_blendv_epi8(a, b, mask); }
    static const PixelKernelSet& Smaller() { return *Sse41PixelKernels(); }
};

const PixelKernelSet Avx2{
    "AVX2",       GreyRowAvx2,           GreyRowAndTotalsAvx2,    ScaleRowAvx2, AbsDiffRowAvx2,
    ScaleAndCompareRowAvx2, FirstDifferingPixelAvx2, EndOfDifferingPixelsAvx2,
    vector_kernels::OutsideRangeRow<Avx2Ops>, vector_kernels::LearnRangeRow<Avx2Ops>,
    vector_kernels::NeighbourhoodRow<Avx2Ops, true>, vector_kernels::NeighbourhoodRow<Avx2Ops, false>,
};

}  // namespace

const PixelKernelSet* Avx2PixelKernels() { return &Avx2; }

}  // namespace kv

#else

namespace kv {
const PixelKernelSet* Avx2PixelKernels() { return nullptr; }
}  // namespace kv

#endif
