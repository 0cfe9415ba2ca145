#pragma once

#include "MotionTick.h"

#include "picture/Picture.h"

#include <opencv2/core.hpp>

#include <cstdint>

namespace kv::bench {

// The motion tick written with OpenCV, computing exactly what TPictureProcessor::DetectMotion
// computes: the content rectangle of the trim, the copy, the truncating grey, the brightness
// factor and its truncating scale, the comparisons over the common area and the same rule for
// the level and the background. Mats persist across ticks.
class OpenCvMotionPipeline {
public:
    TickResult Tick(const Picture& live, uint32_t nowMs);

    const cv::Mat& Conditioned() const { return conditioned_; }
    const cv::Mat& Difference() const { return difference_; }

private:
    cv::Rect ContentRectangle(const cv::Mat& frame);
    void Condition(const cv::Mat& frame);
    double DifferenceLevel(const cv::Mat& a, const cv::Mat& b, cv::Mat& difference);

    cv::Mat same_, copy_, grey_, scale_, conditioned_, previous_, background_;
    cv::Mat difference_, backgroundDifference_;
    uint32_t lastMotionMs_ = 0;
    int pictureCount_ = 0;
};

}  // namespace kv::bench
