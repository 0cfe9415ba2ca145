/*
 * Keeps a low and a high grey byte per pixel for one picture size. Start seeds both from a
 * picture, then each tick Classify marks pixels beyond the range and Learn moves the bounds, each
 * through one row kernel call over the whole buffer. Until Start has run, low_ is empty and both
 * leave the model untouched.
 */
#include "motion/PixelRangeModel.h"

#include "motion/PixelKernels.h"

#include <utility>

namespace kv {

bool PixelRangeModel::Knows(const Picture& grey) const {
    // The size must match and the model must have been started; a model started on another size
    // reports false.
    return grey.Width() == width_ && grey.Height() == height_ && !low_.empty();
}

void PixelRangeModel::Start(const Picture& grey) {
    width_ = grey.Width();
    height_ = grey.Height();
    low_.assign(grey.Data(), grey.Data() + grey.SizeBytes());
    high_ = low_;
    ticks_ = 0;
    takeNextWhole_ = false;
}

void PixelRangeModel::Classify(const Picture& grey, uint8_t margin, Picture& changed) const {
    changed.Reshape(width_, height_, PixelFormat::Grey8);
    // Without a started model the mask is only reshaped, its bytes left as they were.
    if (low_.empty()) return;
    // The pictures' rows follow each other without gaps: one call covers them all.
    OutsideRangeRow(grey.Data(), low_.data(), high_.data(), margin, changed.Data(), low_.size());
}

void PixelRangeModel::Learn(const Picture& grey, uint8_t margin, const Picture& kept) {
    if (low_.empty()) return;
    ++ticks_;
    // ticks_ counts Learn calls, so with NarrowEvery 8 the ranges narrow on ticks 8, 16, 24 and so
    // on.
    RangeLearning learning{margin, LearnStep, SlowLearnStep, ticks_ % NarrowEvery == 0};
    // A step of 255 makes every value beyond a bound replace it: low 100 and v 40 give max(40, 0)
    // = 40. The exchange clears the flag, so only one picture is taken whole.
    if (std::exchange(takeNextWhole_, false)) learning.step = learning.slowStep = 255;
    LearnRangeRow({grey.Data(), kept.Data(), low_.data(), high_.data()}, learning, low_.size());
}

}  // namespace kv
