#pragma once

#include "motion/LiveViewSource.h"
#include "motion/PictureConditioning.h"
#include "motion/TriggerRules.h"
#include "motion/VisitorRegions.h"
#include "picture/Picture.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace kv {

// What one tick's analysis found: motion or not, the motion level (a fraction), and the share
// of the monitored pixels whose grey value differs by more than the noise floor from both the
// previous picture and the background.
struct MotionResult {
    bool motion = false;
    double level = 0;
    double changedShare = 0;
    // The largest region of changed pixels, when the trigger rules ask for regions.
    RegionMeasure region;
};

// Measures motion tick by tick: each live picture is conditioned and compared with the
// previous conditioned picture and with a background that follows the scene.
//
// The conditioned pictures are kept as Grey8 holding the grey value that the Rgb24
// conditioning writes into all three bytes of a pixel, so every level and difference is the
// same as with Rgb24 pictures at a third of the memory traffic.
class TPictureProcessor {
public:
    using TickSource = std::function<uint32_t()>;         // the 32-bit millisecond tick counter
    using PeriodSource = std::function<int32_t()>;        // BackgroundStabilityPeriod in ms

    TPictureProcessor(TickSource tickCount, PeriodSource backgroundStabilityPeriod);

    // Motion when the conditioned picture differs from both the previous one and the
    // background by more than threshold (a fraction), with the level found. From the second
    // call on, DiffPicture holds the Grey8 difference picture of the last call.
    MotionResult DetectMotion(const LiveViewSource& liveView, double threshold);

    // Grey levels (0 to 255; beyond them the nearest) a pixel must change by, against both
    // the previous picture and the background, to count in MotionResult::changedShare.
    void SetNoiseFloor(int32_t levels);
    int32_t NoiseFloor() const { return noiseFloor_; }

    // The rules on regions in use (none by default): with any of them on, each tick also finds
    // the regions of changed pixels, and with the per-pixel background its changed share is
    // the share of changed pixels after cleaning.
    void SetRegionRules(const TriggerRules& rules);
    const VisitorRegions& Regions() const { return regions_; }
    // With the rules on regions off, a tick over the threshold still tells its regions (found
    // against the background, nothing followed): off by default, as it costs such ticks time.
    void MeasureRegionsOnMotion(bool on) { regionsOnMotion_ = on; }
    // Where the conditioned picture (and with it the regions and their pictures) lies in the
    // live picture: the live picture's coordinates of its top-left pixel.
    int32_t ConditionedLeft() const { return conditionedLeft_; }
    int32_t ConditionedTop() const { return conditionedTop_; }

    // The last conditioned picture becomes the background at once, so that the following
    // ticks under a changed light are measured against it; the per-pixel model of the quiet
    // scene starts afresh.
    void RetakeBackground();

    // Similarity in 0..1 of two pictures over their common top-left area (1 when that area is
    // empty); D, when given, becomes the Grey8-valued difference picture, keeping its format.
    static double ComparePictures(const Picture& a, const Picture& b, Picture* d);

    const Picture& DiffPicture() const { return diffPicture_; }
    const Picture& CurrentPicture() const { return currentPicture_; }
    const Picture& BackgroundPicture() const { return backgroundPicture_; }
    // The difference picture against the background of the last call, before any new background.
    const Picture& BackgroundDiffPicture() const;
    uint32_t LastMotionTick() const { return lastMotionTick_; }
    int32_t PictureCount() const { return pictureCount_; }

private:
    // The usual tick only sums the background difference; its picture is worked out when asked
    // for, or before the background changes, from the current picture and the background.
    void FinishBackgroundDiff() const;
    void TakeBackground();
    void MeasureRegions(const LiveViewSource& liveView, uint64_t monitored, MotionResult& result);

    TickSource tickCount_;
    PeriodSource backgroundStabilityPeriod_;
    Picture backgroundPicture_;
    mutable Picture backgroundDiffPicture_{0, 0, PixelFormat::Grey8};
    mutable bool backgroundDiffPending_ = false;
    Picture diffPicture_{0, 0, PixelFormat::Grey8};
    Picture previousPicture_;
    uint32_t lastMotionTick_ = 0;
    Picture currentPicture_;
    std::optional<PixelRectangle> lastContent_;
    int32_t pictureCount_ = 0;
    int32_t noiseFloor_ = 10;
    VisitorRegions regions_;
    bool regionsOnMotion_ = false;
    int32_t conditionedLeft_ = 0;
    int32_t conditionedTop_ = 0;
};

}  // namespace kv
