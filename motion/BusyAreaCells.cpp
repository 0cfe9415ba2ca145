/*
 * Keeps a flicker level for each pixel, counts the flickering pixels of each 8x8 cell every tick,
 * and marks cells busy with hysteresis. Start sizes every buffer and must come before Learn. Learn
 * acts only on a diff of that size, and LeaveOut and Paint read the busy flags that Learn last
 * set.
 */
#include "motion/BusyAreaCells.h"

#include <algorithm>
#include <cstring>

namespace kv {

void BusyAreaCells::Start(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    // Cells round up, so a partial cell covers the right or bottom edge: width 100 gives 13
    // columns, the last one 4 pixels wide.
    columns_ = (width + Cell - 1) / Cell;
    rows_ = (height + Cell - 1) / Cell;
    const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    // Every pixel starts with no flicker and every cell starts not busy, so a new size forgets
    // everything learned.
    flicker_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    flags_.assign(static_cast<std::size_t>(width), 0);
    flickering_.assign(cells, 0);
    busy_.assign(cells, 0);
}

namespace {

// One stretch of a row: flicker rises where the pixel changed (when it may), else falls by one.
void UpdateFlicker(const uint8_t* diff, uint8_t* flicker, int32_t from, int32_t to, uint8_t margin, bool mayRise) {
    const uint8_t rise = mayRise ? BusyAreaCells::Rise : 0;
    for (int32_t x = from; x < to; ++x) {
        const uint8_t f = flicker[x];
        // Saturates at 255: 250 plus 16 gives 255 instead of wrapping.
        const uint8_t up = static_cast<uint8_t>(f > 255 - rise ? 255 : f + rise);
        // Falls by one and never below 0.
        const uint8_t down = static_cast<uint8_t>(f - (f != 0));
        flicker[x] = diff[x] > margin && mayRise ? up : down;
    }
}

// The number of flickering pixels in each cell of a row, added to counts.
void CountFlickering(const uint8_t* flicker, uint8_t* flags, int32_t width, uint16_t* counts) {
    // Each flag byte is 1 or 0, which the word sum below relies on.
    for (int32_t x = 0; x < width; ++x) flags[x] = flicker[x] >= BusyAreaCells::FlickerFrom;
    int32_t column = 0, x = 0;
    static_assert(BusyAreaCells::Cell == 8, "eight flags a cell, summed as the bytes of one word");
    for (; x + 8 <= width; x += 8, ++column) {
        uint64_t eight;
        std::memcpy(&eight, flags + x, sizeof eight);
        // Each byte is 0 or 1, so multiplying by 0x0101010101010101 sums the eight bytes into the
        // top byte with no carries (at most 8). memcpy reads the word without any alignment
        // requirement.
        counts[column] = static_cast<uint16_t>(counts[column] + ((eight * 0x0101010101010101ULL) >> 56));
    }
    // The pixels of a partial last cell are added one by one to the same column.
    for (; x < width; ++x) counts[column] = static_cast<uint16_t>(counts[column] + flags[x]);
}

}  // namespace

void BusyAreaCells::Learn(const Picture& previousDiff, uint8_t margin, const PixelRectangle& visited) {
    // A diff of another size is ignored, leaving flicker and busy cells as they were.
    if (previousDiff.Width() != width_ || previousDiff.Height() != height_) return;
    // Counts are rebuilt each tick. Each row adds into the counts of cell row y / Cell, so a cell
    // totals its 8 rows, at most 64.
    std::fill(flickering_.begin(), flickering_.end(), 0);
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* diff = previousDiff.Row(y);
        uint8_t* flicker = flicker_.data() + static_cast<std::size_t>(y) * width_;
        if (y >= visited.y1 && y <= visited.y2 && visited.x1 <= visited.x2) {
            // x2 is inclusive, so the stretch runs from from up to to exclusive, clamped to the
            // picture. Inside it pixels can only decay, so a followed visitor does not make its
            // own cells busy.
            const int32_t from = std::clamp(visited.x1, 0, width_), to = std::clamp(visited.x2 + 1, 0, width_);
            UpdateFlicker(diff, flicker, 0, from, margin, true);
            UpdateFlicker(diff, flicker, from, to, margin, false);
            UpdateFlicker(diff, flicker, to, width_, margin, true);
        } else {
            UpdateFlicker(diff, flicker, 0, width_, margin, true);
        }
        CountFlickering(flicker, flags_.data(), width_,
                        flickering_.data() + static_cast<std::size_t>(y / Cell) * columns_);
    }
    for (std::size_t cell = 0; cell < busy_.size(); ++cell) {
        // Hysteresis: a cell turns busy at 24 flickering pixels and stays busy until none
        // flickers. Counts from 1 to 23 leave its state as it was.
        if (flickering_[cell] >= FlickeringInCell) busy_[cell] = 1;
        else if (flickering_[cell] == 0) busy_[cell] = 0;
    }
}

void BusyAreaCells::LeaveOut(Picture& changed) const {
    for (int32_t y = 0; y < height_; ++y) {
        uint8_t* row = changed.Row(y);
        const uint8_t* busy = busy_.data() + static_cast<std::size_t>(y / Cell) * columns_;
        for (int32_t column = 0; column < columns_; ++column) {
            if (!busy[column]) continue;
            const int32_t x = column * Cell;
            // The last column may be narrower than a cell. changed is expected to have the cells'
            // picture size.
            std::memset(row + x, 0, static_cast<std::size_t>(std::min(Cell, width_ - x)));
        }
    }
}

void BusyAreaCells::Paint(Picture& picture) const {
    // Reshapes to Grey8 at the cells' picture size, then fills every pixel below.
    picture.Reshape(width_, height_, PixelFormat::Grey8);
    for (int32_t y = 0; y < height_; ++y) {
        uint8_t* row = picture.Row(y);
        const uint8_t* busy = busy_.data() + static_cast<std::size_t>(y / Cell) * columns_;
        for (int32_t column = 0; column < columns_; ++column) {
            const int32_t x = column * Cell;
            std::memset(row + x, busy[column] ? 255 : 0, static_cast<std::size_t>(std::min(Cell, width_ - x)));
        }
    }
}

}  // namespace kv
