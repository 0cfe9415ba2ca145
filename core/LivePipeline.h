#pragma once

#include "core/LevelHistory.h"
#include "core/LiveFrames.h"
#include "core/LiveRecording.h"
#include "motion/LiveView.h"
#include "motion/PictureProcessor.h"
#include "platform/Services.h"
#include "settings/ShootingParams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

class TEosUtility;

// The live picture on its way through the program: captured off EOS Utility's live view into
// the program's LiveView, analysed against the threshold and the noise floor, kept as frames
// around a shot and in a recording, saved as a picture, and its level added to the history.
// The run drives it through its tick; the window only reads it.
class LivePipeline {
public:
    // utility, services and shooting outlive the pipeline; the shooting settings are read anew
    // at every use.
    LivePipeline(TEosUtility& utility, platform::Services& services, const ShootingParams& shooting);
    ~LivePipeline();
    LivePipeline(const LivePipeline&) = delete;
    LivePipeline& operator=(const LivePipeline&) = delete;

    // Fills the live picture; false, picture untouched, when there is none. A captured picture
    // is kept for the frames around a shot (not while the drive is low) and the recording; an
    // area larger than a smaller picture is cut to it, which TakeAreaClipped tells once.
    bool Capture(uint32_t monitorIntervalMs, bool diskLow);
    bool PictureIsUniform() const;
    // Analyses the live picture as it stands against the threshold; a tick over it also finds
    // its regions. While a rule on regions is on, every tick does, and the largest region's
    // share goes into the history beside the level.
    MotionResult Analyse();
    void SetNoiseFloor(int32_t levels) { processor_.SetNoiseFloor(levels); }
    void SetRegionRules(const TriggerRules& rules) { processor_.SetRegionRules(rules); }
    // The last analysis' result, as the views paint it.
    const MotionResult& LastResult() const { return lastResult_; }
    void RetakeBackground() { processor_.RetakeBackground(); }
    // Saves the live picture where the shooting settings say; throws when it cannot.
    void SavePicture();
    const std::string& LastSavedPicture() const { return lastSavedPicture_; }
    // A shot (or an automatic movie) starts now: its frames go to the disk.
    void KeepFramesOfShot() { frames_.Shot(); }

    double Threshold() const { return threshold_; }
    void SetThreshold(double threshold) { threshold_ = threshold; }

    // True once after a capture cut the monitored area to a smaller picture.
    bool TakeAreaClipped();
    // What the frames' writer and the recording have to tell, as texts; the recording ends
    // here once its time is over.
    std::vector<std::string> TakeNews();

    // How many pictures were captured and analysed: a view repaints when its count moved.
    uint64_t Captures() const { return captures_; }
    uint64_t Analyses() const { return analyses_; }

    LiveView& Live() { return live_; }
    const LiveView& Live() const { return live_; }
    const TPictureProcessor& Processor() const { return processor_; }
    const LevelHistory& History() const { return history_; }
    LevelHistory& History() { return history_; }
    const LiveFrames& Frames() const { return frames_; }
    LiveRecording& Recording() { return recording_; }
    const LiveRecording& Recording() const { return recording_; }

private:
    TEosUtility& utility_;
    platform::Services& services_;
    const ShootingParams& shooting_;
    LiveView live_;
    TPictureProcessor processor_;
    LevelHistory history_;
    LiveFrames frames_;
    LiveRecording recording_;
    double threshold_ = 0.05;
    MotionResult lastResult_;
    std::string lastSavedPicture_;
    bool areaClipped_ = false;
    uint64_t captures_ = 0;
    uint64_t analyses_ = 0;
};

}  // namespace kv
