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

}  // namespace

void ScaleToBgra(const Picture& picture, int32_t width, int32_t height, std::vector<uint32_t>& out) {
    out.assign(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)), 0);
    if (picture.Empty() || width <= 0 || height <= 0) return;
    const int channels = picture.Format() == PixelFormat::Rgb24 ? 3 : 1;
    const int32_t sw = picture.Width();

    std::vector<Span> columns(static_cast<std::size_t>(width));
    for (int32_t x = 0; x < width; ++x) columns[static_cast<std::size_t>(x)] = SpanOf(x, width, sw);
    std::vector<uint32_t> rowSums(static_cast<std::size_t>(sw) * channels);

    for (int32_t ty = 0; ty < height; ++ty) {
        const Span rows = SpanOf(ty, height, picture.Height());
        std::fill(rowSums.begin(), rowSums.end(), 0u);
        for (int32_t y = rows.first; y < rows.end; ++y) {
            const uint8_t* src = picture.Row(y);
            for (std::size_t i = 0; i < rowSums.size(); ++i) rowSums[i] += src[i];
        }
        uint32_t* target = out.data() + static_cast<std::size_t>(ty) * width;
        for (int32_t tx = 0; tx < width; ++tx) {
            const Span cols = columns[static_cast<std::size_t>(tx)];
            uint32_t sum[3] = {0, 0, 0};
            for (int32_t x = cols.first; x < cols.end; ++x)
                for (int c = 0; c < channels; ++c) sum[c] += rowSums[static_cast<std::size_t>(x) * channels + c];
            const float scale = 1.0f / static_cast<float>((cols.end - cols.first) * (rows.end - rows.first));
            const auto b = static_cast<uint32_t>(static_cast<float>(sum[0]) * scale + 0.5f);
            const uint32_t g = channels == 3 ? static_cast<uint32_t>(static_cast<float>(sum[1]) * scale + 0.5f) : b;
            const uint32_t r = channels == 3 ? static_cast<uint32_t>(static_cast<float>(sum[2]) * scale + 0.5f) : b;
            target[tx] = b | (g << 8) | (r << 16);
        }
    }
}

}  // namespace kv::ui
