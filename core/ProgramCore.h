#pragma once

#include "core/CameraPictureCheck.h"
#include "core/LivePipeline.h"
#include "core/MonitoredAreaFile.h"
#include "core/RunController.h"
#include "core/RunEventLog.h"
#include "core/RunPrompts.h"
#include "core/RunState.h"
#include "texts/Texts.h"
#include "ui/Timer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kv {

class ProgramSettings;
class TEosUtility;
namespace platform {
class Desktop;
struct Services;
}
namespace ui {
class Backend;
}

// Everything a client shows of the program, as one copy.
struct CoreSnapshot {
    RunSnapshot run;
    double threshold = 0;
    bool dryRun = false;
    bool recording = false;
    // Counts that move when the live picture was captured, analysed, or its area replaced.
    uint64_t captures = 0;
    uint64_t analyses = 0;
    uint64_t areaVersion = 0;
    CameraPictureStatus camera;
};

// The program without its window: the run, EOS Utility's windows it drives, the live pipeline,
// the event log and the monitored area's file, kept going by its own timers (the monitor tick,
// a refresh five times a second, and the deadline of a timed state). A client reads copies of
// its snapshot and its events and sends commands; nothing in it knows which client asked. The
// window is its first client.
//
// Its methods run on the thread of its timers' message loop; Snapshot, EventsAfter and Post
// may be called from any thread.
class ProgramCore : private UserTexts {
public:
    // backend, services, desktop and settings outlive the core.
    ProgramCore(ui::Backend& backend, platform::Services& services, platform::Desktop& desktop,
                ProgramSettings& settings);
    ~ProgramCore();
    ProgramCore(const ProgramCore&) = delete;
    ProgramCore& operator=(const ProgramCore&) = delete;

    // Where the camera's pictures are looked for once a folder is set; without, no shot waits
    // for its picture.
    void UseCameraPictures(CameraPictureCheck::SourceFactory makeSource);

    // The client that answers the run's questions; none asks nothing.
    void UsePrompts(RunPrompts* prompts) { prompts_ = prompts; }

    // The window is shown: connect. Closing: back to Setup, the area kept, a recording ended.
    void Start();
    void Stop();

    // The mode restored at the start; no transition.
    void RestoreMode(ShootMode mode) { run_->RestoreMode(mode); }

    // Commands.
    void SetArmed(bool armed);
    void Trigger();
    void ChangeMode(ShootMode mode);
    void SetThreshold(double threshold);
    void SetMonitorInterval(uint32_t ms);
    // The monitored area was drawn or cleared.
    void AreaChanged();
    OpenDialog DialogOpened(DialogEffect effect);
    void DialogClosed(const OpenDialog& dialog);
    // Records the live view into a new folder in parent; the outcome is told.
    void StartRecording(const std::string& parent, uint32_t minutes);
    void StopRecording();
    // One press of the shutter outside the run (to find the camera's picture folder): down
    // now, up after the shutter press time. False when EOS Utility is not connected for photos.
    bool PressShutterOnce();
    // Something a client found that the user should know of, shown as the run's note.
    void Tell(const std::string& text);
    // A command from another thread, carried out on the core's thread at its next refresh.
    void Post(std::function<void(ProgramCore&)> command);

    // Reading, from any thread: the state as of the last refresh or command (at most 200 ms old).
    CoreSnapshot Snapshot() const;
    // The same, made now; on the core's thread.
    CoreSnapshot Current() const;
    std::vector<NumberedEvent> EventsAfter(uint64_t after) const { return log_.EventsAfter(after); }

    // Reading on the core's thread.
    const RunController& Run() const { return *run_; }
    const LivePipeline& Pipeline() const { return *pipeline_; }
    LiveView& Live() { return pipeline_->Live(); }
    const LiveView& Live() const { return pipeline_->Live(); }
    const EventList& Events() const { return log_.Events(); }
    double Threshold() const { return pipeline_->Threshold(); }
    // Moves whenever the monitored area was replaced by the core (loaded, or cut to the picture).
    uint64_t AreaVersion() const { return areaVersion_; }
    // EOS Utility's windows as the last connection found them, for the window's placing.
    TEosUtility& Utility() { return *utility_; }
    // The user's application-data folder + "\\Kestrelview" (the monitored area's file).
    const std::string& AppDataFolder() const { return appDataFolder_; }
    // The user's pictures folder + "\\Kestrelview", the default root of saved pictures.
    const std::string& PicturesFolder() const { return picturesFolder_; }
    const std::string& SelectionFileName() const { return areaFile_->FileName(); }

    // Hooks for the window, called on the core's thread: after each event is recorded, after
    // each monitor tick, and when a connection is made (before its first capture).
    std::function<void(const RunEvent&)> OnEvent;
    std::function<void()> OnTick;
    std::function<void()> OnConnected;

    ui::Timer MonitorTimer;
    ui::Timer RefreshTimer;
    // One-shot: ends the run's timed state at its deadline, ahead of repaints and the other timers.
    ui::Timer DeadlineTimer;
    // One-shot: releases the shutter of PressShutterOnce.
    ui::Timer ReleaseTimer;

private:
    class UtilityPort;
    class PipelinePort;
    class Outbox;

    void CreateUserFolders();
    void MonitorTick();
    void Refresh();
    void DeadlineTimerTimer();
    void ScheduleDeadline(std::optional<uint32_t> tick);
    void TellPipelineNews();
    void LoadArea();
    void RunPosted();
    void Publish();
    void Record(const RunEvent& event);
    void CheckCameraPictures();
    void ReleaseShutterOnce();

    platform::Services& services_;
    ProgramSettings& settings_;
    std::unique_ptr<TEosUtility> utility_;
    std::unique_ptr<LivePipeline> pipeline_;
    RunEventLog log_;
    std::unique_ptr<MonitoredAreaFile> areaFile_;
    std::unique_ptr<UtilityPort> utilityPort_;
    std::unique_ptr<PipelinePort> pipelinePort_;
    std::unique_ptr<Outbox> outbox_;
    std::unique_ptr<RunController> run_;
    std::unique_ptr<CameraPictureCheck> camera_;
    RunPrompts* prompts_ = nullptr;
    std::string appDataFolder_;
    std::string picturesFolder_;
    uint64_t areaVersion_ = 0;

    mutable std::mutex mutex_;  // guards published_ and posted_
    CoreSnapshot published_;
    std::deque<std::function<void(ProgramCore&)>> posted_;
};

}  // namespace kv
