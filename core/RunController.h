#pragma once

#include "camera/ShotConfirmation.h"
#include "core/Arming.h"
#include "core/FoliageAdvice.h"
#include "core/FreeSpaceGuard.h"
#include "core/RunRemote.h"
#include "core/RunState.h"
#include "core/ToldOnce.h"
#include "core/TriggerLatency.h"
#include "motion/QuietLevel.h"
#include "motion/TriggerRules.h"
#include "platform/Services.h"
#include "settings/ShootingParams.h"
#include "settings/TriggerRuleParams.h"
#include "texts/Texts.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// The monitor timer's interval until the first refresh sets one, ms.
inline constexpr uint32_t StartMonitorInterval = 500;

// The motion indicator: no motion in the last analysis, motion, or motion that is being acted on.
enum class MotionIndicator : uint8_t { Off, Seen, Acting };

// What the window shows of the run.
struct RunSnapshot {
    RunState state = RunState::Setup;
    ShootMode mode = ShootMode::NoMode;
    bool armed = false;        // the auto-shoot button
    bool triggerDown = false;  // the trigger button
    int32_t shotCount = 0;
    int32_t shotLimit = 0;
    std::string statusText;
    // The last thing the run did on its own that the user should know of (auto shooting
    // turned off or on again, saving failing or working again), with its time of day; empty
    // when there is none.
    std::string note;
    MotionIndicator indicator = MotionIndicator::Off;
    double motionLevel = 0;
    // Once connected, the time of the last motion seen since the start, if any.
    std::optional<platform::LocalDateTime> lastMotion;
    uint32_t monitorInterval = StartMonitorInterval;  // for the monitor timer, ms
    // Today's trigger latencies, ms: the last and the 95th percentile.
    std::optional<double> lastLatencyMs;
    std::optional<double> latencyPercentile95Ms;
    // The level of the quiet scene, once enough ticks of the last minute tell it.
    std::optional<double> quietLevel;
};

// How closing a dialog affects the run: back to the state held before, or connect anew
// because the dialog may have changed the connection.
enum class DialogEffect : uint8_t { ReturnToState, Reconnect };
struct OpenDialog {
    RunState returnTo;
    DialogEffect effect = DialogEffect::ReturnToState;
};

// The run: its state machine with the entry and exit actions, the armed flag, mode, shot
// count, quiet time and the timed transitions, and what a monitor tick makes of the live
// picture. It takes commands from the program core, calls out to EOS Utility, the live
// pipeline and its outbox, and leaves what a client shows in its snapshot.
//
// Time is the 32-bit tick counter of the injected clock, compared by unsigned difference so
// that its wrap changes nothing. Every state change writes one trace line.
class RunController : private UserTexts {
public:
    // The shooting parameters are read anew at every use; the three roles of the outside, the
    // shooting parameters and the services must outlive the controller.
    RunController(UtilityDriver& utility, LivePictureWork& live, RunOutbox& outbox, const ShootingParams& shooting,
                  platform::Services& services);
    RunController(RunRemote& remote, const ShootingParams& shooting, platform::Services& services)
        : RunController(remote, remote, remote, shooting, services) {}

    // The trigger rules, read anew at every tick; every rule is off until they are given. They
    // must outlive the controller.
    void UseTriggerRules(const TriggerRuleParams& rules) { triggerRules_ = &rules; }

    // The mode restored at the start; no transition.
    void RestoreMode(ShootMode mode) { mode_ = mode; }

    // The window is shown: connect; the first connection with the shutter button releases it
    // once, in case a program that ended while Shooting left it pressed. Closing: back to Setup.
    void Start();
    void Stop();
    // One monitor tick: keep the connection, capture and analyse the live picture, and turn
    // an armed motion into a shot sequence or an automatic movie. Not re-entered; an error
    // ends in Setup.
    void Tick();
    // One display refresh: the toggles of the state, the monitor interval, and the state's
    // timed transition. An error ends in Setup and is reported once.
    void Refresh();
    // The timer set for NextDeadline() fired: the state's timed transition, when due, as the
    // refresh makes it.
    void DeadlineReached();

    // The user's click on the auto-shoot button.
    void SetArmed(bool armed);
    // The trigger button was clicked (it toggles): a manual shot, or a manual movie started
    // or stopped.
    void Trigger();
    // Switching between a photo mode and movie mode needs the camera switched and another
    // connection.
    void ChangeMode(ShootMode mode);
    // The user's monitor interval, ms, used while Ready or Monitoring.
    void SetUserInterval(uint32_t ms) { userInterval_ = ms; }
    // The monitored area was drawn: the scene is to stabilise again.
    void AreaChanged();
    // A dialog runs in Setup, with the armed state kept. Closed, one that returns to the state
    // held before goes on armed as before; one that connects anew keeps the arming only as far
    // as staying armed after reconnecting does.
    OpenDialog DialogOpened(DialogEffect effect);
    void DialogClosed(const OpenDialog& dialog);
    // Something the window found that the user should know of, shown as the run's note.
    void Tell(const std::string& text);

    RunState State() const { return state_; }
    ShootMode Mode() const { return mode_; }
    bool Armed() const { return arming_.armed; }
    bool TriggerDown() const { return triggerDown_; }
    int32_t ShotCount() const { return shotCount_; }
    const std::string& StatusText() const { return statusText_; }
    const std::string& Note() const { return note_; }
    // How often an armed run went on by itself after a reconnection.
    int32_t ResumedAfterReconnect() const { return resumedAfterReconnect_; }
    uint32_t MonitorInterval() const { return monitorInterval_; }
    // The pictures' drive has less free space than the settings ask to keep: nothing is saved.
    bool DiskLow() const { return diskLow_.Told(); }
    // How the shot whose shutter is pressed now came about.
    PressKind PressKindOfShot() const;
    RunSnapshot Snapshot() const;
    // The tick from which the current state's timed transition is made; none for states that
    // wait for an event. Every change of it is passed to RunOutbox::ScheduleDeadline.
    std::optional<uint32_t> NextDeadline() const;

private:
    // Publishes the deadline when an event has been handled, also when it failed.
    struct PublishOnExit {
        RunController& run;
        ~PublishOnExit() { run.PublishDeadline(); }
    };

    // A shot sequence from the motion that started it to its last shot, or a manual shot.
    struct ShotUnderWay {
        bool automatic = false;     // the shot pressed now was started by motion
        bool dry = false;           // the dry run's: nothing to release at the camera
        bool burstShotDue = false;  // the next shot is one of the burst's
        bool burst = false;         // the shot pressed now is one of the burst's
        int32_t burstShotsLeft = 0;
        // The fine clock at the start of the tick whose motion started the sequence.
        int64_t motionTickMicroseconds = 0;
    };
    struct MovieUnderWay {
        bool dry = false;  // started in a dry run: nothing to stop at the camera either
    };
    // The live view cannot be seen: nothing analysed, pressed or saved.
    struct LivePause {
        std::string statusBefore;  // the status text the pause's text replaced
    };
    // Entering Monitoring from Ready starts a run afresh, unless a resumed run goes on.
    enum class Entry : uint8_t { Fresh, ContinuingRun };

    uint32_t Now() const;
    void ChangeState(RunState newState, Entry entry = Entry::Fresh);
    void KeepOrEndShot(RunState newState);
    void RunExitActions(RunState oldState);
    void RunEntryActions(RunState oldState, RunState newState, Entry entry);
    // Arming moved by the event in the current state; the verdict says what to show and tell.
    ArmingVerdict MoveArming(ArmingEvent event);
    void TellArming(const ArmingVerdict& verdict);
    void EnterShooting(RunState oldState);
    bool SaveLivePicture();
    bool WatchesDisk() const;
    bool CheckDiskRoom(bool fresh);
    void StartFramesOfShot();
    void ClickMovieOrTell(bool starting);
    void ConnectionLost(ArmingEvent event);
    void FallBackToSetup(const std::string& message);
    bool RunTick();
    void MakeTimedTransitionReported(uint32_t lead);
    void PublishDeadline();
    void TakeMotionResult(const MotionResult& result);
    bool TriggerOnMotion();
    bool TriggerOnInterval();
    bool LiveViewClear(const LiveViewVerdict& verdict);
    void PauseForLiveView(const LiveViewVerdict& verdict);
    void ApplyStateToToggles();
    void UpdateMonitorInterval();
    void MakeTimedTransition(uint32_t lead);
    void MakeRefreshDecision();
    RunState TimedExitTarget();
    // The timed exit of the current state: measured from start, due at deadline.
    struct TimedSpan {
        uint32_t start;
        uint32_t deadline;
    };
    std::optional<TimedSpan> TimedExitSpan() const;
    void CheckShotLimit();
    // The event log: every event goes to RunOutbox::Record with its local time.
    void Log(RunEvent event);
    void Log(EventKind kind, std::string text = {});
    // Tell, logged as an event of that kind.
    void TellAs(EventKind kind, const std::string& text);
    void LogShot(bool automatic, bool pressed, std::optional<int64_t> pressedAt, bool saved,
                 std::optional<int64_t> savedAt);
    double MsSinceMotionTick(int64_t preciseMicroseconds) const;
    bool DecideMotion(const MotionResult& result);
    void TellActiveHours(TriggerVerdict verdict);
    void SendNoiseFloor();
    void SendRegionRules();
    void AdviseFoliagePreset(const MotionResult& result);
    bool NextBurstShot();
    void LearnQuietLevel(const MotionResult& result);

    UtilityDriver& utility_;
    LivePictureWork& live_;
    RunOutbox& outbox_;
    const ShootingParams& shooting_;
    platform::Services& services_;

    RunState state_ = RunState::Setup;
    ShootMode mode_ = ShootMode::NoMode;
    Arming arming_;
    bool triggerDown_ = false;
    int32_t shotCount_ = 0;
    std::string statusText_;
    uint32_t stateEnteredTick_ = 0;
    uint32_t quietSinceTick_ = 0;
    bool motionDetected_ = false;
    double motionLevel_ = 0;
    double motionRegionShare_ = 0;  // the last analysed tick's largest region
    // Once connected, the last motion seen since the start.
    std::optional<platform::LocalDateTime> lastMotion_;
    uint32_t userInterval_ = 1000;
    uint32_t monitorInterval_ = StartMonitorInterval;
    std::string note_;
    int32_t resumedAfterReconnect_ = 0;
    // The notices told once: saving fails, the active hours are over, the drive is low.
    ToldOnce saveFailing_;
    ToldOnce outsideHoursTold_;
    ToldOnce diskLow_;
    bool inStateChange_ = false;
    bool inTick_ = false;
    // The next connection to the shutter button releases it once.
    bool releaseAtConnect_ = false;
    std::optional<uint32_t> publishedDeadline_;
    // The run waits in Stabilizing while paused, and stays armed through it when it was armed.
    std::optional<LivePause> livePause_;
    // The fine clock at the start of the current tick.
    int64_t tickStartMicroseconds_ = 0;
    std::optional<ShotUnderWay> shot_;
    std::optional<uint32_t> intervalDue_;  // the tick of the next interval shot, while they are on
    std::optional<MovieUnderWay> movie_;
    TriggerLatency latency_;
    // The trigger rules: the user's settings and the decision's count of motion ticks.
    const TriggerRuleParams* triggerRules_ = nullptr;
    TriggerDecider decider_;
    bool outsideHours_ = false;  // as the last analysed tick found
    std::optional<int32_t> noiseFloorSent_;
    std::optional<TriggerRules> regionRulesSent_;
    // Whether the triggers look like leaves in the wind: the preset is suggested once.
    FoliageAdvice foliageAdvice_;
    // The levels of the quiet scene: learnt while Ready, and while Monitoring from the ticks
    // under the threshold; forgotten when the area changes or the connection is made anew.
    QuietLevel quietLevel_;
    FreeSpaceGuard diskGuard_;
};

}  // namespace kv
