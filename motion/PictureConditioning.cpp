#include "motion/PictureConditioning.h"

#include "picture/Grey.h"
#include "motion/PixelKernels.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace kv {

namespace {

const char* const NotRgb24Message = "NormalizeBrightness(): input must be 24bitRGB";

using Rectangle = PixelRectangle;

// Where the pixels differing from the reference colour begin and end within [from, to) of a
// row: the first such pixel (to if none) and one past the last (from if none).
struct RowSearch {
    const Picture& picture;
    const int bpp;
    const std::size_t rowBytes;  // kept here, as the searches run for every row of every tick
    uint8_t reference[3];

    explicit RowSearch(const Picture& p)
        : picture(p), bpp(BytesPerPixel(p.Format())), rowBytes(p.RowBytes()), reference{} {
        std::memcpy(reference, p.Row(0), static_cast<std::size_t>(bpp));
    }
    const uint8_t* At(int32_t y, int32_t x) const {
        return picture.Data() + static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x * bpp);
    }
    int32_t First(int32_t y, int32_t from, int32_t to) const {
        const auto count = static_cast<std::size_t>(to - from);
        if (bpp == 3) return from + static_cast<int32_t>(FirstDifferingPixel(At(y, from), count, reference));
        while (from < to && *At(y, from) == reference[0]) ++from;
        return from;
    }
    int32_t End(int32_t y, int32_t from, int32_t to) const {
        const auto count = static_cast<std::size_t>(to - from);
        if (bpp == 3) return from + static_cast<int32_t>(EndOfDifferingPixels(At(y, from), count, reference));
        while (to > from && *At(y, to - 1) == reference[0]) --to;
        return to;
    }
    bool RowDiffers(int32_t y) const { return First(y, 0, picture.Width()) < picture.Width(); }
    bool Differs(int32_t y, int32_t x) const { return std::memcmp(At(y, x), reference, bpp) != 0; }
    // Loads the parts of row y that First(y, 0, left) and End(y, right + 1, width) read.
    void Prefetch(int32_t y, int32_t left, int32_t right) const {
        PrefetchForReading(At(y, 0), static_cast<std::size_t>(left * bpp));
        PrefetchForReading(At(y, right + 1), static_cast<std::size_t>((picture.Width() - right - 1) * bpp));
    }
};

// The edge searches read a little of every row, far apart in memory: loading rows this far
// ahead lets the loads overlap instead of waiting for one row after the other.
constexpr int32_t PrefetchRows = 8;

// The grey pass reads the live picture front to back from memory; GreyRowAndTotals reads ahead
// of its conversion step by step. The parts of the rows it does not convert (uniform rows, the
// margins beside the content) are asked for here, as far ahead.
class StreamPrefetch {
public:
    explicit StreamPrefetch(const Picture& picture) : begin_(picture.Data()), size_(picture.SizeBytes()) {}
    void Ahead(const uint8_t* from, std::size_t count) const {
        const auto offset = static_cast<std::size_t>(from - begin_) + ReadAheadBytes;
        if (offset < size_) PrefetchForReading(begin_ + offset, std::min(count, size_ - offset));
    }

private:
    const uint8_t* begin_;
    std::size_t size_;
};

// The bounding rectangle of the pixels that differ from pixel (0, 0); none for one colour.
// Each row narrows the search for the left and right edges found so far.
std::optional<Rectangle> FindContentRectangle(const Picture& picture) {
    if (picture.Empty()) return std::nullopt;
    const RowSearch search(picture);

    int32_t top = 0;
    while (top < picture.Height() && !search.RowDiffers(top)) ++top;
    if (top == picture.Height()) return std::nullopt;
    int32_t bottom = picture.Height() - 1;
    while (!search.RowDiffers(bottom)) --bottom;

    int32_t left = picture.Width(), right = -1;
    for (int32_t y = top; y <= bottom; ++y) {
        if (y + PrefetchRows <= bottom) search.Prefetch(y + PrefetchRows, left, right);
        left = search.First(y, 0, left);
        right = search.End(y, right + 1, picture.Width()) - 1;
    }
    return Rectangle{left, top, right, bottom};
}

// Calls row(y) for every y in first..last, in the order first, middle, first + 1, middle + 1 and
// so on: two streams through memory keep more loads in flight than one. Stops at the first
// false row(y); false then.
template <typename RowFunction>
bool InTwoStreams(int32_t first, int32_t last, RowFunction row) {
    const int32_t half = (last - first + 2) / 2;  // the rows of the first stream
    for (int32_t k = 0; k < half; ++k) {
        if (!row(first + k)) return false;
        if (first + half + k <= last && !row(first + half + k)) return false;
    }
    return true;
}

// The grey pass over the content rectangle of the last picture, checking on the way that it is
// this picture's too. FindContentRectangle finds exactly `expected` when the rows outside it
// and the pixels left and right of it all have the reference colour, and its first and last
// rows and columns each hold a pixel that has not. Reads the picture front to back once, each
// row's edge checks beside its conversion. False, with grey and totals unfinished, when the
// rectangle does not fit.
bool GreyOfExpectedContent(const Picture& live, const Rectangle& expected, Picture& grey, NonBlackTotals& totals) {
    const int32_t width = live.Width(), height = live.Height();
    if (expected.x1 < 0 || expected.y1 < 0 || expected.x1 > expected.x2 || expected.y1 > expected.y2 ||
        expected.x2 >= width || expected.y2 >= height)
        return false;
    const RowSearch search(live);
    const StreamPrefetch prefetch(live);
    const auto uniformRow = [&](int32_t y) {
        prefetch.Ahead(search.At(y, 0), search.rowBytes);
        return !search.RowDiffers(y);
    };
    for (int32_t y = 0; y < expected.y1; ++y)
        if (!uniformRow(y)) return false;
    grey.Reshape(expected.Width(), expected.Height(), PixelFormat::Grey8);
    const auto greyWidth = static_cast<std::size_t>(expected.Width());
    bool leftReached = false, rightReached = false;
    const bool edgesFit = InTwoStreams(expected.y1, expected.y2, [&](int32_t y) {
        prefetch.Ahead(search.At(y, 0), static_cast<std::size_t>(expected.x1) * 3);
        prefetch.Ahead(search.At(y, expected.x2), static_cast<std::size_t>(width - expected.x2) * 3);
        if (search.First(y, 0, expected.x1) < expected.x1 || search.First(y, expected.x2 + 1, width) < width)
            return false;
        if ((y == expected.y1 || y == expected.y2) && search.First(y, expected.x1, expected.x2 + 1) > expected.x2)
            return false;
        leftReached = leftReached || search.Differs(y, expected.x1);
        rightReached = rightReached || search.Differs(y, expected.x2);
        uint8_t* greyRow = grey.Data() + static_cast<std::size_t>(y - expected.y1) * greyWidth;
        GreyRowAndTotals(search.At(y, expected.x1), greyRow, greyWidth, totals);
        return true;
    });
    if (!edgesFit || !leftReached || !rightReached) return false;
    for (int32_t y = expected.y2 + 1; y < height; ++y)
        if (!uniformRow(y)) return false;
    return true;
}

int32_t FactorOf(const NonBlackTotals& totals) {
    return totals.count == 0 ? IdentityBrightnessFactor : BrightnessFactor(totals);
}

// An area is used when it is present and at least two columns wide and two rows high;
// otherwise the picture is trimmed to its content instead.
bool UsesArea(const MonitoredArea& area) {
    return area.Present() && area.X1() < area.X2() && area.Y1() < area.Y2();
}

// The area's rectangle, clamped to the picture in case the mask was made for another size.
std::optional<Rectangle> ClampedAreaRectangle(const MonitoredArea& area, const Picture& picture) {
    if (area.X1() >= picture.Width() || area.Y1() >= picture.Height()) return std::nullopt;
    return Rectangle{area.X1(), area.Y1(), std::min(area.X2(), picture.Width() - 1),
                     std::min(area.Y2(), picture.Height() - 1)};
}

std::optional<Rectangle> AreaRectangle(const MonitoredArea& area, const Picture& picture) {
    return UsesArea(area) ? ClampedAreaRectangle(area, picture) : std::nullopt;
}

Rectangle WholePicture(const Picture& picture) { return {0, 0, picture.Width() - 1, picture.Height() - 1}; }

void ClearRowOutsideArea(uint8_t* grey, const MonitoredArea& area, int32_t y, const Rectangle& rect) {
    const int32_t width = rect.Width();
    if (y >= area.MaskHeight() || rect.x1 >= area.MaskWidth()) {
        std::memset(grey, 0, static_cast<std::size_t>(width));
        return;
    }
    const int32_t inMask = std::min(width, area.MaskWidth() - rect.x1);
    ClearOutsideMask(grey, area.MaskRow(y), static_cast<std::size_t>(rect.x1), static_cast<std::size_t>(inMask));
    std::memset(grey + inMask, 0, static_cast<std::size_t>(width - inMask));
}

// The set bits from..to (inclusive) of an LSB-first mask row: whole bytes by popcount.
uint64_t CountMaskBits(const uint8_t* maskRow, int32_t from, int32_t to) {
    uint64_t count = 0;
    int32_t x = from;
    for (; x <= to && (x & 7) != 0; ++x) count += (maskRow[x >> 3] >> (x & 7)) & 1u;
    for (; x + 7 <= to; x += 8) count += static_cast<uint64_t>(std::popcount(maskRow[x >> 3]));
    for (; x <= to; ++x) count += (maskRow[x >> 3] >> (x & 7)) & 1u;
    return count;
}

void CopyRectangle(const Picture& source, const Rectangle& rect, Picture& target) {
    const int bpp = BytesPerPixel(source.Format());
    target.Reshape(rect.Width(), rect.y2 - rect.y1 + 1, source.Format());
    for (int32_t y = rect.y1; y <= rect.y2; ++y)
        std::memcpy(target.Row(y - rect.y1), source.Row(y) + rect.x1 * bpp, target.RowBytes());
}

}  // namespace

void CropPicture(Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 < 0 || y1 < 0 || x1 > x2 || y1 > y2 || x2 >= picture.Width() || y2 >= picture.Height())
        throw std::out_of_range("CropPicture(): rectangle outside the picture");
    const std::size_t oldRowBytes = picture.RowBytes();
    const std::size_t offset = static_cast<std::size_t>(x1) * BytesPerPixel(picture.Format());
    const int32_t width = x2 - x1 + 1, height = y2 - y1 + 1;
    uint8_t* data = picture.Data();
    const std::size_t newRowBytes = static_cast<std::size_t>(width) * BytesPerPixel(picture.Format());
    // Rows move toward the start of the buffer, so copying in order never overwrites a source.
    for (int32_t y = 0; y < height; ++y)
        std::memmove(data + y * newRowBytes, data + (y + y1) * oldRowBytes + offset, newRowBytes);
    picture.Reshape(width, height);
}

void TrimUniformBorder(Picture& picture) {
    if (const auto rect = FindContentRectangle(picture)) CropPicture(picture, rect->x1, rect->y1, rect->x2, rect->y2);
}

void ApplyMonitoredArea(Picture& picture, const MonitoredArea& area) {
    const int bpp = BytesPerPixel(picture.Format());
    for (int32_t y = 0; y < picture.Height(); ++y) {
        uint8_t* row = picture.Row(y);
        for (int32_t x = 0; x < picture.Width(); ++x)
            if (!area.Contains(x, y)) std::memset(row + x * bpp, 0, static_cast<std::size_t>(bpp));
    }
    if (const auto rect = ClampedAreaRectangle(area, picture))
        CropPicture(picture, rect->x1, rect->y1, rect->x2, rect->y2);
}

void ConvertToGrey(Picture& picture) {
    if (picture.Format() != PixelFormat::Rgb24) return;
    for (int32_t y = 0; y < picture.Height(); ++y) {
        uint8_t* p = picture.Row(y);
        for (int32_t x = 0; x < picture.Width(); ++x, p += 3) p[0] = p[1] = p[2] = GreyOf(p[0], p[1], p[2]);
    }
}

void NormalizeBrightness(Picture& picture) {
    if (picture.Format() != PixelFormat::Rgb24) throw std::runtime_error(NotRgb24Message);
    NonBlackTotals totals;
    for (int32_t y = 0; y < picture.Height(); ++y)
        AddNonBlack(picture.Row(y) + 2, static_cast<std::size_t>(picture.Width()), 3, totals);
    if (totals.count == 0) return;
    const int32_t factor = BrightnessFactor(totals);
    for (int32_t y = 0; y < picture.Height(); ++y) ScaleRow(picture.Row(y), picture.RowBytes(), factor);
}

int32_t ConditionPictureToUnscaledGrey(const Picture& live, const MonitoredArea& area, Picture& grey,
                                       std::optional<PixelRectangle>* lastContent) {
    const auto areaRect = AreaRectangle(area, live);
    NonBlackTotals totals;
    const bool trims = !areaRect && live.Format() == PixelFormat::Rgb24;
    if (trims && lastContent && *lastContent && GreyOfExpectedContent(live, **lastContent, grey, totals))
        return FactorOf(totals);
    totals = {};
    const auto content = areaRect ? std::nullopt : FindContentRectangle(live);
    if (trims && lastContent) *lastContent = content;
    const Rectangle rect = areaRect ? *areaRect : content.value_or(WholePicture(live));
    if (live.Format() != PixelFormat::Rgb24) {
        CopyRectangle(live, rect, grey);
        if (areaRect)
            for (int32_t y = rect.y1; y <= rect.y2; ++y) ClearRowOutsideArea(grey.Row(y - rect.y1), area, y, rect);
        throw std::runtime_error(NotRgb24Message);
    }
    grey.Reshape(rect.Width(), rect.Height(), PixelFormat::Grey8);
    if (grey.Empty()) return FactorOf(totals);
    const auto source = [&](int32_t y) { return live.Row(y) + rect.x1 * 3; };
    if (areaRect) {
        for (int32_t y = rect.y1; y <= rect.y2; ++y) {
            uint8_t* row = grey.Row(y - rect.y1);
            GreyRow(source(y), row, grey.RowBytes());
            ClearRowOutsideArea(row, area, y, rect);
            AddNonBlack(row, grey.RowBytes(), 1, totals);
        }
    } else {
        InTwoStreams(rect.y1, rect.y2, [&](int32_t y) {
            GreyRowAndTotals(source(y), grey.Row(y - rect.y1), grey.RowBytes(), totals);
            return true;
        });
    }
    return FactorOf(totals);
}

PixelRectangle ConditionedRectangle(const Picture& live, const MonitoredArea& area,
                                    const std::optional<PixelRectangle>& lastContent) {
    if (const auto rect = AreaRectangle(area, live)) return *rect;
    return lastContent.value_or(WholePicture(live));
}

uint64_t MonitoredPixelCount(const Picture& live, const MonitoredArea& area, const Picture& conditioned) {
    const auto rect = AreaRectangle(area, live);
    if (!rect) return static_cast<uint64_t>(conditioned.Width()) * static_cast<uint64_t>(conditioned.Height());
    const int32_t right = std::min(rect->x2, area.MaskWidth() - 1);  // as ClearRowOutsideArea keeps them
    const int32_t bottom = std::min(rect->y2, area.MaskHeight() - 1);
    uint64_t count = 0;
    for (int32_t y = rect->y1; y <= bottom; ++y) count += CountMaskBits(area.MaskRow(y), rect->x1, right);
    return count;
}

void ConditionPictureToGrey(const Picture& live, const MonitoredArea& area, Picture& grey) {
    const int32_t factor = ConditionPictureToUnscaledGrey(live, area, grey);
    if (factor == IdentityBrightnessFactor) return;
    for (int32_t y = 0; y < grey.Height(); ++y) ScaleRow(grey.Row(y), grey.RowBytes(), factor);
}

void ConditionPicture(const Picture& live, const MonitoredArea& area, Picture& target) {
    Picture grey;
    try {
        ConditionPictureToGrey(live, area, grey);
    } catch (...) {
        target = grey;  // the restricted or trimmed copy, as far as the steps got
        throw;
    }
    target.Reshape(grey.Width(), grey.Height(), PixelFormat::Rgb24);
    for (int32_t y = 0; y < grey.Height(); ++y) ExpandGreyRow(grey.Row(y), target.Row(y), grey.RowBytes());
}

}  // namespace kv
