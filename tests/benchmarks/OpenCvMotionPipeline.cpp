#include "OpenCvMotionPipeline.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace kv::bench {

// The bounding rectangle of the pixels whose colour differs from pixel (0, 0); the whole
// frame when there are none.
cv::Rect OpenCvMotionPipeline::ContentRectangle(const cv::Mat& frame) {
    const cv::Vec3b reference = frame.at<cv::Vec3b>(0, 0);
    const cv::Scalar colour(reference[0], reference[1], reference[2]);
    cv::inRange(frame, colour, colour, same_);
    cv::bitwise_not(same_, same_);
    const cv::Rect content = cv::boundingRect(same_);
    return content.empty() ? cv::Rect(0, 0, frame.cols, frame.rows) : content;
}

void OpenCvMotionPipeline::Condition(const cv::Mat& frame) {
    frame(ContentRectangle(frame)).copyTo(copy_);
    // (21 r + 71 g + 8 b) div 100: the exact quotient lies on a multiple of 0.01, so rounding
    // it less 0.495 to the nearest integer truncates it, far beyond the float error.
    cv::transform(copy_, grey_, cv::Matx14f(0.08f, 0.71f, 0.21f, -0.495f));

    const int count = cv::countNonZero(grey_);
    if (count == 0) {
        grey_.copyTo(conditioned_);
        return;
    }
    const double mean = cv::sum(grey_)[0] / static_cast<double>(count);
    const auto factor = static_cast<int32_t>(std::nearbyint(32768.0 / mean));
    scale_.create(1, 256, CV_8U);
    for (int v = 0; v < 256; ++v) scale_.at<uint8_t>(v) = static_cast<uint8_t>(std::min(255, v * factor / 256));
    cv::LUT(grey_, scale_, conditioned_);
}

// 1 - similarity over the common top-left area, the similarity as DetectMotion computes it.
double OpenCvMotionPipeline::DifferenceLevel(const cv::Mat& a, const cv::Mat& b, cv::Mat& difference) {
    const cv::Rect common(0, 0, std::min(a.cols, b.cols), std::min(a.rows, b.rows));
    cv::absdiff(a(common), b(common), difference);
    const double area = static_cast<double>(common.width) * static_cast<double>(common.height);
    return 1 - (1.0 - (cv::sum(difference)[0] / 255.0) / area);
}

TickResult OpenCvMotionPipeline::Tick(const Picture& live, uint32_t nowMs) {
    const cv::Mat frame(live.Height(), live.Width(), CV_8UC3, const_cast<uint8_t*>(live.Data()));
    cv::swap(previous_, conditioned_);
    ++pictureCount_;
    Condition(frame);

    TickResult result;
    if (pictureCount_ > 1) {
        // As DetectMotion does: the previous picture, not needed after, becomes the difference.
        result.level = DifferenceLevel(conditioned_, previous_, previous_);
        cv::swap(previous_, difference_);
    }
    result.motion = result.level > MotionThreshold;
    if (result.motion) lastMotionMs_ = nowMs;
    if (pictureCount_ == 1) {
        conditioned_.copyTo(background_);
        return result;
    }
    // The background difference picture is shown only after a quiet tick, but the sum of an
    // absdiff picture is OpenCV's fastest way to the level: cv::norm(NORM_L1) of the two takes longer.
    const double backgroundLevel = DifferenceLevel(conditioned_, background_, backgroundDifference_);
    if (backgroundLevel > MotionThreshold) {
        if (nowMs - lastMotionMs_ > static_cast<uint32_t>(BackgroundStabilityPeriodMs))
            conditioned_.copyTo(background_);
        return result;
    }
    cv::swap(difference_, backgroundDifference_);
    conditioned_.copyTo(background_);
    return {false, backgroundLevel};
}

}  // namespace kv::bench
