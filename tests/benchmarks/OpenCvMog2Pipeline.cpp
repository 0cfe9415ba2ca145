/*
 * Runs OpenCV's MOG2 background model on each colour frame, opens its foreground with a 3x3
 * rectangle and labels the 8-connected regions. The model and mats are members, so they keep their
 * learnt state and sizes from tick to tick.
 */
#include "OpenCvMog2Pipeline.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace kv::bench {

OpenCvMog2Pipeline::OpenCvMog2Pipeline()
    : model_(cv::createBackgroundSubtractorMOG2(History, VarianceThreshold, /*detectShadows=*/false)),
      opening_(cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3))) {}

TickResult OpenCvMog2Pipeline::Tick(const Picture& live, uint32_t /*nowMs*/) {
    // Rgb24 rows are blue, green, red: OpenCV's BGR.
    const cv::Mat frame(live.Height(), live.Width(), CV_8UC3, const_cast<uint8_t*>(live.Data()));
    model_->apply(frame, foreground_);
    cv::morphologyEx(foreground_, opened_, cv::MORPH_OPEN, opening_);
    const int count = cv::connectedComponentsWithStats(opened_, labels_, stats_, centroids_, 8, CV_32S);

    int foreground = 0, largest = 0;
    // Label 0 is the background, so counting starts at 1.
    for (int label = 1; label < count; ++label) {
        const int area = stats_.at<int>(label, cv::CC_STAT_AREA);
        foreground += area;
        largest = std::max(largest, area);
    }
    const double pixels = static_cast<double>(frame.total());
    TickResult result;
    result.level = foreground / pixels;
    result.regionShare = largest / pixels;
    // At 1920x1280 (2,457,600 pixels), a verdict of motion needs a region of at least 6144 pixels.
    result.motion = result.regionShare >= VisitorShare;
    return result;
}

}  // namespace kv::bench
