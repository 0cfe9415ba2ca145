#include "motion/PixelKernels.h"

#include "motion/Grey.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE4_1__) || defined(__AVX__)
#include <smmintrin.h>
#define KV_HAVE_SSE41 1
#endif

#if defined(__GNUC__) || defined(__clang__)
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

#ifdef KV_HAVE_SSE41
// Sixteen pixels per step: spread 4 pixels to b, g, r, 0 lanes, multiply-add by the weights,
// add the pairs, and divide by 100 as a multiply by 5243 and a shift by 19. With totals, the
// values and the zero values are summed alongside (sums of absolute differences from 0).
template <bool WithTotals>
std::size_t GreyRowSsse3(const uint8_t* bgr, uint8_t* grey, std::size_t count, NonBlackTotals* totals) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i weights = _mm_setr_epi8(8, 71, 21, 0, 8, 71, 21, 0, 8, 71, 21, 0, 8, 71, 21, 0);
    const __m128i reciprocal = _mm_set1_epi16(5243);
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1);
    __m128i sum = zero, zeros = zero;
    std::size_t i = 0;
    // The last load of a step reads 4 bytes beyond its 48, so stop while they are in the row.
    for (; 3 * i + 52 <= 3 * count; i += 16) {
        const uint8_t* p = bgr + 3 * i;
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
#endif

}  // namespace

void GreyRow(const uint8_t* KV_RESTRICT bgr, uint8_t* KV_RESTRICT grey, std::size_t count) {
    std::size_t i = 0;
#ifdef KV_HAVE_SSE41
    i = GreyRowSsse3<false>(bgr, grey, count, nullptr);
#endif
    for (; i < count; ++i) grey[i] = GreyOf(bgr[3 * i], bgr[3 * i + 1], bgr[3 * i + 2]);
}

void GreyRowAndTotals(const uint8_t* bgr, uint8_t* grey, std::size_t count, NonBlackTotals& totals) {
    std::size_t done = 0;
#ifdef KV_HAVE_SSE41
    done = GreyRowSsse3<true>(bgr, grey, count, &totals);
#endif
    GreyRow(bgr + 3 * done, grey + done, count - done);
    AddNonBlack(grey + done, count - done, 1, totals);
}

void ClearOutsideMask(uint8_t* grey, const uint8_t* maskRow, std::size_t firstBit, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t bit = firstBit + i;
        if (!((maskRow[bit >> 3] >> (bit & 7)) & 1u)) grey[i] = 0;
    }
}

void AddNonBlack(const uint8_t* KV_RESTRICT values, std::size_t count, std::size_t stride, NonBlackTotals& totals) {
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
    const double mean = static_cast<double>(totals.sum) / static_cast<double>(totals.count);
    return static_cast<int32_t>(std::nearbyint(32768.0 / mean));  // default rounding: ties to even
}

// v * factor div 256 computed as the high half of (v * 256) * factor, which the compiler
// turns into one 16-bit multiply per byte.
void ScaleRow(uint8_t* KV_RESTRICT values, std::size_t count, int32_t factor) {
    const auto f = static_cast<uint16_t>(factor);
    for (std::size_t i = 0; i < count; ++i) {
        const auto shifted = static_cast<uint16_t>(values[i] << 8);
        const auto scaled = static_cast<uint16_t>((static_cast<uint32_t>(shifted) * f) >> 16);
        values[i] = static_cast<uint8_t>(scaled > 255 ? 255 : scaled);
    }
}

uint64_t AbsDiffRow(const uint8_t* KV_RESTRICT a, const uint8_t* KV_RESTRICT b, uint8_t* KV_RESTRICT diff,
                    std::size_t count) {
    uint64_t total = 0;
    for (std::size_t start = 0; start < count; start += Block) {
        const std::size_t end = std::min(count, start + Block);
        uint16_t sum = 0;
        for (std::size_t i = start; i < end; ++i) {
            const uint8_t d = a[i] > b[i] ? static_cast<uint8_t>(a[i] - b[i]) : static_cast<uint8_t>(b[i] - a[i]);
            diff[i] = d;
            sum = static_cast<uint16_t>(sum + d);
        }
        total += sum;
    }
    return total;
}

void ExpandGreyRow(const uint8_t* KV_RESTRICT grey, uint8_t* KV_RESTRICT bgr, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) bgr[3 * i] = bgr[3 * i + 1] = bgr[3 * i + 2] = grey[i];
}

}  // namespace kv
