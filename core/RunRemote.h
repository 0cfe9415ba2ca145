#pragma once

#include "events/RunEvent.h"
#include "motion/PictureProcessor.h"
#include "motion/TriggerRules.h"
#include "remote/ConnectionKind.h"
#include "remote/EosUtility.h"
#include "remote/LiveViewVisibility.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// What the run asks of EOS Utility: its windows and buttons.
class UtilityDriver {
public:
    virtual ~UtilityDriver() = default;

    virtual ConnectResult Connect(ConnectionKind kind) = 0;
    // True while every window the connection needs still exists.
    virtual bool ConnectionAlive() = 0;
    // Whether the live picture can be copied as the camera shows it; asked before each capture.
    virtual LiveViewVerdict CheckLiveView() { return {}; }
    virtual void PressShutter() = 0;
    virtual void ReleaseShutter() = 0;
    virtual void ClickMovieRecord() = 0;
};

// What the run asks of the live pipeline: the live picture captured, analysed, kept and saved.
class LivePictureWork {
public:
    virtual ~LivePictureWork() = default;

    // Fills the program's live picture; false, picture untouched, when there is none.
    virtual bool CaptureLivePicture() = 0;
    // True when the captured live picture is one colour throughout: the live view shows none.
    virtual bool LivePictureIsUniform() { return false; }
    // Analyses the live picture as it stands.
    virtual MotionResult AnalyseLivePicture() = 0;
    // Grey levels a pixel must change by to count in the changed share of later analyses.
    virtual void SetNoiseFloor(int32_t levels) { (void)levels; }
    // The trigger rules of later analyses: with a rule on regions on, they find the regions of
    // changed pixels.
    virtual void SetRegionRules(const TriggerRules& rules) { (void)rules; }
    // The last analysed picture becomes the background at once (after a change of light).
    virtual void RetakeBackground() {}
    // The threshold the analysis compares the level with, for the log.
    virtual double AnalysisThreshold() { return 0; }
    // Saves the live picture where the shooting settings say.
    virtual void SaveLivePicture() = 0;
    // The file the last SaveLivePicture wrote; empty when unknown.
    virtual std::string LastSavedPicture() { return {}; }
    // A shot (or an automatic movie) starts now: the frames kept from before it and those of
    // the next seconds go to the disk, beside the picture saved for it if there is one.
    virtual void KeepFramesOfShot() {}
};

// What the run sends out: the events for the log, the deadline of a timed state, and the few
// things only the user can be told or asked.
class RunOutbox {
public:
    virtual ~RunOutbox() = default;

    // An event for the log, as it happens.
    virtual void Record(const RunEvent& event) { (void)event; }
    // Call DeadlineReached at this tick, or not at all: timed states end on time rather than
    // at the next refresh.
    virtual void ScheduleDeadline(std::optional<uint32_t> tick) { (void)tick; }
    // Asks for the camera type when none is known yet, before connecting.
    virtual void AskForCameraTypeIfUnknown() = 0;
    virtual void TellShotLimitReached(int32_t limit) = 0;
    // The camera and EOS Utility must be switched to movie mode, or back to photo mode.
    virtual void TellToSwitchCameraMode(bool toMovie) = 0;
    // A transition of the refresh failed; the run is back in Setup.
    virtual void ReportError(const std::string& message) = 0;
};

// The three roles in one object, as a test's fake plays them.
class RunRemote : public UtilityDriver, public LivePictureWork, public RunOutbox {};

}  // namespace kv
