#include "ui/PictureScaling.h"

#include <algorithm>

namespace kv::ui {

Rect FitRect(Size picture, Size box) {
    if (picture.width <= 0 || picture.height <= 0 || box.width <= 0 || box.height <= 0) return {0, 0, 0, 0};
    int64_t width = box.width;
    int64_t height = static_cast<int64_t>(picture.height) * box.width / picture.width;
    if (height > box.height) {
        height = box.height;
        width = static_cast<int64_t>(picture.width) * box.height / picture.height;
    }
    width = std::max<int64_t>(width, 1);
    height = std::max<int64_t>(height, 1);
    return {static_cast<int32_t>((box.width - width) / 2), static_cast<int32_t>((box.height - height) / 2),
            static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

namespace {

// The source span [first, end) that target index i of n covers in a source of size m.
struct Span {
    int32_t first, end;
};
Span SpanOf(int32_t i, int32_t n, int32_t m) {
    const auto first = static_cast<int32_t>(static_cast<int64_t>(i) * m / n);
    const auto end = static_cast<int32_t>(static_cast<int64_t>(i + 1) * m / n);
    return {first, std::max(end, first + 1)};
}

// Sums the source rows that target row `rows` covers, column by column. 16-bit sums suffice
// for up to 257 rows, and let the compiler add sixteen bytes at a time.
void SumRows(const Picture& picture, Span rows, std::vector<uint16_t>& shortSums, std::vector<uint32_t>& sums) {
    const std::size_t n = sums.size();
    if (rows.end - rows.first <= 257) {
        std::fill(shortSums.begin(), shortSums.end(), uint16_t{0});
        uint16_t* s = shortSums.data();
        for (int32_t y = rows.first; y < rows.end; ++y) {
            const uint8_t* src = picture.Row(y);
            for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<uint16_t>(s[i] + src[i]);
        }
        std::copy(shortSums.begin(), shortSums.end(), sums.begin());
        return;
    }
    std::fill(sums.begin(), sums.end(), 0u);
    for (int32_t y = rows.first; y < rows.end; ++y) {
        const uint8_t* src = picture.Row(y);
        for (std::size_t i = 0; i < n; ++i) sums[i] += src[i];
    }
}

// Each target pixel adds up its columns of the row sums and divides by the number of source
// pixels it covers, as a multiply by a rounded 2^-24 fixed-point reciprocal.
template <int Channels>
void AverageColumns(const std::vector<uint32_t>& sums, const std::vector<Span>& columns, uint64_t rowCount,
                    uint32_t* target) {
    for (std::size_t tx = 0; tx < columns.size(); ++tx) {
        const Span cols = columns[tx];
        uint64_t sum[Channels] = {};
        const uint32_t* column = sums.data() + static_cast<std::size_t>(cols.first) * Channels;
        for (int32_t x = cols.first; x < cols.end; ++x, column += Channels)
            for (int c = 0; c < Channels; ++c) sum[c] += column[c];
        const uint64_t count = rowCount * static_cast<uint64_t>(cols.end - cols.first);
        const uint64_t reciprocal = ((uint64_t{1} << 24) + count / 2) / count;
        uint32_t value[Channels];
        for (int c = 0; c < Channels; ++c)
            value[c] = static_cast<uint32_t>(std::min<uint64_t>(255, (sum[c] * reciprocal + (1u << 23)) >> 24));
        target[tx] = Channels == 3 ? value[0] | (value[1] << 8) | (value[2] << 16)
                                   : value[0] | (value[0] << 8) | (value[0] << 16);
    }
}

}  // namespace

void ScaleToBgra(const Picture& picture, int32_t width, int32_t height, std::vector<uint32_t>& out) {
    out.assign(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)), 0);
    if (picture.Empty() || width <= 0 || height <= 0) return;
    const bool colour = picture.Format() == PixelFormat::Rgb24;
    std::vector<Span> columns(static_cast<std::size_t>(width));
    for (int32_t x = 0; x < width; ++x) columns[static_cast<std::size_t>(x)] = SpanOf(x, width, picture.Width());
    std::vector<uint32_t> sums(picture.RowBytes());
    std::vector<uint16_t> shortSums(sums.size());
    for (int32_t ty = 0; ty < height; ++ty) {
        const Span rows = SpanOf(ty, height, picture.Height());
        SumRows(picture, rows, shortSums, sums);
        const auto rowCount = static_cast<uint64_t>(rows.end - rows.first);
        uint32_t* target = out.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(width);
        if (colour)
            AverageColumns<3>(sums, columns, rowCount, target);
        else
            AverageColumns<1>(sums, columns, rowCount, target);
    }
}

}  // namespace kv::ui
