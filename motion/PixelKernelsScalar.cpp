// The reference kernels: plain loops, exactly as the operations are defined. The vector sets
// are tested against these and finish their rows' tails with them.
#include "motion/PixelKernelSet.h"

#include <initializer_list>

#include "picture/Grey.h"

#include <algorithm>

namespace kv {
namespace {

// Sums of up to 256 bytes fit 16 bits, which lets the compiler keep eight sums per vector.
constexpr std::size_t Block = 256;

// Pixel i is read from bytes 3i, 3i+1 and 3i+2 in the order given to GreyOf; bgr must hold 3 *
// count bytes and grey count bytes.
void GreyRowScalar(const uint8_t* bgr, uint8_t* grey, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) grey[i] = GreyOf(bgr[3 * i], bgr[3 * i + 1], bgr[3 * i + 2]);
}

// The grey row is written first so the totals are taken from the finished values.
void GreyRowAndTotalsScalar(const uint8_t* bgr, uint8_t* grey, std::size_t count, NonBlackTotals& totals) {
    GreyRowScalar(bgr, grey, count);
    AddNonBlack(grey, count, 1, totals);
}

// v * factor div 256 computed as the high half of (v * 256) * factor.
void ScaleRowScalar(uint8_t* values, std::size_t count, int32_t factor) {
    // Only the low 16 bits of factor are used. For v 100 and factor 128: 25600 * 128 >> 16 = 50;
    // for v 200 and factor 384 the result 300 is clamped to 255.
    const auto f = static_cast<uint16_t>(factor);
    for (std::size_t i = 0; i < count; ++i) {
        // v is at most 255, so v shifted by 8 still fits 16 bits.
        const auto shifted = static_cast<uint16_t>(values[i] << 8);
        const auto scaled = static_cast<uint16_t>((static_cast<uint32_t>(shifted) * f) >> 16);
        values[i] = static_cast<uint8_t>(scaled > 255 ? 255 : scaled);
    }
}

// Comparing first keeps the unsigned subtraction from wrapping.
uint8_t AbsDiff(uint8_t a, uint8_t b) { return a > b ? static_cast<uint8_t>(a - b) : static_cast<uint8_t>(b - a); }

uint64_t AbsDiffRowScalar(const uint8_t* a, const uint8_t* b, uint8_t* diff, std::size_t count) {
    uint64_t total = 0;
    // A 600-byte row is summed as blocks 0 to 255, 256 to 511 and 512 to 599, each block sum then
    // added to the 64-bit total.
    for (std::size_t start = 0; start < count; start += Block) {
        const std::size_t end = std::min(count, start + Block);
        uint16_t sum = 0;
        for (std::size_t i = start; i < end; ++i) {
            const uint8_t d = AbsDiff(a[i], b[i]);
            diff[i] = d;
            sum = static_cast<uint16_t>(sum + d);
        }
        total += sum;
    }
    return total;
}

void ScaleAndCompareRowScalar(const ScaleAndCompareRows& rows, std::size_t count, int32_t factor, uint8_t noiseFloor,
                              DifferenceSums& sums) {
    ScaleRowScalar(rows.current, count, factor);
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t value = rows.current[i];
        const uint8_t previous = AbsDiff(value, rows.previous[i]), background = AbsDiff(value, rows.background[i]);
        rows.previous[i] = previous;
        sums.previous += previous;
        sums.background += background;
        // A pixel counts as changed only when both differences are strictly above the floor; the
        // bool adds 0 or 1.
        sums.changed += previous > noiseFloor && background > noiseFloor;
    }
}

bool PixelDiffers(const uint8_t* pixel, const uint8_t* reference) {
    return pixel[0] != reference[0] || pixel[1] != reference[1] || pixel[2] != reference[2];
}

// Returns count when every pixel matches the reference, and 0 for an empty row.
std::size_t FirstDifferingPixelScalar(const uint8_t* bgr, std::size_t count, const uint8_t* reference) {
    std::size_t i = 0;
    while (i < count && !PixelDiffers(bgr + 3 * i, reference)) ++i;
    return i;
}

// Returns one past the last differing pixel, or 0 when none differs: for pixels reference, other,
// reference the first is 1 and the end is 2.
std::size_t EndOfDifferingPixelsScalar(const uint8_t* bgr, std::size_t count, const uint8_t* reference) {
    std::size_t end = count;
    while (end > 0 && !PixelDiffers(bgr + 3 * (end - 1), reference)) --end;
    return end;
}

// Both operations are done in int, so 250 + 12 gives 255 and 5 - 12 gives 0 instead of wrapping.
uint8_t AddClamped(uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::min(255, a + b)); }
uint8_t SubtractClamped(uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::max(0, a - b)); }

void OutsideRangeRowScalar(const uint8_t* value, const uint8_t* low, const uint8_t* high, uint8_t margin, uint8_t* changed,
                     std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t v = value[i];
        // Both tests are strict, so a value equal to the widened bound is inside; with high 250
        // and margin 10 the bound is 255, and no value lies above it.
        const bool outside = v > AddClamped(high[i], margin) || v < SubtractClamped(low[i], margin);
        changed[i] = outside ? 255 : 0;
    }
}

// Narrowing moves each bound one level towards v, never past it; then a value beyond a bound
// within margin becomes the bound, and one further away moves it by step but not past v. With low
// 100, margin 10 and step 12: v 95 makes low 95, v 60 makes it max(60, 88) = 88.
void LearnRangeRowScalar(const RangeRows& rows, const RangeLearning& learning, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t v = rows.value[i];
        uint8_t low = rows.low[i], high = rows.high[i];
        if (learning.narrow) {
            if (low < v) ++low;
            if (high > v) --high;
        }
        // Any non-zero kept byte selects the slow step.
        const uint8_t step = rows.kept[i] ? learning.slowStep : learning.step;
        if (v < low) low = low - v <= learning.margin ? v : std::max(v, SubtractClamped(low, step));
        if (v > high) high = v - high <= learning.margin ? v : std::min(v, AddClamped(high, step));
        rows.low[i] = low;
        rows.high[i] = high;
    }
}

template <typename Pick>
void NeighbourhoodRowScalar(const uint8_t* above, const uint8_t* row, const uint8_t* below, uint8_t* out,
                            std::size_t count, Pick pick) {
    for (std::size_t i = 0; i < count; ++i) {
        // Indices beyond the row's ends are clamped to the pixel itself, so a row of one pixel
        // reads only index 0 of each row.
        const std::size_t left = i == 0 ? 0 : i - 1, right = i + 1 == count ? i : i + 1;
        uint8_t value = row[i];
        // The value starts at the centre and folds in all nine neighbourhood values of the three
        // rows.
        for (const uint8_t* r : {above, row, below})
            value = pick(value, pick(r[left], pick(r[i], r[right])));
        out[i] = value;
    }
}

// On a 0/255 mask a pixel stays 255 only when all nine neighbours are 255.
void ErodeRowScalar(const uint8_t* above, const uint8_t* row, const uint8_t* below, uint8_t* out, std::size_t count) {
    NeighbourhoodRowScalar(above, row, below, out, count, [](uint8_t a, uint8_t b) { return std::min(a, b); });
}

// On a 0/255 mask a pixel becomes 255 when any of the nine neighbours is.
void DilateRowScalar(const uint8_t* above, const uint8_t* row, const uint8_t* below, uint8_t* out, std::size_t count) {
    NeighbourhoodRowScalar(above, row, below, out, count, [](uint8_t a, uint8_t b) { return std::max(a, b); });
}

// The entries are initialised by position, so their order must follow the members of
// PixelKernelSet.
const PixelKernelSet Scalar{
    "scalar",         GreyRowScalar,         GreyRowAndTotalsScalar,     ScaleRowScalar, AbsDiffRowScalar,
    ScaleAndCompareRowScalar, FirstDifferingPixelScalar, EndOfDifferingPixelsScalar,
    OutsideRangeRowScalar, LearnRangeRowScalar, ErodeRowScalar, DilateRowScalar,
};

}  // namespace

// The set is a namespace-scope object, so the reference stays valid for the whole run.
const PixelKernelSet& ScalarPixelKernels() { return Scalar; }

}  // namespace kv
