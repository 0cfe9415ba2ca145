#include "motion/VisitorRegions.h"

#include "motion/MaskCleaning.h"
#include "motion/PixelKernels.h"

#include <algorithm>
#include <cstring>

namespace kv {

namespace {

constexpr PixelRectangle NoBox{0, 0, -1, -1};
constexpr double RaggedFill = 0.3;
constexpr double CompactFill = 0.55;

// Places overlap when the boxes, each grown by a pixel, share one: a visitor that shifts a
// little from tick to tick stays at overlapping places.
bool Overlap(const PixelRectangle& a, const PixelRectangle& b) {
    return a.x1 <= b.x2 + 1 && b.x1 <= a.x2 + 1 && a.y1 <= b.y2 + 1 && b.y1 <= a.y2 + 1;
}

double BoxFill(const MaskRegion& region) {
    return region.pixels / (static_cast<double>(region.box.Width()) * region.box.Height());
}

// A visitor is one solid region; leaves in the wind make ragged ones, strands and clusters
// that fill little of their box. Ragged regions are no visitors' and are not followed.
bool IsRagged(const MaskRegion& region) { return BoxFill(region) < RaggedFill; }
// A followed region this solid is a visitor's for the busy areas: where it is, nothing flickers.
bool IsCompact(const MaskRegion& region) { return BoxFill(region) >= CompactFill; }

uint64_t CountSet(const Picture& mask) {
    uint64_t count = 0;
    const uint8_t* data = mask.Data();
    const std::size_t size = mask.SizeBytes();
    for (std::size_t i = 0; i < size; ++i) count += data[i] != 0;
    return count;
}

}  // namespace

void VisitorRegions::Configure(const RegionSettings& settings) {
    settings_ = settings;
    changed_.Reshape(0, 0);  // the next tick starts afresh
}

void VisitorRegions::Start(const Picture& current) {
    model_.Start(current);
    busy_.Start(current.Width(), current.Height());
    changed_.Reshape(current.Width(), current.Height());
    std::memset(changed_.Data(), 0, changed_.SizeBytes());
    cleaned_ = changed_;
    followedCount_ = 0;
    compactFollowed_ = NoBox;
    changedShare_ = 0;
}

RegionMeasure VisitorRegions::Measure(const Pictures& pictures, uint8_t noiseFloor, uint64_t monitoredPixels) {
    const Picture& current = pictures.current;
    if (!settings_.on) return {};
    monitoredPixels_ = monitoredPixels;
    if (changed_.Width() != current.Width() || changed_.Height() != current.Height() || !model_.Knows(current)) {
        Start(current);
        return {};
    }
    FindChanged(current, pictures.background, noiseFloor);
    if (settings_.busyAreas) {
        busy_.Learn(pictures.previousDiff, noiseFloor, compactFollowed_);
        busy_.LeaveOut(changed_);
    }
    OpenMask(changed_, eroded_, cleaned_);
    const std::vector<MaskRegion>& regions = finder_.Find(cleaned_);
    RegionMeasure measure = Follow(regions);
    measure.regions = static_cast<int32_t>(regions.size());
    changedShare_ = monitoredPixels == 0 ? 0.0 : static_cast<double>(CountSet(cleaned_)) / static_cast<double>(monitoredPixels);
    measure.changedShare = changedShare_;

    if (settings_.perPixelBackground) {
        MarkKept(pictures.previousDiff, noiseFloor);
        model_.Learn(current, noiseFloor, kept_);
    }
    return measure;
}

RegionMeasure VisitorRegions::MeasureOnce(const Pictures& pictures, uint8_t noiseFloor, uint64_t monitoredPixels) {
    const Picture& current = pictures.current;
    if (settings_.on || pictures.background.SizeBytes() != current.SizeBytes() || monitoredPixels == 0) return {};
    changed_.Reshape(current.Width(), current.Height());
    OutsideRangeRow(current.Data(), pictures.background.Data(), pictures.background.Data(), noiseFloor,
                    changed_.Data(), current.SizeBytes());
    OpenMask(changed_, eroded_, cleaned_);
    const std::vector<MaskRegion>& regions = finder_.Find(cleaned_);
    RegionMeasure measure;
    measure.regions = static_cast<int32_t>(regions.size());
    const auto largest = std::max_element(regions.begin(), regions.end(), [](const MaskRegion& a, const MaskRegion& b) {
        return a.pixels < b.pixels;
    });
    if (largest == regions.end()) return measure;
    measure.share = static_cast<double>(largest->pixels) / static_cast<double>(monitoredPixels);
    measure.box = largest->box;
    measure.centreX = static_cast<double>(largest->sumX) / largest->pixels;
    measure.centreY = static_cast<double>(largest->sumY) / largest->pixels;
    measure.changedShare = static_cast<double>(CountSet(cleaned_)) / static_cast<double>(monitoredPixels);
    return measure;
}

// Changed: beyond the pixel's usual range, or beyond the noise floor from the background
// (a range of one value each).
void VisitorRegions::FindChanged(const Picture& current, const Picture& background, uint8_t noiseFloor) {
    if (settings_.perPixelBackground) {
        model_.Classify(current, noiseFloor, changed_);
        return;
    }
    if (background.Width() != current.Width() || background.Height() != current.Height()) {
        std::memset(changed_.Data(), 0, changed_.SizeBytes());
        return;
    }
    OutsideRangeRow(current.Data(), background.Data(), background.Data(), noiseFloor, changed_.Data(),
                    current.SizeBytes());
}

// The pixels a visitor holds: changed after cleaning and still since the last tick. Their
// ranges learn slowly, so a visitor that stays is not taken into the scene within a few
// ticks; changed pixels that keep changing (leaves crossing a gap) are learnt at once.
void VisitorRegions::MarkKept(const Picture& previousDiff, uint8_t noiseFloor) {
    kept_.Reshape(cleaned_.Width(), cleaned_.Height());
    const std::size_t size = cleaned_.SizeBytes();
    const uint8_t* cleaned = cleaned_.Data();
    uint8_t* kept = kept_.Data();
    if (previousDiff.SizeBytes() != size) {
        std::memcpy(kept, cleaned, size);
        return;
    }
    const uint8_t* diff = previousDiff.Data();
    for (std::size_t i = 0; i < size; ++i) kept[i] = cleaned[i] & static_cast<uint8_t>(-(diff[i] <= noiseFloor));
}

bool VisitorRegions::IsVisitorSized(const MaskRegion& region) const {
    if (monitoredPixels_ == 0 || region.pixels == 0) return false;
    const double share = static_cast<double>(region.pixels) / static_cast<double>(monitoredPixels_);
    return share >= settings_.minShare && (settings_.maxShare <= 0 || share <= settings_.maxShare);
}

// Each visitor-sized region goes on from the longest-followed region of the last tick that it
// overlaps, or starts anew; the measure is the region followed longest (the larger of equals),
// or without one the largest region, followed on no tick; ragged regions are left out. Several are followed at once, so a
// visitor keeps its count while leaves elsewhere make larger regions.
RegionMeasure VisitorRegions::Follow(const std::vector<MaskRegion>& regions) {
    std::array<Followed, MostFollowed> next{};
    std::array<const MaskRegion*, MostFollowed> nextRegion{};
    std::size_t nextCount = 0;
    const MaskRegion* largest = nullptr;
    for (const MaskRegion& region : regions) {
        if (IsRagged(region)) continue;
        if (!largest || region.pixels > largest->pixels) largest = &region;
        if (!IsVisitorSized(region)) continue;
        int32_t ticks = 1;
        for (std::size_t i = 0; i < followedCount_; ++i)
            if (Overlap(region.box, followed_[i].box)) ticks = std::max(ticks, followed_[i].ticks + 1);
        // Kept: the longest followed, then the largest; a full list drops its weakest.
        std::size_t slot = nextCount < MostFollowed ? nextCount++ : MostFollowed;
        if (slot == MostFollowed) {
            slot = 0;
            for (std::size_t i = 1; i < MostFollowed; ++i)
                if (next[i].ticks < next[slot].ticks ||
                    (next[i].ticks == next[slot].ticks && nextRegion[i]->pixels < nextRegion[slot]->pixels))
                    slot = i;
            if (next[slot].ticks > ticks || (next[slot].ticks == ticks && nextRegion[slot]->pixels >= region.pixels))
                continue;
        }
        next[slot] = {region.box, ticks};
        nextRegion[slot] = &region;
    }
    const MaskRegion* chosen = nullptr;
    int32_t chosenTicks = 0;
    for (std::size_t i = 0; i < nextCount; ++i)
        if (next[i].ticks > chosenTicks || (next[i].ticks == chosenTicks && nextRegion[i]->pixels > chosen->pixels)) {
            chosen = nextRegion[i];
            chosenTicks = next[i].ticks;
        }
    followed_ = next;
    followedCount_ = nextCount;
    compactFollowed_ = chosen && IsCompact(*chosen) ? chosen->box : NoBox;
    if (!chosen) chosen = largest;
    RegionMeasure measure;
    measure.ticks = chosenTicks;
    if (!chosen) return measure;
    measure.share = static_cast<double>(chosen->pixels) / static_cast<double>(monitoredPixels_);
    measure.box = chosen->box;
    measure.centreX = static_cast<double>(chosen->sumX) / chosen->pixels;
    measure.centreY = static_cast<double>(chosen->sumY) / chosen->pixels;
    return measure;
}

const Picture& VisitorRegions::BusyAreas() const {
    if (settings_.busyAreas && changed_.Width() > 0) {
        busy_.Paint(busyPicture_);
    } else {
        busyPicture_.Reshape(changed_.Width(), changed_.Height());
        std::memset(busyPicture_.Data(), 0, busyPicture_.SizeBytes());
    }
    return busyPicture_;
}

}  // namespace kv
