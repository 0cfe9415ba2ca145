/*
 * Checks each built pixel kernel set against the scalar set, and the scalar set against formulas
 * written out in the tests. The kernels covered are grey conversion, row scaling, the fused
 * scale-and-compare pass, range learning, erosion and dilation, and the search for pixels that
 * differ from a colour. A parameterised fixture receives each set as a pointer and skips it when
 * it is absent from this build or the processor cannot run it. The sets are then compared byte for
 * byte over row lengths that reach every tail. Free-function tests check exact sums over long
 * rows, CountChanged, and that the active set is the fastest runnable one.
 */
#include "motion/PixelKernels.h"
#include "motion/PixelKernelSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace kv {
namespace {

// Row lengths that end every vector kernel in each possible tail, after zero, one and
// several whole steps (up to 32 pixels a step, the grey kernels looking a few pixels ahead).
std::vector<std::size_t> RowLengths() {
    std::vector<std::size_t> lengths;
    // Every length from 0 to 200 gives each tail after zero to six whole 32-pixel steps; the
    // longer lengths add rows around 256 and wide picture rows.
    for (std::size_t n = 0; n <= 200; ++n) lengths.push_back(n);
    for (std::size_t n : {255u, 256u, 257u, 1919u, 1920u, 4099u}) lengths.push_back(n);
    return lengths;
}

// With zeroOneIn of k, each byte is forced to zero with a chance of about one in k, so the
// kernels' branches for zero bytes are exercised; 0 turns the forcing off.
std::vector<uint8_t> RandomBytes(std::size_t n, std::mt19937& rng, int zeroOneIn = 0) {
    std::vector<uint8_t> bytes(n);
    // The && short-circuits when zeroOneIn is 0, so there is no modulo by zero and only one random
    // number is drawn per byte.
    for (auto& v : bytes) v = static_cast<uint8_t>(zeroOneIn && rng() % zeroOneIn == 0 ? 0 : rng());
    return bytes;
}

// The parameter is a pointer because a set not compiled for this target comes in as null.
class PixelKernelSets : public ::testing::TestWithParam<const PixelKernelSet*> {
protected:
    void SetUp() override {
        if (!GetParam()) GTEST_SKIP() << "not built for this target";
        if (!CanRun(*GetParam())) GTEST_SKIP() << GetParam()->name << " not supported by this processor";
    }
    const PixelKernelSet& Set() const { return *GetParam(); }
    // The scalar set serves as the reference, and the tests below pin it to its definitions where
    // they can.
    const PixelKernelSet& Reference() const { return ScalarPixelKernels(); }
};

// Every colour, in rows of odd lengths so that the vector code and its tail both run.
TEST_P(PixelKernelSets, GreyRowMatchesTheWeightedDivisionForEveryColour) {
    // 4099 is 128 whole 32-pixel steps plus 3, so every batch ends in a tail.
    constexpr std::size_t RowLength = 4099;
    std::vector<uint8_t> bgr(RowLength * 3), grey(RowLength);
    uint32_t colour = 0;
    // All 2^24 colours run through in batches of 4099; the last batch holds the 9 colours left
    // after 4093 full batches.
    while (colour < (1u << 24)) {
        const std::size_t n = std::min<std::size_t>(RowLength, (1u << 24) - colour);
        for (std::size_t i = 0; i < n; ++i, ++colour) {
            // Byte 0 of a pixel is blue, byte 1 green and byte 2 red, as the weights checked below
            // require.
            bgr[3 * i] = static_cast<uint8_t>(colour);
            bgr[3 * i + 1] = static_cast<uint8_t>(colour >> 8);
            bgr[3 * i + 2] = static_cast<uint8_t>(colour >> 16);
        }
        Set().greyRow(bgr.data(), grey.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            // Weights 21, 71 and 8 hundredths on red, green and blue, with the division rounding
            // down; white gives 100 * 255 / 100 = 255, so the result never exceeds a byte.
            const uint32_t expected = (21u * bgr[3 * i + 2] + 71u * bgr[3 * i + 1] + 8u * bgr[3 * i]) / 100;
            ASSERT_EQ(grey[i], expected) << "pixel " << i;
        }
    }
}

// The scalar scaling against its definition, and every set against the scalar one, for
// every factor and every value, in a row with a tail after the whole steps.
TEST_P(PixelKernelSets, ScalingMatchesTheReferenceForEveryFactorAndValue) {
    // 287 pixels are 8 whole 32-pixel steps and a 31-pixel tail.
    constexpr std::size_t Length = 256 + 31;
    std::vector<uint8_t> values(Length), expected(Length), current(Length), previous(Length);
    const std::vector<uint8_t> background(Length, 255);
    // The factor is a multiple of 1/256: 256 leaves values unchanged and 32768 multiplies by 128.
    // For example, 10 at factor 384 becomes 10 * 384 / 256 = 15, and any product above 255
    // saturates.
    for (int32_t factor = 0; factor <= 32768; ++factor) {
        // 7 is odd, so i * 7 + 3 taken as a byte meets all 256 values within the first 256 pixels.
        for (std::size_t i = 0; i < Length; ++i) values[i] = static_cast<uint8_t>(i * 7 + 3);
        expected = values;
        Reference().scaleRow(expected.data(), Length, factor);
        for (std::size_t i = 0; i < Length; ++i)
            ASSERT_EQ(expected[i], std::min<uint32_t>(255, values[i] * static_cast<uint32_t>(factor) / 256)) << factor;

        current = values;
        Set().scaleRow(current.data(), Length, factor);
        ASSERT_EQ(current, expected) << "factor " << factor;

        // The fused pass scales alike; against black and white the differences show the bytes.
        current = values;
        // With a black previous picture and a white background, the differences from the scaled
        // row are the scaled bytes themselves and 255 minus them, so the expected sums follow from
        // the scaled row alone.
        previous.assign(Length, 0);
        DifferenceSums sums;
        // Tying the floor to the factor runs every floor from 0 to 255 across the loop.
        const auto floor = static_cast<uint8_t>(factor % 256);
        Set().scaleAndCompareRow({current.data(), previous.data(), background.data()}, Length, factor, floor, sums);
        ASSERT_EQ(current, expected) << "factor " << factor;
        // The fused pass overwrites the previous row with the differences, which here equal the
        // scaled values.
        ASSERT_EQ(previous, expected) << "factor " << factor;
        const uint64_t total = std::accumulate(expected.begin(), expected.end(), uint64_t{0});
        ASSERT_EQ(sums.previous, total) << "factor " << factor;
        ASSERT_EQ(sums.background, 255 * Length - total) << "factor " << factor;
        // A pixel counts as changed only when both differences exceed the floor: v against black
        // and 255 - v against white.
        const auto changed = std::count_if(expected.begin(), expected.end(),
                                           [&](uint8_t v) { return v > floor && 255 - v > floor; });
        ASSERT_EQ(sums.changed, static_cast<uint64_t>(changed)) << "factor " << factor;
    }
}

TEST_P(PixelKernelSets, RowKernelsMatchTheReferenceForEveryTailLength) {
    // A fixed seed makes each failure repeatable.
    std::mt19937 rng(11);
    for (const std::size_t n : RowLengths()) {
        SCOPED_TRACE("length " + std::to_string(n));
        // Zero bytes appear about one in five, so black and near-black pixels occur for the
        // non-black totals.
        const std::vector<uint8_t> bgr = RandomBytes(3 * n, rng, 5);
        const std::vector<uint8_t> a = RandomBytes(n, rng, 3), b = RandomBytes(n, rng);
        std::vector<uint8_t> grey(n), expectedGrey(n);
        // The totals start at 5 and 7 rather than zero, which shows that the kernels add to
        // running totals instead of overwriting them.
        NonBlackTotals totals{5, 7}, expectedTotals{5, 7};
        Set().greyRowAndTotals(bgr.data(), grey.data(), n, totals);
        Reference().greyRowAndTotals(bgr.data(), expectedGrey.data(), n, expectedTotals);
        EXPECT_EQ(grey, expectedGrey);
        EXPECT_EQ(totals.sum, expectedTotals.sum);
        EXPECT_EQ(totals.count, expectedTotals.count);
        // The plain grey kernel must produce the same bytes as the one that also gathers totals.
        Set().greyRow(bgr.data(), grey.data(), n);
        EXPECT_EQ(grey, expectedGrey);

        std::vector<uint8_t> diff(n), expectedDiff(n);
        // The returned sums of differences are compared as well as the difference bytes.
        EXPECT_EQ(Set().absDiffRow(a.data(), b.data(), diff.data(), n),
                  Reference().absDiffRow(a.data(), b.data(), expectedDiff.data(), n));
        EXPECT_EQ(diff, expectedDiff);

        // The fused pass for every noise floor, with the previous picture near the scaled
        // values so that the differences spread around the floors.
        const int32_t factor = static_cast<int32_t>(rng() % 32769);
        std::vector<uint8_t> scaled = a;
        Reference().scaleRow(scaled.data(), n, factor);
        std::vector<uint8_t> near(n);
        // Each value is within 20 of the scaled one, wrapping at the byte's ends through the cast;
        // for example, 250 + 15 becomes 9.
        for (std::size_t i = 0; i < n; ++i) near[i] = static_cast<uint8_t>(scaled[i] + static_cast<int>(rng() % 41) - 20);
        const std::vector<uint8_t> background = RandomBytes(n, rng);
        // The floors run 0 to 23 one by one and then 24, 53, 82 and so on in steps of 29, up to
        // 227.
        for (int32_t floor = 0; floor <= 255; floor += floor < 24 ? 1 : 29) {
            SCOPED_TRACE("floor " + std::to_string(floor));
            // Odd floors compare against random bytes, even floors against the nearby row.
            const auto& previous = floor % 2 ? b : near;
            std::vector<uint8_t> current = a, expectedCurrent = a, previousDiff = previous;
            std::vector<uint8_t> expectedPreviousDiff = previous;
            // The sums start at 1, 2 and 3 to show accumulation; these start values are subtracted
            // again in the checks against the separate steps.
            DifferenceSums sums{1, 2, 3}, expectedSums{1, 2, 3};
            const auto noiseFloor = static_cast<uint8_t>(floor);
            Set().scaleAndCompareRow({current.data(), previousDiff.data(), background.data()}, n, factor, noiseFloor,
                                     sums);
            Reference().scaleAndCompareRow({expectedCurrent.data(), expectedPreviousDiff.data(), background.data()}, n,
                                           factor, noiseFloor, expectedSums);
            ASSERT_EQ(current, expectedCurrent);
            ASSERT_EQ(previousDiff, expectedPreviousDiff);
            ASSERT_EQ(sums.previous, expectedSums.previous);
            ASSERT_EQ(sums.background, expectedSums.background);
            ASSERT_EQ(sums.changed, expectedSums.changed);
            // The reference against the separate steps it stands for.
            std::vector<uint8_t> stepPreviousDiff(n), stepBackgroundDiff(n);
            // The fused previous sum must equal AbsDiffRow of the scaled row against the previous
            // picture.
            ASSERT_EQ(expectedSums.previous - 1,
                      AbsDiffRow(expectedCurrent.data(), previous.data(), stepPreviousDiff.data(), n));
            ASSERT_EQ(expectedSums.background - 2,
                      AbsDiffRow(expectedCurrent.data(), background.data(), stepBackgroundDiff.data(), n));
            ASSERT_EQ(expectedPreviousDiff, stepPreviousDiff);
            // The changed count must equal CountChanged over the two separate difference rows at
            // the same floor.
            ASSERT_EQ(expectedSums.changed - 3,
                      CountChanged(stepPreviousDiff.data(), stepBackgroundDiff.data(), n, noiseFloor));
        }
    }
}

// The range model's and the mask cleaning's kernels, byte for byte, over every tail length:
// values around the ranges' ends so that near and far, inside and outside all occur, for
// several margins and steps, narrowing or not, with kept pixels mixed in.
TEST_P(PixelKernelSets, RangeAndCleaningKernelsMatchTheReferenceForEveryTailLength) {
    // Fixed seed, as above.
    std::mt19937 rng(23);
    for (const std::size_t n : RowLengths()) {
        SCOPED_TRACE("length " + std::to_string(n));
        std::vector<uint8_t> low = RandomBytes(n, rng), high(n), value(n), kept(n);
        for (std::size_t i = 0; i < n; ++i) {
            // High lies up to 59 above low, clamped at 255, so low never exceeds high.
            high[i] = static_cast<uint8_t>(std::min(255, low[i] + static_cast<int>(rng() % 60)));
            // The value lies within 40 of one end of its range, clamped to a byte, so values fall
            // inside, within a margin, and far outside.
            value[i] = static_cast<uint8_t>(std::clamp(static_cast<int>(rng() % 2 ? low[i] : high[i]) +
                                                           static_cast<int>(rng() % 81) - 40, 0, 255));
            // About one pixel in three is marked kept with 255.
            kept[i] = rng() % 3 == 0 ? 255 : 0;
        }
        // The four learnings combine margins of 0, 10, 16 and 255 with the last, narrowing, flag
        // both on and off.
        for (const RangeLearning learning : {RangeLearning{0, 1, 0, false}, RangeLearning{10, 12, 1, true},
                                             RangeLearning{16, 255, 255, false}, RangeLearning{255, 12, 1, true}}) {
            SCOPED_TRACE("margin " + std::to_string(learning.margin));
            // The outputs start at different bytes, 7 and 9, so they agree only if both kernels
            // write every byte.
            std::vector<uint8_t> changed(n, 7), expectedChanged(n, 9);
            Set().outsideRangeRow(value.data(), low.data(), high.data(), learning.margin, changed.data(), n);
            Reference().outsideRangeRow(value.data(), low.data(), high.data(), learning.margin, expectedChanged.data(), n);
            ASSERT_EQ(changed, expectedChanged);
            std::vector<uint8_t> learntLow = low, learntHigh = high, expectedLow = low, expectedHigh = high;
            Set().learnRangeRow({value.data(), kept.data(), learntLow.data(), learntHigh.data()}, learning, n);
            Reference().learnRangeRow({value.data(), kept.data(), expectedLow.data(), expectedHigh.data()}, learning, n);
            ASSERT_EQ(learntLow, expectedLow);
            ASSERT_EQ(learntHigh, expectedHigh);
        }
        // Mask rows of 0 and 255, about two thirds of them 255.
        std::vector<uint8_t> rows[3];
        for (auto& row : rows) {
            row = RandomBytes(n, rng);
            for (auto& v : row) v = v % 3 ? 255 : 0;
        }
        std::vector<uint8_t> out(n), expected(n);
        // Erosion and dilation each take three rows and write one row.
        Set().erodeRow(rows[0].data(), rows[1].data(), rows[2].data(), out.data(), n);
        Reference().erodeRow(rows[0].data(), rows[1].data(), rows[2].data(), expected.data(), n);
        ASSERT_EQ(out, expected);
        Set().dilateRow(rows[0].data(), rows[1].data(), rows[2].data(), out.data(), n);
        Reference().dilateRow(rows[0].data(), rows[1].data(), rows[2].data(), expected.data(), n);
        ASSERT_EQ(out, expected);
    }
}

// The reference range kernels on single pixels: what a range takes in and what lies outside.
TEST(PixelKernels, RangesTakeInNearValuesAtOnceAndFarOnesStepByStep) {
    struct Case {
        const char* what;
        uint8_t value, kept, low, high;
        RangeLearning learning;
        uint8_t changed, newLow, newHigh;
    };
    // Both learnings have a margin of 10; they differ only in the narrowing flag.
    const RangeLearning usual{10, 12, 1, false}, narrowing{10, 12, 1, true};
    // Worked cases: 200 lies far above 120, so high moves by 12 to 132, or by 1 to 121 when the
    // pixel is kept. 20 lies far below 90, so low moves to 78. A low of 120 stepping by 40 toward
    // 105 stops at 105. Narrowing moves 90 and 120 by one each, to 91 and 119.
    const Case cases[] = {
        {"inside", 100, 0, 90, 120, usual, 0, 90, 120},
        {"just above, within the margin", 130, 0, 90, 120, usual, 0, 90, 130},
        {"far above: the end moves by the step", 200, 0, 90, 120, usual, 255, 90, 132},
        {"far above, kept: the slow step", 200, 255, 90, 120, usual, 255, 90, 121},
        {"far below", 20, 0, 90, 120, usual, 255, 78, 120},
        {"a step never passes the value", 105, 0, 120, 125, RangeLearning{2, 40, 1, false}, 255, 105, 125},
        {"narrowing moves both ends towards the value", 100, 0, 90, 120, narrowing, 0, 91, 119},
        {"narrowing stops at the value", 100, 0, 100, 100, narrowing, 0, 100, 100},
        {"saturates at white", 255, 0, 240, 250, usual, 0, 240, 255},
        {"saturates at black", 0, 0, 5, 20, usual, 0, 0, 20},
    };
    for (const Case& c : cases) {
        // changed starts at 1, so an inside pixel must be written as 0.
        uint8_t low = c.low, high = c.high, changed = 1;
        // The outside test uses the range as it stands, before learnRangeRow changes low and high
        // in place.
        ScalarPixelKernels().outsideRangeRow(&c.value, &low, &high, c.learning.margin, &changed, 1);
        EXPECT_EQ(changed, c.changed) << c.what;
        ScalarPixelKernels().learnRangeRow({&c.value, &c.kept, &low, &high}, c.learning, 1);
        EXPECT_EQ(low, c.newLow) << c.what;
        EXPECT_EQ(high, c.newHigh) << c.what;
    }
}

// Rows of the reference colour with up to two pixels that differ in a single byte, at every
// pair of positions: the search from either end stops at the same pixel as the reference.
TEST_P(PixelKernelSets, DifferingPixelSearchMatchesTheReferenceForEveryPosition) {
    const uint8_t reference[3] = {10, 200, 37};
    // Lengths just below, at and just above multiples of 16 and 32, plus longer odd lengths.
    for (const std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 48u, 64u, 65u, 97u, 130u}) {
        std::vector<uint8_t> row(3 * n);
        for (std::size_t i = 0; i < 3 * n; ++i) row[i] = reference[i % 3];
        const auto check = [&](const char* what) {
            ASSERT_EQ(Set().firstDifferingPixel(row.data(), n, reference),
                      Reference().firstDifferingPixel(row.data(), n, reference)) << what << " length " << n;
            ASSERT_EQ(Set().endOfDifferingPixels(row.data(), n, reference),
                      Reference().endOfDifferingPixels(row.data(), n, reference)) << what << " length " << n;
        };
        check("uniform");
        for (std::size_t first = 0; first < n; ++first) {
            // The changed byte cycles through the pixel's three channels as first goes up.
            const std::size_t byte = 3 * first + first % 3;
            // Flipping the lowest bit gives the smallest possible difference; it is undone after
            // the inner loop, so the row is uniform again for the next position.
            row[byte] ^= 1;
            check("one pixel");
            // Each second pixel, at every third position after the first, gets the top bit of its
            // third byte flipped, and it is restored before the next one.
            for (std::size_t second = first + 1; second < n; second += 3) {
                row[3 * second + 2] ^= 0x80;
                check("two pixels");
                row[3 * second + 2] ^= 0x80;
            }
            row[byte] ^= 1;
        }
    }
    // The reference answers themselves, for a uniform frame around content.
    std::vector<uint8_t> framed(3 * 10, 10);
    framed[3 * 3 + 1] = 11;
    framed[3 * 6 + 2] = 12;
    const uint8_t frame[3] = {10, 10, 10};
    EXPECT_EQ(Reference().firstDifferingPixel(framed.data(), 10, frame), 3u);
    // Pixels 3 and 6 differ, so the search from the start stops at 3 and the end is one past the
    // last differing pixel, which is 7.
    EXPECT_EQ(Reference().endOfDifferingPixels(framed.data(), 10, frame), 7u);
}

// The scalar set is passed by address; the other two may be null, and SetUp then skips them.
INSTANTIATE_TEST_SUITE_P(EverySet, PixelKernelSets,
                         ::testing::Values(&ScalarPixelKernels(), Sse41PixelKernels(), Avx2PixelKernels()),
                         [](const ::testing::TestParamInfo<const PixelKernelSet*>& info) {
                             // Tests are named by their position in the value list.
                             return std::string(info.index == 0 ? "Scalar" : info.index == 1 ? "Sse41" : "Avx2");
                         });

TEST(PixelKernels, SumsOverLongRowsAreExact) {
    std::mt19937 rng(7);
    // At up to 255 a pixel, 100000 pixels give sums of up to 25.5 million, so the sums must not
    // wrap at narrow widths.
    for (std::size_t n : {0u, 1u, 255u, 256u, 257u, 100000u}) {
        std::vector<uint8_t> a(n), b(n), d(n);
        for (auto& v : a) v = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng());
        for (auto& v : b) v = static_cast<uint8_t>(rng());
        uint64_t diffSum = 0, sum = 0, count = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // a[i] - b[i] is promoted to int, so std::abs sees a value from -255 to 255.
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
    // Changed means more than the floor against both pictures.
    const std::vector<uint8_t> previousDiff{0, 10, 11, 11, 255, 11, 200};
    const std::vector<uint8_t> backgroundDiff{0, 11, 10, 11, 255, 12, 9};
    // At floor 10 only pixels 3, 4 and 5 exceed it in both rows; at floor 0 every pixel but the
    // first does; and no byte exceeds 255.
    EXPECT_EQ(CountChanged(previousDiff.data(), backgroundDiff.data(), 7, 10), 3u);
    EXPECT_EQ(CountChanged(previousDiff.data(), backgroundDiff.data(), 7, 0), 6u);
    EXPECT_EQ(CountChanged(previousDiff.data(), backgroundDiff.data(), 7, 255), 0u);
    // 255 everywhere: the largest block sums.
    std::vector<uint8_t> white(1000, 255), black(1000, 0), d(1000);
    // 1000 pixels at the largest difference give 255 * 1000.
    EXPECT_EQ(AbsDiffRow(white.data(), black.data(), d.data(), 1000), 255000u);
}

// The program runs the fastest set the processor offers.
TEST(PixelKernels, TheActiveSetIsTheFastestRunnableOne) {
    // Starting from scalar, each set that is present and runnable replaces the choice, so the last
    // runnable one in the list wins.
    const PixelKernelSet* expected = &ScalarPixelKernels();
    for (const PixelKernelSet* set : {Sse41PixelKernels(), Avx2PixelKernels()})
        if (set && CanRun(*set)) expected = set;
    EXPECT_EQ(&ActivePixelKernels(), expected);
    EXPECT_STREQ(ActivePixelKernelsName(), expected->name);
}

}  // namespace
}  // namespace kv
