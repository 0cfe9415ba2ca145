#include "ui/PictureScaling.h"

#include <algorithm>

#ifdef __SSE4_1__
#include <smmintrin.h>
#endif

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

using Span = PictureScaler::Span;

// The source span that target index i of n covers in a source of size m.
Span SpanOf(int32_t i, int32_t n, int32_t m) {
    const auto first = static_cast<int32_t>(static_cast<int64_t>(i) * m / n);
    const auto end = static_cast<int32_t>(static_cast<int64_t>(i + 1) * m / n);
    return {first, std::max(end, first + 1)};
}

}  // namespace

// Sums the source rows that one target row covers, column by column. 16-bit sums suffice for
// up to 257 rows, and let the compiler add sixteen bytes at a time. Returns whether it did so.
bool PictureScaler::SumRows(const Picture& picture, Span rows) {
    const std::size_t n = sums_.size();
    if (rows.end - rows.first <= 257) {
        std::fill(shortSums_.begin(), shortSums_.end(), uint16_t{0});
        uint16_t* s = shortSums_.data();
        for (int32_t y = rows.first; y < rows.end; ++y) {
            const uint8_t* src = picture.Row(y);
            for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<uint16_t>(s[i] + src[i]);
        }
        return true;
    }
    std::fill(sums_.begin(), sums_.end(), 0u);
    for (int32_t y = rows.first; y < rows.end; ++y) {
        const uint8_t* src = picture.Row(y);
        for (std::size_t i = 0; i < n; ++i) sums_[i] += src[i];
    }
    return false;
}

// A target pixel divides by the number of source pixels it covers as a multiply by a rounded
// 2^-24 fixed-point reciprocal; there are only as many of those as column widths, so they are
// worked out once per row height rather than once per pixel.
void PictureScaler::UseRowCount(int32_t rowCount) {
    if (rowCount == rowCount_) return;
    rowCount_ = rowCount;
    reciprocals_.resize(static_cast<std::size_t>(widestColumn_) + 1);
    for (int32_t columns = 1; columns <= widestColumn_; ++columns) {
        const uint64_t count = static_cast<uint64_t>(rowCount) * static_cast<uint64_t>(columns);
        reciprocals_[static_cast<std::size_t>(columns)] = ((uint64_t{1} << 24) + count / 2) / count;
    }
}

// The general case (more than 257 rows or 256 columns a pixel): each target pixel adds up its
// columns of the row sums in 64 bits and scales the total by the reciprocal.
template <int Channels, typename Sum>
void PictureScaler::AverageColumns(const Sum* sums, uint32_t* target) const {
    for (std::size_t tx = 0, n = columns_.size(); tx < n; ++tx) {
        const int32_t count = columns_[tx].end - columns_[tx].first;
        const Sum* column = sums + static_cast<std::size_t>(columns_[tx].first) * Channels;
        uint64_t total[Channels] = {};
        for (int32_t x = 0; x < count; ++x)
            for (int c = 0; c < Channels; ++c) total[c] += column[x * Channels + c];
        const uint64_t reciprocal = reciprocals_[static_cast<std::size_t>(count)];
        uint32_t value[Channels];
        for (int c = 0; c < Channels; ++c)
            value[c] = static_cast<uint32_t>(std::min<uint64_t>(255, (total[c] * reciprocal + (1u << 23)) >> 24));
        target[tx] = Channels == 3 ? value[0] | (value[1] << 8) | (value[2] << 16)
                                   : value[0] | (value[0] << 8) | (value[0] << 16);
    }
}

// The usual case: at most 257 rows of 16-bit sums and at most 256 columns per target pixel,
// so no total exceeds 65,792 x 255 and every product with its reciprocal stays below 2^32.
// Colour adds the three channels of a column as one vector (the fourth lane, the next
// pixel's blue or the row's padding, is dropped).
void PictureScaler::AverageShortColour(uint32_t* target) const {
    const uint16_t* sums = shortSums_.data();
    for (std::size_t tx = 0, n = columns_.size(); tx < n; ++tx) {
        const int32_t count = columns_[tx].end - columns_[tx].first;
        const uint16_t* column = sums + static_cast<std::size_t>(columns_[tx].first) * 3;
        const auto reciprocal = static_cast<uint32_t>(reciprocals_[static_cast<std::size_t>(count)]);
#ifdef __SSE4_1__
        __m128i total = _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(column)));
        for (int32_t x = 1; x < count; ++x)
            total = _mm_add_epi32(total, _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(column + 3 * x))));
        const __m128i scaled = _mm_srli_epi32(
            _mm_add_epi32(_mm_mullo_epi32(total, _mm_set1_epi32(static_cast<int>(reciprocal))), _mm_set1_epi32(1 << 23)), 24);
        const __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(scaled, scaled), scaled);
        target[tx] = static_cast<uint32_t>(_mm_cvtsi128_si32(bytes)) & 0x00FFFFFFu;
#else
        uint32_t total[3] = {column[0], column[1], column[2]};
        for (int32_t x = 1; x < count; ++x)
            for (int c = 0; c < 3; ++c) total[c] += column[3 * x + c];
        uint32_t value[3];
        for (int c = 0; c < 3; ++c) value[c] = (total[c] * reciprocal + (1u << 23)) >> 24;
        target[tx] = value[0] | (value[1] << 8) | (value[2] << 16);
#endif
    }
}

void PictureScaler::AverageShortGrey(uint32_t* target) const {
    const uint16_t* sums = shortSums_.data();
    for (std::size_t tx = 0, n = columns_.size(); tx < n; ++tx) {
        const int32_t count = columns_[tx].end - columns_[tx].first;
        const uint16_t* column = sums + columns_[tx].first;
        uint32_t total = column[0];
        for (int32_t x = 1; x < count; ++x) total += column[x];
        const auto reciprocal = static_cast<uint32_t>(reciprocals_[static_cast<std::size_t>(count)]);
        target[tx] = ((total * reciprocal + (1u << 23)) >> 24) * 0x010101u;
    }
}

void PictureScaler::Scale(const Picture& picture, int32_t width, int32_t height, uint32_t* target,
                          std::size_t targetStride) {
    if (width <= 0 || height <= 0) return;
    if (picture.Empty()) {
        for (int32_t ty = 0; ty < height; ++ty)
            std::fill_n(target + static_cast<std::size_t>(ty) * targetStride, width, 0u);
        return;
    }
    columns_.resize(static_cast<std::size_t>(width));
    widestColumn_ = 0;
    for (int32_t x = 0; x < width; ++x) {
        columns_[static_cast<std::size_t>(x)] = SpanOf(x, width, picture.Width());
        widestColumn_ = std::max(widestColumn_, columns_[static_cast<std::size_t>(x)].end - columns_[static_cast<std::size_t>(x)].first);
    }
    rowCount_ = 0;
    sums_.resize(picture.RowBytes());
    shortSums_.resize(sums_.size() + 4);  // the colour path reads one sum past the last pixel
    const bool colour = picture.Format() == PixelFormat::Rgb24;
    Span previous{-1, -1};
    for (int32_t ty = 0; ty < height; ++ty) {
        uint32_t* row = target + static_cast<std::size_t>(ty) * targetStride;
        const Span rows = SpanOf(ty, height, picture.Height());
        if (rows.first == previous.first && rows.end == previous.end) {  // enlarging: the row above again
            std::copy_n(row - targetStride, width, row);
            continue;
        }
        previous = rows;
        const bool shortSums = SumRows(picture, rows);
        UseRowCount(rows.end - rows.first);
        if (shortSums && widestColumn_ <= 256) {
            if (colour)
                AverageShortColour(row);
            else
                AverageShortGrey(row);
        } else if (colour && shortSums)
            AverageColumns<3>(shortSums_.data(), row);
        else if (colour)
            AverageColumns<3>(sums_.data(), row);
        else if (shortSums)
            AverageColumns<1>(shortSums_.data(), row);
        else
            AverageColumns<1>(sums_.data(), row);
    }
}

void ScaleToBgra(const Picture& picture, int32_t width, int32_t height, std::vector<uint32_t>& out) {
    out.assign(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)), 0);
    PictureScaler().Scale(picture, width, height, out.data(), static_cast<std::size_t>(std::max(width, 0)));
}

}  // namespace kv::ui
