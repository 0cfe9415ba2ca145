#pragma once

#include "motion/PictureConditioning.h"
#include "picture/Picture.h"

#include <cstdint>
#include <vector>

namespace kv {

// Places that keep changing: leaves, grass, water. Each pixel keeps how often it changed
// against the previous picture lately (it rises by Rise on a tick it changes and falls by one
// on a tick it does not), so a pixel that a swinging leaf crosses again and again flickers,
// while a visitor changes its pixels once as it arrives and once as it leaves. The picture is
// divided into square cells; a cell with enough flickering pixels is busy and left out of the
// regions until none of its pixels flickers any more, so a gust keeps its leaves out for a
// while after it has passed.
class BusyAreaCells {
public:
    static constexpr int32_t Cell = 8;             // pixels along a cell's side
    static constexpr uint8_t Rise = 16;            // a change raises a pixel's flicker by this
    static constexpr uint8_t FlickerFrom = 33;     // three changes within a few seconds
    static constexpr int32_t FlickeringInCell = 24;  // flickering pixels that make a cell busy

    void Start(int32_t width, int32_t height);
    // One tick: previousDiff is |current - previous| (Grey8, the cells' picture size); a pixel
    // changed when it exceeds margin.
    // Pixels inside visited (when not empty), where a visitor is followed, do not flicker.
    void Learn(const Picture& previousDiff, uint8_t margin, const PixelRectangle& visited);
    // Clears the changed pixels of the busy cells.
    void LeaveOut(Picture& changed) const;
    // 255 in the pixels of busy cells, 0 elsewhere; picture gets the cells' picture size.
    void Paint(Picture& picture) const;

private:
    int32_t width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<uint8_t> flicker_;
    std::vector<uint8_t> flags_;  // one row's flickering pixels, 1 or 0
    std::vector<uint16_t> flickering_;
    std::vector<uint8_t> busy_;
};

}  // namespace kv
