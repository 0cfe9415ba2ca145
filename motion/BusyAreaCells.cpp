#include "motion/BusyAreaCells.h"

#include <algorithm>
#include <cstring>

namespace kv {

void BusyAreaCells::Start(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    columns_ = (width + Cell - 1) / Cell;
    rows_ = (height + Cell - 1) / Cell;
    const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    flicker_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    flickering_.assign(cells, 0);
    busy_.assign(cells, 0);
}

void BusyAreaCells::Learn(const Picture& previousDiff, uint8_t margin, const PixelRectangle& visited) {
    if (previousDiff.Width() != width_ || previousDiff.Height() != height_) return;
    std::fill(flickering_.begin(), flickering_.end(), 0);
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* diff = previousDiff.Row(y);
        uint8_t* flicker = flicker_.data() + static_cast<std::size_t>(y) * width_;
        uint16_t* counts = flickering_.data() + static_cast<std::size_t>(y / Cell) * columns_;
        const bool rowVisited = y >= visited.y1 && y <= visited.y2;
        for (int32_t x = 0; x < width_; ++x) {
            const uint8_t f = flicker[x];
            const bool rises = diff[x] > margin && !(rowVisited && x >= visited.x1 && x <= visited.x2);
            flicker[x] = rises ? static_cast<uint8_t>(std::min(255, f + Rise)) : static_cast<uint8_t>(f - (f > 0));
        }
        for (int32_t column = 0; column < columns_; ++column) {
            const int32_t end = std::min(width_, (column + 1) * Cell);
            uint16_t count = 0;
            for (int32_t x = column * Cell; x < end; ++x) count += flicker[x] >= FlickerFrom;
            counts[column] += count;
        }
    }
    for (std::size_t cell = 0; cell < busy_.size(); ++cell) {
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
            std::memset(row + x, 0, static_cast<std::size_t>(std::min(Cell, width_ - x)));
        }
    }
}

void BusyAreaCells::Paint(Picture& picture) const {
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
