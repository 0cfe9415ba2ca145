#include "motion/PixelKernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kv {
namespace {

// Every colour, in rows of odd lengths so that the vector code and its tail both run.
TEST(PixelKernels, GreyRowMatchesTheWeightedDivisionForEveryColour) {
    constexpr std::size_t RowLength = 4099;
    std::vector<uint8_t> bgr(RowLength * 3), grey(RowLength);
    uint32_t colour = 0;
    while (colour < (1u << 24)) {
        const std::size_t n = std::min<std::size_t>(RowLength, (1u << 24) - colour);
        for (std::size_t i = 0; i < n; ++i, ++colour) {
            bgr[3 * i] = static_cast<uint8_t>(colour);
            bgr[3 * i + 1] = static_cast<uint8_t>(colour >> 8);
            bgr[3 * i + 2] = static_cast<uint8_t>(colour >> 16);
        }
        GreyRow(bgr.data(), grey.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const uint32_t expected = (21u * bgr[3 * i + 2] + 71u * bgr[3 * i + 1] + 8u * bgr[3 * i]) / 100;
            ASSERT_EQ(grey[i], expected) << "pixel " << i;
        }
    }
}

TEST(PixelKernels, ScaleRowClampsEveryValueForEveryFactor) {
    std::vector<uint8_t> all(256);
    for (int32_t factor = 128; factor <= 32768; ++factor) {
        for (int v = 0; v < 256; ++v) all[v] = static_cast<uint8_t>(v);
        ScaleRow(all.data(), all.size(), factor);
        for (uint32_t v = 0; v < 256; ++v)
            ASSERT_EQ(all[v], std::min<uint32_t>(255, v * static_cast<uint32_t>(factor) / 256)) << v << " " << factor;
    }
}

TEST(PixelKernels, SumsOverLongRowsAreExact) {
    std::mt19937 rng(7);
    for (std::size_t n : {0u, 1u, 255u, 256u, 257u, 100000u}) {
        std::vector<uint8_t> a(n), b(n), d(n);
        for (auto& v : a) v = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng());
        for (auto& v : b) v = static_cast<uint8_t>(rng());
        uint64_t diffSum = 0, sum = 0, count = 0;
        for (std::size_t i = 0; i < n; ++i) {
            diffSum += static_cast<uint64_t>(std::abs(a[i] - b[i]));
            sum += a[i];
            count += a[i] != 0;
        }
        EXPECT_EQ(AbsDiffRow(a.data(), b.data(), d.data(), n), diffSum);
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(d[i], std::abs(a[i] - b[i]));
        NonBlackTotals totals;
        AddNonBlack(a.data(), n, 1, totals);
        EXPECT_EQ(totals.sum, sum);
        EXPECT_EQ(totals.count, count);
    }
    // 255 everywhere: the largest block sums.
    std::vector<uint8_t> white(1000, 255), black(1000, 0), d(1000);
    EXPECT_EQ(AbsDiffRow(white.data(), black.data(), d.data(), 1000), 255000u);
}

}  // namespace
}  // namespace kv
