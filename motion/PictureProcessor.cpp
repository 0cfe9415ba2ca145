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
    // The exact integer sum divided once: the mean absolute grey difference over 255.
    const double area = static_cast<double>(width) * static_cast<double>(height);
    return 1.0 - (static_cast<double>(sum) / 255.0) / area;
}

// The previous picture is kept by swapping buffers: at the start of a call the current
// picture of the last call becomes the previous one, and the fresh conditioning overwrites
// the other buffer. Between calls the current picture therefore is also the previous one.
MotionResult TPictureProcessor::DetectMotion(const LiveViewSource& liveView, double threshold) {
    const Picture& live = liveView.LivePicture();
    if (live.Format() == PixelFormat::Rgb24) {
        std::swap(previousPicture_, currentPicture_);
    } else {
        previousPicture_ = currentPicture_;  // the failing call below overwrites the current picture
    }
    ++pictureCount_;
    ConditionPictureToGrey(live, liveView.Area(), currentPicture_);

    MotionResult result;
    if (pictureCount_ > 1) result.level = 1 - ComparePictures(currentPicture_, previousPicture_, &diffPicture_);
    result.motion = result.level > threshold;
    if (result.motion) lastMotionTick_ = tickCount_();
    if (pictureCount_ == 1) {
        backgroundPicture_ = currentPicture_;
        return result;
    }

    const double backgroundLevel = 1 - ComparePictures(currentPicture_, backgroundPicture_, &backgroundDiffPicture_);
    if (backgroundLevel > threshold) {
        const uint32_t elapsed = tickCount_() - lastMotionTick_;  // modulo 2^32 across the wrap
        const int32_t period = backgroundStabilityPeriod_();
        if (period < 0 || elapsed > static_cast<uint32_t>(period)) backgroundPicture_ = currentPicture_;
        return result;
    }
    // The background difference is computed afresh on every call, so handing over its buffer
    // is as good as a copy.
    std::swap(diffPicture_, backgroundDiffPicture_);
    backgroundPicture_ = currentPicture_;
    return {false, backgroundLevel};
}

}  // namespace kv
