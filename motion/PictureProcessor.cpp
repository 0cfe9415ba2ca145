#include "motion/PictureProcessor.h"

#include "motion/PictureConditioning.h"
#include "motion/PixelKernels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kv {

namespace {

// The grey values of one row, converting Rgb24 rows into scratch storage.
const uint8_t* GreyRowOf(const Picture& picture, int32_t y, int32_t width, std::vector<uint8_t>& scratch) {
    if (picture.Format() == PixelFormat::Grey8) return picture.Row(y);
    scratch.resize(static_cast<std::size_t>(width));
    GreyRow(picture.Row(y), scratch.data(), scratch.size());
    return scratch.data();
}

// 1 - (mean absolute grey difference over 255): the exact integer sum divided once.
double SimilarityOf(uint64_t differenceSum, int32_t width, int32_t height) {
    const double area = static_cast<double>(width) * static_cast<double>(height);
    return 1.0 - (static_cast<double>(differenceSum) / 255.0) / area;
}

bool SameGreyShape(const Picture& a, const Picture& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Format() == PixelFormat::Grey8 &&
           b.Format() == PixelFormat::Grey8;
}

// The usual tick in one pass over the rows: the current picture, grey but not yet scaled,
// gets its brightness factor and is compared with the previous picture and the background,
// all Grey8 of one size. The previous picture, no longer needed, becomes the difference
// picture against it; the background difference is only summed. Gives what ScaleRow on every
// row and then ComparePictures against each would give.
struct Similarities {
    double previous;
    double background;
    uint64_t changed;
};
Similarities ScaleAndCompare(Picture& current, int32_t factor, uint8_t noiseFloor, Picture& previous,
                             const Picture& background) {
    const int32_t width = current.Width(), height = current.Height();
    if (width == 0 || height == 0) return {1.0, 1.0, 0};
    // Rows follow each other without gaps, so Grey8 pictures of one size pair up as single
    // rows of all their values: one call, and at most one short step at the end.
    DifferenceSums sums;
    ScaleAndCompareRow({current.Data(), previous.Data(), background.Data()}, current.SizeBytes(), factor, noiseFloor,
                       sums);
    return {SimilarityOf(sums.previous, width, height), SimilarityOf(sums.background, width, height), sums.changed};
}

// The changed pixels of the step-by-step path, over the area both Grey8 difference pictures cover.
uint64_t CountChangedPixels(const Picture& previousDiff, const Picture& backgroundDiff, uint8_t noiseFloor) {
    const int32_t width = std::min(previousDiff.Width(), backgroundDiff.Width());
    const int32_t height = std::min(previousDiff.Height(), backgroundDiff.Height());
    uint64_t changed = 0;
    for (int32_t y = 0; y < height; ++y)
        changed += CountChanged(previousDiff.Row(y), backgroundDiff.Row(y), static_cast<std::size_t>(width), noiseFloor);
    return changed;
}

// Conditions live into current and, when asked to compare, measures it against previous and
// background: fused into one pass when all pictures have one size and the difference
// pictures are Grey8, else step by step. The levels are 0 without a comparison. The fused
// pass leaves the previous picture's buffer in previous and does not write backgroundDiff.
struct Comparison {
    double previousLevel = 0;
    double backgroundLevel = 0;
    uint64_t changedPixels = 0;
    bool backgroundDiffWritten = false;
};
Comparison ConditionAndCompare(const Picture& live, const MonitoredArea& area, bool compare, uint8_t noiseFloor,
                               std::optional<PixelRectangle>& lastContent, Picture& current, Picture& previous,
                               const Picture& background, Picture& previousDiff, Picture& backgroundDiff) {
    const int32_t factor = ConditionPictureToUnscaledGrey(live, area, current, &lastContent);
    if (compare && SameGreyShape(current, previous) && SameGreyShape(current, background) &&
        previousDiff.Format() == PixelFormat::Grey8 && backgroundDiff.Format() == PixelFormat::Grey8) {
        const Similarities similarities = ScaleAndCompare(current, factor, noiseFloor, previous, background);
        std::swap(previous, previousDiff);
        return {1 - similarities.previous, 1 - similarities.background, similarities.changed, false};
    }
    if (factor != IdentityBrightnessFactor)
        for (int32_t y = 0; y < current.Height(); ++y) ScaleRow(current.Row(y), current.RowBytes(), factor);
    if (!compare) return {};
    Comparison comparison{1 - TPictureProcessor::ComparePictures(current, previous, &previousDiff),
                          1 - TPictureProcessor::ComparePictures(current, background, &backgroundDiff), 0, true};
    if (previousDiff.Format() == PixelFormat::Grey8 && backgroundDiff.Format() == PixelFormat::Grey8)
        comparison.changedPixels = CountChangedPixels(previousDiff, backgroundDiff, noiseFloor);
    return comparison;
}

// diff = |current - background| and then background = current, a block at a time while it is
// in the cache: one pass over both pictures, of one size and Grey8.
void DiffAndCopyInto(const Picture& current, Picture& background, Picture& diff) {
    constexpr std::size_t Block = 16 * 1024;
    diff.Reshape(current.Width(), current.Height());
    const std::size_t size = current.SizeBytes();
    for (std::size_t offset = 0; offset < size; offset += Block) {
        const std::size_t count = std::min(Block, size - offset);
        AbsDiffRow(current.Data() + offset, background.Data() + offset, diff.Data() + offset, count);
        std::memcpy(background.Data() + offset, current.Data() + offset, count);
    }
}

double ShareOf(uint64_t changed, uint64_t monitored) {
    return monitored == 0 ? 0.0 : static_cast<double>(changed) / static_cast<double>(monitored);
}

}  // namespace

TPictureProcessor::TPictureProcessor(TickSource tickCount, PeriodSource backgroundStabilityPeriod)
    : tickCount_(std::move(tickCount)), backgroundStabilityPeriod_(std::move(backgroundStabilityPeriod)) {}

double TPictureProcessor::ComparePictures(const Picture& a, const Picture& b, Picture* d) {
    const int32_t width = std::min(a.Width(), b.Width());
    const int32_t height = std::min(a.Height(), b.Height());
    if (d) d->Reshape(width, height);
    if (width == 0 || height == 0) return 1.0;

    std::vector<uint8_t> greyA, greyB, rowDiff;
    const bool writesGreyDiff = d && d->Format() == PixelFormat::Grey8;
    if (!writesGreyDiff) rowDiff.resize(static_cast<std::size_t>(width));
    uint64_t sum = 0;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* diffRow = writesGreyDiff ? d->Row(y) : rowDiff.data();
        sum += AbsDiffRow(GreyRowOf(a, y, width, greyA), GreyRowOf(b, y, width, greyB), diffRow,
                          static_cast<std::size_t>(width));
        if (d && !writesGreyDiff) ExpandGreyRow(diffRow, d->Row(y), static_cast<std::size_t>(width));
    }
    return SimilarityOf(sum, width, height);
}

// The previous picture is kept by swapping buffers: at the start of a call the current
// picture of the last call becomes the previous one, and the fresh conditioning overwrites
// the other buffer. Between calls the current picture therefore is also the previous one.
MotionResult TPictureProcessor::DetectMotion(const LiveViewSource& liveView, double threshold) {
    const Picture& live = liveView.LivePicture();
    if (live.Format() == PixelFormat::Rgb24) {
        std::swap(previousPicture_, currentPicture_);
    } else {
        FinishBackgroundDiff();              // kept as it was, like the other pictures
        previousPicture_ = currentPicture_;  // the failing call below overwrites the current picture
    }
    ++pictureCount_;
    const Comparison comparison = ConditionAndCompare(live, liveView.Area(), pictureCount_ > 1,
                                                      static_cast<uint8_t>(noiseFloor_), lastContent_, currentPicture_,
                                                      previousPicture_, backgroundPicture_, diffPicture_,
                                                      backgroundDiffPicture_);
    backgroundDiffPending_ = pictureCount_ > 1 && !comparison.backgroundDiffWritten;
    MotionResult result;
    result.level = comparison.previousLevel;
    // Counted once: with an area, the count runs over its mask.
    const uint64_t monitored = pictureCount_ > 1 ? MonitoredPixelCount(live, liveView.Area(), currentPicture_) : 0;
    if (pictureCount_ > 1) result.changedShare = ShareOf(comparison.changedPixels, monitored);
    result.motion = result.level > threshold;
    if (pictureCount_ > 1 && (regions_.Settings().on || (regionsOnMotion_ && result.motion)))
        MeasureRegions(liveView, monitored, result);
    if (result.motion) lastMotionTick_ = tickCount_();
    if (pictureCount_ == 1) {
        backgroundPicture_ = currentPicture_;
        return result;
    }

    const double backgroundLevel = comparison.backgroundLevel;
    if (backgroundLevel > threshold) {
        const uint32_t elapsed = tickCount_() - lastMotionTick_;  // modulo 2^32 across the wrap
        const int32_t period = backgroundStabilityPeriod_();
        if (period < 0 || elapsed > static_cast<uint32_t>(period)) TakeBackground();
        return result;
    }
    // The background difference is computed afresh on every call, so handing over its buffer
    // is as good as a copy.
    TakeBackground();
    std::swap(diffPicture_, backgroundDiffPicture_);
    return {false, backgroundLevel, result.changedShare, result.region};
}

void TPictureProcessor::MeasureRegions(const LiveViewSource& liveView, uint64_t monitored, MotionResult& result) {
    const Picture& live = liveView.LivePicture();
    const PixelRectangle rect = ConditionedRectangle(live, liveView.Area(), lastContent_);
    conditionedLeft_ = rect.x1;
    conditionedTop_ = rect.y1;
    const VisitorRegions::Pictures pictures{currentPicture_, diffPicture_, backgroundPicture_};
    const auto floor = static_cast<uint8_t>(noiseFloor_);
    result.region = regions_.Settings().on ? regions_.Measure(pictures, floor, monitored)
                                           : regions_.MeasureOnce(pictures, floor, monitored);
    if (regions_.Settings().perPixelBackground) result.changedShare = regions_.ChangedShare();
}

void TPictureProcessor::SetRegionRules(const TriggerRules& rules) {
    RegionSettings settings;
    settings.on = rules.RegionsOn();
    settings.perPixelBackground = rules.perPixelBackground;
    settings.busyAreas = rules.busyAreas;
    settings.minShare = rules.visitorMinShare;
    settings.maxShare = rules.visitorMaxShare;
    if (settings != regions_.Settings()) regions_.Configure(settings);
}

void TPictureProcessor::SetNoiseFloor(int32_t levels) { noiseFloor_ = std::clamp(levels, 0, 255); }

void TPictureProcessor::RetakeBackground() {
    TakeBackground();
    regions_.Restart();
}

void TPictureProcessor::TakeBackground() {
    if (!backgroundDiffPending_) {
        backgroundPicture_ = currentPicture_;
        return;
    }
    DiffAndCopyInto(currentPicture_, backgroundPicture_, backgroundDiffPicture_);
    backgroundDiffPending_ = false;
}

const Picture& TPictureProcessor::BackgroundDiffPicture() const {
    FinishBackgroundDiff();
    return backgroundDiffPicture_;
}

void TPictureProcessor::FinishBackgroundDiff() const {
    if (!backgroundDiffPending_) return;
    ComparePictures(currentPicture_, backgroundPicture_, &backgroundDiffPicture_);
    backgroundDiffPending_ = false;
}

}  // namespace kv
