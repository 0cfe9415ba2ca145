/*
 * Finds 8-connected regions of a mask by turning each row's stretches of non-zero bytes into runs,
 * joining every run with the touching runs of the row above through a union-find over run indices,
 * and then folding all runs of a set into one region. runs_ and parent_ share one numbering, and
 * linking always points the larger root at the smaller, so every root is the smallest run index of
 * its set. The lists are cleared but not freed on each Find.
 */
#include "motion/RegionFinder.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kv {

namespace {

// Marks a root that has no region yet.
constexpr uint32_t NoRegion = std::numeric_limits<uint32_t>::max();

// The first non-zero byte at or after x, or width; eight zero bytes are skipped at a time.
int32_t NextSet(const uint8_t* row, int32_t x, int32_t width) {
    // memcpy reads the eight bytes without alignment demands; any non-zero byte among them ends
    // the fast loop and the byte loop finds it.
    while (x + 8 <= width) {
        uint64_t eight;
        std::memcpy(&eight, row + x, sizeof eight);
        if (eight != 0) break;
        x += 8;
    }
    while (x < width && row[x] == 0) ++x;
    return x;
}

int32_t NextClear(const uint8_t* row, int32_t x, int32_t width) {
    while (x < width && row[x] != 0) ++x;
    return x;
}

// A region with no pixels yet takes the run as its whole box, so the default box of 0, 0, -1, -1
// never enters the minimum and maximum.
void Include(MaskRegion& region, int32_t x1, int32_t x2, int32_t y) {
    const auto length = static_cast<uint32_t>(x2 - x1 + 1);
    if (region.pixels == 0) region.box = {x1, y, x2, y};
    region.box.x1 = std::min(region.box.x1, x1);
    region.box.x2 = std::max(region.box.x2, x2);
    region.box.y1 = std::min(region.box.y1, y);
    region.box.y2 = std::max(region.box.y2, y);
    region.pixels += length;
    // x1 + ... + x2 = (x1 + x2) * length / 2, exactly, as one of the two factors is even.
    region.sumX += static_cast<uint64_t>(x1 + x2) * length / 2;
    region.sumY += static_cast<uint64_t>(y) * length;
}

}  // namespace

const std::vector<MaskRegion>& RegionFinder::Find(const Picture& mask) {
    runs_.clear();
    parent_.clear();
    // The first row has an empty range above it.
    std::size_t aboveFrom = 0, aboveTo = 0;
    for (int32_t y = 0; y < mask.Height(); ++y) {
        const std::size_t from = runs_.size();
        AddRowRuns(mask.Row(y), mask.Width(), y);
        JoinWithRowAbove(from, runs_.size(), aboveFrom, aboveTo);
        aboveFrom = from;
        aboveTo = runs_.size();
    }
    Collect();
    return regions_;
}

void RegionFinder::AddRowRuns(const uint8_t* row, int32_t width, int32_t y) {
    for (int32_t x = NextSet(row, 0, width); x < width; x = NextSet(row, x, width)) {
        const int32_t end = NextClear(row, x, width);
        // The parent entry is pushed before the run, so each new run starts as its own root.
        parent_.push_back(static_cast<uint32_t>(runs_.size()));
        runs_.push_back({x, end - 1, y});
        x = end;
    }
}

// Runs touch when they overlap or meet at a corner (8-connectivity). Both rows' runs are in
// order of x, so one sweep pairs them.
void RegionFinder::JoinWithRowAbove(std::size_t from, std::size_t to, std::size_t aboveFrom, std::size_t aboveTo) {
    std::size_t above = aboveFrom;
    for (std::size_t run = from; run < to; ++run) {
        const Run& current = runs_[run];
        while (above < aboveTo && runs_[above].x2 < current.x1 - 1) ++above;
        // above is not advanced here, as one run above may also touch the next run of this row.
        for (std::size_t other = above; other < aboveTo && runs_[other].x1 <= current.x2 + 1; ++other) {
            const uint32_t a = Root(static_cast<uint32_t>(run)), b = Root(static_cast<uint32_t>(other));
            if (a != b) parent_[std::max(a, b)] = std::min(a, b);
        }
    }
}

uint32_t RegionFinder::Root(uint32_t run) {
    while (parent_[run] != run) {
        parent_[run] = parent_[parent_[run]];  // path halving
        run = parent_[run];
    }
    return run;
}

// Runs are visited in index order and each root is its set's smallest index, so regions appear in
// the order of their first run in the scan.
void RegionFinder::Collect() {
    regions_.clear();
    regionOfRoot_.assign(runs_.size(), NoRegion);
    for (std::size_t run = 0; run < runs_.size(); ++run) {
        const uint32_t root = Root(static_cast<uint32_t>(run));
        if (regionOfRoot_[root] == NoRegion) {
            regionOfRoot_[root] = static_cast<uint32_t>(regions_.size());
            regions_.emplace_back();
        }
        const Run& r = runs_[run];
        Include(regions_[regionOfRoot_[root]], r.x1, r.x2, r.y);
    }
}

}  // namespace kv
