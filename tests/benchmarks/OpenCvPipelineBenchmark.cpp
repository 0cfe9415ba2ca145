/*
 * Times one motion tick written with OpenCV over a repeating cycle of frames of one size, and
 * reports a copy-bandwidth bound in milliseconds beside the timing. The local pipeline class turns
 * each BGR frame to grey and scales it so the non-black pixels average about 128. It compares the
 * result with the previous tick's picture and with a background picture. The background is
 * replaced once a stability period has passed. BM_OpenCvPipeline warms the pipeline up untimed,
 * then times one Tick per benchmark iteration, so every timed tick has a previous and a background
 * picture.
 */
#include "CopyBandwidth.h"
#include "MotionBenchmarks.h"

#include <opencv2/core.hpp>

#include <cmath>
#include <vector>

namespace kv::bench {
namespace {

// A motion tick written with OpenCV: grey with the same weights, brightness normalised to a
// mean of 128 over the non-black pixels, then compared with the previous conditioned picture
// and with a background refreshed once per stability period. Mats persist across ticks.
class OpenCvMotionPipeline {
public:
    // Returns a level from 0 to 1, the smaller of the two mean differences. It returns 0 on the
    // first tick.
    double Tick(const Picture& live, uint32_t tickMs) {
        const cv::Mat frame(live.Height(), live.Width(), CV_8UC3, const_cast<uint8_t*>(live.Data()));
        // A 1x3 matrix on a three-channel picture gives a one-channel picture, saturated to 8
        // bits.
        cv::transform(frame, grey_, cv::Matx13f(0.08f, 0.71f, 0.21f));  // blue, green, red

        const int nonBlack = cv::countNonZero(grey_);
        const double sum = cv::sum(grey_)[0];
        // This equals 256 * 128 / mean over the non-black pixels, rounded. For example, a mean of
        // 64 gives 512, and convertTo then scales by 2. An all-black picture keeps 256, a scale of
        // 1, so there is no division by zero.
        const double factor = nonBlack > 0 && sum > 0 ? std::nearbyint(32768.0 * nonBlack / sum) : 256.0;
        grey_.convertTo(conditioned_, CV_8U, factor / 256.0);

        double level = 0;
        // The first tick seeds the background and its time, and reports no motion.
        if (previous_.empty()) {
            conditioned_.copyTo(background_);
            backgroundTickMs_ = tickMs;
        } else {
            const double pixels = static_cast<double>(conditioned_.total());
            cv::absdiff(conditioned_, previous_, previousDiff_);
            // The sum of absolute differences, divided by 255 and by the pixel count, is the mean
            // change as a fraction of full scale.
            const double previousLevel = cv::sum(previousDiff_)[0] / 255.0 / pixels;
            cv::absdiff(conditioned_, background_, backgroundDiff_);
            const double backgroundLevel = cv::sum(backgroundDiff_)[0] / 255.0 / pixels;
            // Taking the minimum means a tick counts as moving only if it differs from both
            // pictures.
            level = std::min(previousLevel, backgroundLevel);
        }
        conditioned_.copyTo(previous_);
        // The unsigned subtraction still gives the elapsed time when the tick counter wraps.
        if (tickMs - backgroundTickMs_ >= static_cast<uint32_t>(BackgroundStabilityPeriodMs)) {
            conditioned_.copyTo(background_);
            backgroundTickMs_ = tickMs;
        }
        return level;
    }

private:
    cv::Mat grey_, conditioned_, previous_, background_, previousDiff_, backgroundDiff_;
    uint32_t backgroundTickMs_ = 0;
};

}  // namespace

void BM_OpenCvPipeline(benchmark::State& state, FrameSize size) {
    const std::vector<Picture>& frames = FrameCycle(size);
    OpenCvMotionPipeline pipeline;
    uint32_t tick = 0;
    std::size_t frame = 0;
    // The warm-up ticks allocate the Mats and fill the previous and background pictures before
    // timing starts.
    for (int i = 0; i < WarmUpTicks; ++i) {
        frame = (frame + 1) % frames.size();
        pipeline.Tick(frames[frame], tick += TickIntervalMs);
    }

    for (auto _ : state) {
        frame = (frame + 1) % frames.size();
        // DoNotOptimize keeps the returned level, so the tick cannot be optimised away.
        benchmark::DoNotOptimize(pipeline.Tick(frames[frame], tick += TickIntervalMs));
    }

    state.counters["bound_ms"] = benchmark::Counter(TickBandwidthBoundMs(size.Pixels()));
}

}  // namespace kv::bench
