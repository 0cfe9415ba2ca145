#pragma once

#include "motion/PictureConditioning.h"
#include "picture/Picture.h"

#include <cstdint>
#include <vector>

namespace kv {

// A connected region of a mask: its pixels, bounding box and the sums of its pixels'
// coordinates (the centre is sum / pixels).
struct MaskRegion {
    uint32_t pixels = 0;
    PixelRectangle box{0, 0, -1, -1};
    uint64_t sumX = 0, sumY = 0;
};

// Groups the non-zero pixels of a Grey8 mask into 8-connected regions, row by row as runs of
// pixels joined through a union-find. Its lists keep their storage: once a picture's worth of
// runs has been seen, finding allocates nothing.
class RegionFinder {
public:
    // The regions of mask, in no particular order; valid until the next call.
    const std::vector<MaskRegion>& Find(const Picture& mask);

private:
    struct Run {
        int32_t x1, x2;  // inclusive
        int32_t y;
    };
    void AddRowRuns(const uint8_t* row, int32_t width, int32_t y);
    void JoinWithRowAbove(std::size_t from, std::size_t to, std::size_t aboveFrom, std::size_t aboveTo);
    uint32_t Root(uint32_t run);
    void Collect();

    std::vector<Run> runs_;
    std::vector<uint32_t> parent_;
    std::vector<uint32_t> regionOfRoot_;
    std::vector<MaskRegion> regions_;
};

}  // namespace kv
