#pragma once

#include "motion/BusyAreaCells.h"
#include "motion/PictureConditioning.h"
#include "motion/PixelRangeModel.h"
#include "motion/RegionFinder.h"
#include "picture/Picture.h"

#include <array>
#include <cstdint>

namespace kv {

// How the regions of changed pixels are found; all off by default (no regions are found).
struct RegionSettings {
    // Changed pixels are those beyond each pixel's own usual range in the quiet scene; without
    // it, those differing from the background by more than the noise floor.
    bool perPixelBackground = false;
    // Places that keep changing while no region persists are left out until they calm down.
    bool busyAreas = false;
    // Regions from this share of the monitored area up to maxShare (0: no upper end) count as
    // a visitor's when their persistence is followed.
    double minShare = 0;
    double maxShare = 0;
    bool on = false;  // regions are found at all

    friend bool operator==(const RegionSettings&, const RegionSettings&) = default;
};

// The largest region of changed pixels on one tick.
struct RegionMeasure {
    double share = 0;                      // of the monitored pixels; 0 without a region
    PixelRectangle box{0, 0, -1, -1};      // in the conditioned picture, inclusive; empty without one
    double centreX = 0, centreY = 0;       // in the conditioned picture
    int32_t regions = 0;                   // regions found after cleaning, busy areas left out
    double changedShare = 0;               // share of the monitored pixels changed after cleaning
    // Consecutive ticks, this one included, on which a region of a visitor's size was seen at
    // overlapping places (0 when this tick has none).
    int32_t ticks = 0;

    bool Empty() const { return box.x2 < box.x1; }
    friend bool operator==(const RegionMeasure&, const RegionMeasure&) = default;
};

// Turns each tick's conditioned grey picture into regions: the changed pixels (against a
// per-pixel model of the quiet scene or against the background), cleaned of specks, with busy
// areas left out, grouped into connected regions; follows the largest one from tick to tick.
// Its storage is reused from tick to tick: a tick allocates nothing once the size is known.
class VisitorRegions {
public:
    void Configure(const RegionSettings& settings);
    const RegionSettings& Settings() const { return settings_; }

    // One tick: current is the conditioned Grey8 picture, previousDiff its difference from the
    // previous one and background the program's background, all of one size; monitoredPixels
    // the number of pixels the area keeps. A picture of another size starts everything afresh.
    struct Pictures {
        const Picture& current;
        const Picture& previousDiff;
        const Picture& background;
    };
    RegionMeasure Measure(const Pictures& pictures, uint8_t noiseFloor, uint64_t monitoredPixels);
    // While the rules are off: one picture's regions against the background, nothing learnt
    // or followed (ticks 0), to tell what a tick's changes looked like.
    RegionMeasure MeasureOnce(const Pictures& pictures, uint8_t noiseFloor, uint64_t monitoredPixels);
    // The changed pixels of the last tick after cleaning (Grey8, 0 or 255, the conditioned
    // picture's size) and the busy areas (Grey8, 0 or 255, same size; all 0 when not learnt).
    const Picture& ChangedPixels() const { return cleaned_; }
    const Picture& BusyAreas() const;
    // The share of the monitored pixels changed after cleaning on the last tick.
    double ChangedShare() const { return changedShare_; }
    // A change of light: the next picture is taken into every pixel's usual range as it is.
    void Restart() { model_.TakeNextWhole(); }

private:
    void Start(const Picture& current);
    void FindChanged(const Picture& current, const Picture& background, uint8_t noiseFloor);
    void MarkKept(const Picture& previousDiff, uint8_t noiseFloor);
    bool IsVisitorSized(const MaskRegion& region) const;
    RegionMeasure Follow(const std::vector<MaskRegion>& regions);

    RegionSettings settings_;
    PixelRangeModel model_;
    BusyAreaCells busy_;
    RegionFinder finder_;
    Picture changed_{0, 0, PixelFormat::Grey8};
    Picture eroded_{0, 0, PixelFormat::Grey8};
    Picture cleaned_{0, 0, PixelFormat::Grey8};
    Picture kept_{0, 0, PixelFormat::Grey8};
    mutable Picture busyPicture_{0, 0, PixelFormat::Grey8};
    uint64_t monitoredPixels_ = 0;
    double changedShare_ = 0;
    // The visitor-sized regions of the last tick, each with the ticks it has been followed.
    struct Followed {
        PixelRectangle box;
        int32_t ticks;
    };
    static constexpr std::size_t MostFollowed = 16;
    std::array<Followed, MostFollowed> followed_{};
    std::size_t followedCount_ = 0;
    PixelRectangle compactFollowed_{0, 0, -1, -1};  // the followed region when it is solid
};

}  // namespace kv
