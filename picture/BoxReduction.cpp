/*
 * Shrinks pictures to fit a box. FitInBox picks the target size with the aspect ratio kept, and
 * ReduceToFit returns the picture unchanged when that size is its own. Otherwise it averages
 * blocks: for each target row it sums, byte by byte, the source rows that row covers. Then, for
 * each target column, it adds those sums over the covered source columns per channel and divides
 * with rounding.
 */
#include "picture/BoxReduction.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kv {

namespace {

// The source span [first, end) that target index i of n covers in a source of m.
struct Span {
    int32_t first, end;
};

Span SpanOf(int32_t i, int32_t n, int32_t m) {
    const auto first = static_cast<int32_t>(static_cast<int64_t>(i) * m / n);
    const auto end = static_cast<int32_t>(static_cast<int64_t>(i + 1) * m / n);
    // Source 8 onto target 3 gives [0,2), [2,5), [5,8); the max keeps a span from being empty.
    return {first, std::max(end, first + 1)};
}

}  // namespace

PixelSize FitInBox(PixelSize source, PixelSize box) {
    if (source.width <= 0 || source.height <= 0 || box.width <= 0 || box.height <= 0) return {};
    if (source.width <= box.width && source.height <= box.height) return source;
    const double scale =
        std::min(static_cast<double>(box.width) / source.width, static_cast<double>(box.height) / source.height);
    const auto side = [scale](int32_t length, int32_t limit) {
        // Source 4000 by 3000 in a 160 by 160 box: scale is min(0.04, 0.0533) = 0.04, giving 160
        // by 120; the clamp keeps each side between 1 and the box side despite rounding.
        return std::clamp(static_cast<int32_t>(std::lround(length * scale)), 1, limit);
    };
    return {side(source.width, box.width), side(source.height, box.height)};
}

Picture ReduceToFit(const Picture& picture, PixelSize box) {
    const PixelSize size = FitInBox({picture.Width(), picture.Height()}, box);
    if (size == PixelSize{picture.Width(), picture.Height()}) return picture;
    Picture reduced(size.width, size.height, picture.Format());
    const int channels = BytesPerPixel(picture.Format());
    // One running sum per byte of a source row, so channels stay apart; a sum holds at most 255
    // times the rows in one span.
    std::vector<uint32_t> sums(picture.RowBytes());
    for (int32_t ty = 0; ty < size.height; ++ty) {
        const Span rows = SpanOf(ty, size.height, picture.Height());
        std::fill(sums.begin(), sums.end(), 0u);
        for (int32_t y = rows.first; y < rows.end; ++y) {
            const uint8_t* source = picture.Row(y);
            for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += source[i];
        }
        uint8_t* target = reduced.Row(ty);
        for (int32_t tx = 0; tx < size.width; ++tx) {
            const Span columns = SpanOf(tx, size.width, picture.Width());
            const uint32_t count = static_cast<uint32_t>((rows.end - rows.first) * (columns.end - columns.first));
            for (int c = 0; c < channels; ++c) {
                uint64_t total = 0;
                for (int32_t x = columns.first; x < columns.end; ++x)
                    total += sums[static_cast<std::size_t>(x * channels + c)];
                // Adding half the count rounds to the nearest value: total 10 over count 4 gives
                // 12 / 4 = 3.
                target[tx * channels + c] = static_cast<uint8_t>((total + count / 2) / count);
            }
        }
    }
    return reduced;
}

}  // namespace kv
