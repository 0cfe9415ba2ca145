/*
 * Carries each live picture from EOS Utility's live view into the LiveView, then on to the frames
 * kept around a shot, the recording, the motion processor and the level history. A failed capture
 * touches none of them. Saved pictures go through PictureSaver.
 */
#include "core/LivePipeline.h"

#include "motion/UniformPicture.h"
#include "remote/EosUtility.h"
#include "saving/PictureSaver.h"

#include <utility>

namespace kv {

// The processor's lambdas read the clock and the stability period at each call, so a changed
// setting takes effect at the next analysis.
LivePipeline::LivePipeline(TEosUtility& utility, platform::Services& services, const ShootingParams& shooting)
    : utility_(utility),
      services_(services),
      shooting_(shooting),
      processor_([this] { return services_.clock.TickCount(); }, [this] { return shooting_.BackgroundStabilityPeriod; }),
      frames_(services, shooting),
      recording_(services) {
    // A tick over the threshold tells its regions also with the rules on regions off: the
    // window outlines the largest, and the run's advice reads what the triggers looked like.
    processor_.MeasureRegionsOnMotion(true);
}

LivePipeline::~LivePipeline() = default;

bool LivePipeline::Capture(uint32_t monitorIntervalMs, bool diskLow) {
    // On failure nothing is counted or passed to the frames or the recording.
    if (!utility_.CaptureLiveView(&live_.PictureToFill())) return false;
    ++captures_;
    frames_.Captured(live_.LivePicture(), monitorIntervalMs, diskLow);
    recording_.Captured(live_.LivePicture());
    // The flag stays set until TakeAreaClipped reads it, even across several captures.
    if (live_.ClipAreaToPicture()) areaClipped_ = true;
    return true;
}

bool LivePipeline::PictureIsUniform() const { return kv::PictureIsUniform(live_.LivePicture()); }

MotionResult LivePipeline::Analyse() {
    lastResult_ = processor_.DetectMotion(live_, threshold_);
    const bool regionsOn = processor_.Regions().Settings().on;
    history_.Add(services_.clock.TickCount(), lastResult_.level, std::nullopt,
                 regionsOn ? std::optional<double>(lastResult_.region.share) : std::nullopt);
    ++analyses_;
    return lastResult_;
}

void LivePipeline::SavePicture() {
    // Cleared first, so a throwing Save leaves it empty and the frames are not told of a picture.
    lastSavedPicture_.clear();
    lastSavedPicture_ = PictureSaver(services_).Save(live_.LivePicture(), shooting_.LivePictureRootPath,
                                                     shooting_.LivePictureFilenamePrefix);
    frames_.PictureSaved(lastSavedPicture_);
}

bool LivePipeline::TakeAreaClipped() { return std::exchange(areaClipped_, false); }

std::vector<std::string> LivePipeline::TakeNews() {
    std::vector<std::string> news = frames_.TakeNews();
    for (std::string& text : recording_.TakeNews()) news.push_back(std::move(text));
    // News is taken before Stop, because Stop drops the writer whose news it holds.
    if (recording_.Due()) news.push_back(recording_.Stop());
    return news;
}

}  // namespace kv
