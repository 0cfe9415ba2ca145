#include "motion/PixelKernels.h"

#include "motion/Grey.h"

#include <algorithm>
#include <cmath>

#if defined(__GNUC__) || defined(__clang__)
#define KV_RESTRICT __restrict__
#elif defined(_MSC_VER)
#define KV_RESTRICT __restrict
#else
#define KV_RESTRICT
#endif

namespace kv {

void GreyRow(const uint8_t* KV_RESTRICT bgr, uint8_t* KV_RESTRICT grey, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) grey[i] = GreyOf(bgr[3 * i], bgr[3 * i + 1], bgr[3 * i + 2]);
}

void ClearOutsideMask(uint8_t* grey, const uint8_t* maskRow, std::size_t firstBit, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t bit = firstBit + i;
        if (!((maskRow[bit >> 3] >> (bit & 7)) & 1u)) grey[i] = 0;
    }
}

void AddNonBlack(const uint8_t* values, std::size_t count, std::size_t stride, NonBlackTotals& totals) {
    // 32-bit partial sums are exact for chunks of up to 2^24 values.
    constexpr std::size_t Chunk = std::size_t{1} << 24;
    for (std::size_t start = 0; start < count; start += Chunk) {
        const std::size_t end = std::min(count, start + Chunk);
        uint32_t sum = 0, nonZero = 0;
        for (std::size_t i = start; i < end; ++i) {
            const uint32_t v = values[i * stride];
            sum += v;
            nonZero += v != 0;
        }
        totals.sum += sum;
        totals.count += nonZero;
    }
}

int32_t BrightnessFactor(const NonBlackTotals& totals) {
    const double mean = static_cast<double>(totals.sum) / static_cast<double>(totals.count);
    return static_cast<int32_t>(std::nearbyint(32768.0 / mean));  // default rounding: ties to even
}

ScaleTable MakeScaleTable(int32_t factor) {
    ScaleTable table{};
    for (uint32_t v = 0; v < 256; ++v)
        table[v] = static_cast<uint8_t>(std::min<uint32_t>(255, (v * static_cast<uint32_t>(factor)) >> 8));
    return table;
}

void MapRow(uint8_t* values, std::size_t count, const ScaleTable& table) {
    for (std::size_t i = 0; i < count; ++i) values[i] = table[values[i]];
}

uint64_t AbsDiffRow(const uint8_t* KV_RESTRICT a, const uint8_t* KV_RESTRICT b, uint8_t* KV_RESTRICT diff,
                    std::size_t count) {
    constexpr std::size_t Chunk = std::size_t{1} << 24;
    uint64_t total = 0;
    for (std::size_t start = 0; start < count; start += Chunk) {
        const std::size_t end = std::min(count, start + Chunk);
        uint32_t sum = 0;
        for (std::size_t i = start; i < end; ++i) {
            const uint8_t d = a[i] > b[i] ? static_cast<uint8_t>(a[i] - b[i]) : static_cast<uint8_t>(b[i] - a[i]);
            diff[i] = d;
            sum += d;
        }
        total += sum;
    }
    return total;
}

void ExpandGreyRow(const uint8_t* KV_RESTRICT grey, uint8_t* KV_RESTRICT bgr, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) bgr[3 * i] = bgr[3 * i + 1] = bgr[3 * i + 2] = grey[i];
}

}  // namespace kv
