#pragma once

#include "MotionTick.h"

#include "picture/Picture.h"

#include <opencv2/core.hpp>
#include <opencv2/video/background_segm.hpp>

#include <cstdint>

namespace kv::bench {

// OpenCV's standard way to tell a visitor from a flickering scene, as its users write it:
// the adaptive mixture-of-Gaussians background (MOG2: history 500, variance threshold 16,
// shadows off) applied to each frame as the camera gives it, in colour, a 3x3 opening of the
// foreground, its connected regions with their statistics and the largest of them. Mats
// persist across ticks.
//
// Colour rather than grey: OpenCV's background-subtraction tutorial and its samples hand the
// camera frame to apply() as it is, and so does the real-footage reference (mog2_reference);
// a grey conversion is an extra step a typical user of this pipeline does not write.
class OpenCvMog2Pipeline {
public:
    OpenCvMog2Pipeline();

    // level: the share of the frame's pixels in the foreground after the opening;
    // regionShare: the largest region's share; motion: that region is at least
    // VisitorShare of the frame.
    TickResult Tick(const Picture& live, uint32_t nowMs);

    const cv::Mat& Foreground() const { return opened_; }

    static constexpr int History = 500;
    static constexpr double VarianceThreshold = 16;
    static constexpr double VisitorShare = 0.0025;  // the foliage preset's smallest visitor

private:
    cv::Ptr<cv::BackgroundSubtractorMOG2> model_;
    cv::Mat opening_, foreground_, opened_, labels_, stats_, centroids_;
};

}  // namespace kv::bench
