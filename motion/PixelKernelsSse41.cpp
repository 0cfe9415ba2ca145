// The kernels with SSSE3/SSE4.1 intrinsics, sixteen pixels per step; the rest of a row goes
// through the scalar set. Built with SSE4.1 enabled for this file only where the target needs
// a flag for it; called only on processors that have it.
#include "motion/PixelKernelSet.h"
#include "motion/PixelKernelsRangeVector.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <smmintrin.h>

namespace kv {
namespace {

// Sixteen pixels per step: spread 4 pixels to b, g, r, 0 lanes, multiply-add by the weights,
// add the pairs, and divide by 100 as a multiply by 5243 and a shift by 19. With totals, the
// values and the zero values are summed alongside (sums of absolute differences from 0), and
// the bytes ahead are asked for.
template <bool WithTotals>
std::size_t GreyRowVector(const uint8_t* bgr, uint8_t* grey, std::size_t count, NonBlackTotals* totals) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i weights = _mm_setr_epi8(8, 71, 21, 0, 8, 71, 21, 0, 8, 71, 21, 0, 8, 71, 21, 0);
    const __m128i reciprocal = _mm_set1_epi16(5243);
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1);
    __m128i sum = zero, zeros = zero;
    std::size_t i = 0;
    // The last load of a step reads 4 bytes beyond its 48, so stop while they are in the row.
    for (; 3 * i + 52 <= 3 * count; i += 16) {
        const uint8_t* p = bgr + 3 * i;
        if constexpr (WithTotals) ReadAhead(p);  // one line per 48 bytes misses none
        __m128i sums[4];
        for (int k = 0; k < 4; ++k) {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12 * k));
            sums[k] = _mm_maddubs_epi16(_mm_shuffle_epi8(pixels, spread), weights);
        }
        const __m128i low = _mm_srli_epi16(_mm_mulhi_epu16(_mm_hadd_epi16(sums[0], sums[1]), reciprocal), 3);
        const __m128i high = _mm_srli_epi16(_mm_mulhi_epu16(_mm_hadd_epi16(sums[2], sums[3]), reciprocal), 3);
        const __m128i values = _mm_packus_epi16(low, high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(grey + i), values);
        if constexpr (WithTotals) {
            sum = _mm_add_epi64(sum, _mm_sad_epu8(values, zero));
            zeros = _mm_add_epi64(zeros, _mm_sad_epu8(_mm_and_si128(_mm_cmpeq_epi8(values, zero), one), zero));
        }
    }
    if constexpr (WithTotals) {
        totals->sum += static_cast<uint64_t>(_mm_cvtsi128_si64(sum)) + static_cast<uint64_t>(_mm_extract_epi64(sum, 1));
        totals->count += i - (static_cast<uint64_t>(_mm_cvtsi128_si64(zeros)) +
                              static_cast<uint64_t>(_mm_extract_epi64(zeros, 1)));
    }
    return i;
}

void GreyRowSse41(const uint8_t* bgr, uint8_t* grey, std::size_t count) {
    const std::size_t done = GreyRowVector<false>(bgr, grey, count, nullptr);
    if (done < count) ScalarPixelKernels().greyRow(bgr + 3 * done, grey + done, count - done);
}

void GreyRowAndTotalsSse41(const uint8_t* bgr, uint8_t* grey, std::size_t count, NonBlackTotals& totals) {
    const std::size_t done = GreyRowVector<true>(bgr, grey, count, &totals);
    if (done < count) ScalarPixelKernels().greyRowAndTotals(bgr + 3 * done, grey + done, count - done, totals);
}

// v * factor div 256 = high half of (v * 256) * factor, clamped by the saturating pack: one
// 16-bit multiply-high per eight values. Exact for every factor up to 65535.
__m128i Scale(__m128i values, __m128i factor) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, values), factor);
    const __m128i high = _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, values), factor);
    return _mm_packus_epi16(low, high);
}

__m128i AbsDiff(__m128i a, __m128i b) { return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)); }

uint64_t Total(__m128i sums) {
    return static_cast<uint64_t>(_mm_cvtsi128_si64(sums)) + static_cast<uint64_t>(_mm_extract_epi64(sums, 1));
}

__m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

void ScaleRowSse41(uint8_t* values, std::size_t count, int32_t factor) {
    const __m128i f = _mm_set1_epi16(static_cast<int16_t>(factor));
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) Store(values + i, Scale(Load(values + i), f));
    if (i < count) ScalarPixelKernels().scaleRow(values + i, count - i, factor);
}

uint64_t AbsDiffRowSse41(const uint8_t* a, const uint8_t* b, uint8_t* diff, std::size_t count) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero;
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i d = AbsDiff(Load(a + i), Load(b + i));
        Store(diff + i, d);
        sums = _mm_add_epi64(sums, _mm_sad_epu8(d, zero));
    }
    return Total(sums) + (i < count ? ScalarPixelKernels().absDiffRow(a + i, b + i, diff + i, count - i) : 0);
}

// 1 where both differences exceed the floor, else 0: the smaller difference less the floor,
// saturated, is non-zero exactly then.
__m128i Changed(__m128i previous, __m128i background, __m128i floor) {
    return _mm_min_epu8(_mm_subs_epu8(_mm_min_epu8(previous, background), floor), _mm_set1_epi8(1));
}

void ScaleAndCompareRowSse41(const ScaleAndCompareRows& rows, std::size_t count, int32_t factor, uint8_t noiseFloor,
                             DifferenceSums& sums) {
    const __m128i f = _mm_set1_epi16(static_cast<int16_t>(factor)), zero = _mm_setzero_si128();
    const __m128i floor = _mm_set1_epi8(static_cast<char>(noiseFloor));
    __m128i previousSums = zero, backgroundSums = zero, changedSums = zero;
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i scaled = Scale(Load(rows.current + i), f);
        Store(rows.current + i, scaled);
        const __m128i previous = AbsDiff(scaled, Load(rows.previous + i));
        const __m128i background = AbsDiff(scaled, Load(rows.background + i));
        Store(rows.previous + i, previous);
        previousSums = _mm_add_epi64(previousSums, _mm_sad_epu8(previous, zero));
        backgroundSums = _mm_add_epi64(backgroundSums, _mm_sad_epu8(background, zero));
        changedSums = _mm_add_epi64(changedSums, _mm_sad_epu8(Changed(previous, background, floor), zero));
    }
    sums.previous += Total(previousSums);
    sums.background += Total(backgroundSums);
    sums.changed += Total(changedSums);
    if (i == count) return;
    const ScaleAndCompareRows rest{rows.current + i, rows.previous + i, rows.background + i};
    ScalarPixelKernels().scaleAndCompareRow(rest, count - i, factor, noiseFloor, sums);
}

// Sixteen pixels are 48 bytes: the reference colour repeated in three vectors, each byte
// shuffled from the three reference bytes.
struct ReferencePattern {
    __m128i part[3];
    explicit ReferencePattern(const uint8_t* reference) {
        const __m128i colour = _mm_setr_epi8(static_cast<char>(reference[0]), static_cast<char>(reference[1]),
                                             static_cast<char>(reference[2]), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        part[0] = _mm_shuffle_epi8(colour, _mm_setr_epi8(0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0));
        part[1] = _mm_shuffle_epi8(colour, _mm_setr_epi8(1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1));
        part[2] = _mm_shuffle_epi8(colour, _mm_setr_epi8(2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2));
    }
    bool Matches(const uint8_t* pixels) const {
        const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(Load(pixels), part[0]),
                                                         _mm_cmpeq_epi8(Load(pixels + 16), part[1])),
                                           _mm_cmpeq_epi8(Load(pixels + 32), part[2]));
        return _mm_movemask_epi8(same) == 0xFFFF;
    }
};

// Whole groups of sixteen pixels are checked at once, and fewer left at the end of the row by
// the group that ends there, overlapping the one before; the group with the first difference
// is searched pixel by pixel.
std::size_t FirstDifferingPixelSse41(const uint8_t* bgr, std::size_t count, const uint8_t* reference) {
    std::size_t i = 0;
    if (count >= 16) {
        const ReferencePattern pattern(reference);
        while (i + 16 <= count && pattern.Matches(bgr + 3 * i)) i += 16;
        if (i + 16 > count && i < count && pattern.Matches(bgr + 3 * (count - 16))) return count;
    }
    return i + ScalarPixelKernels().firstDifferingPixel(bgr + 3 * i, count - i, reference);
}

std::size_t EndOfDifferingPixelsSse41(const uint8_t* bgr, std::size_t count, const uint8_t* reference) {
    std::size_t end = count;
    if (count >= 16) {
        const ReferencePattern pattern(reference);
        while (end >= 16 && pattern.Matches(bgr + 3 * (end - 16))) end -= 16;
        if (end < 16 && end > 0 && pattern.Matches(bgr)) return 0;
    }
    // Either the group before end differs, or fewer than sixteen pixels are left.
    const std::size_t from = end >= 16 ? end - 16 : 0;
    return from + ScalarPixelKernels().endOfDifferingPixels(bgr + 3 * from, end - from, reference);
}

// The range model and the mask cleaning, written once in PixelKernelsRangeVector.h.
struct Sse41Ops {
    using Vector = __m128i;
    static constexpr std::size_t Width = 16;
    static Vector Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const Vector*>(p)); }
    static void Store(uint8_t* p, Vector v) { _mm_storeu_si128(reinterpret_cast<Vector*>(p), v); }
    static Vector Splat(uint8_t v) { return _mm_set1_epi8(static_cast<char>(v)); }
    static Vector Zero() { return _mm_setzero_si128(); }
    static Vector AddSaturated(Vector a, Vector b) { return _mm_adds_epu8(a, b); }
    static Vector SubtractSaturated(Vector a, Vector b) { return _mm_subs_epu8(a, b); }
    static Vector Min(Vector a, Vector b) { return _mm_min_epu8(a, b); }
    static Vector Max(Vector a, Vector b) { return _mm_max_epu8(a, b); }
    static Vector Equal(Vector a, Vector b) { return _mm_cmpeq_epi8(a, b); }
    static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
    static Vector Xor(Vector a, Vector b) { return _mm_xor_si128(a, b); }
    static Vector Blend(Vector a, Vector b, Vector mask) { return _mm_blendv_epi8(a, b, mask); }
    static const PixelKernelSet& Smaller() { return ScalarPixelKernels(); }
};

const PixelKernelSet Sse41{
    "SSE4.1",      GreyRowSse41,           GreyRowAndTotalsSse41,    ScaleRowSse41, AbsDiffRowSse41,
    ScaleAndCompareRowSse41, FirstDifferingPixelSse41, EndOfDifferingPixelsSse41,
    vector_kernels::OutsideRangeRow<Sse41Ops>, vector_kernels::LearnRangeRow<Sse41Ops>,
    vector_kernels::NeighbourhoodRow<Sse41Ops, true>, vector_kernels::NeighbourhoodRow<Sse41Ops, false>,
};

}  // namespace

const PixelKernelSet* Sse41PixelKernels() { return &Sse41; }

}  // namespace kv

#else

namespace kv {
const PixelKernelSet* Sse41PixelKernels() { return nullptr; }
}  // namespace kv

#endif
