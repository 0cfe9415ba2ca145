#include "core/RunController.h"

#include "core/RunStateTable.h"
#include "core/ScopedFlag.h"
#include "core/TriggerRuleSettings.h"
#include "motion/TriggerPresets.h"
#include "platform/LocaleFormat.h"
#include "texts/Texts.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

namespace kv {

namespace {

// The first tick at which a pause measured from start is exceeded; a pause compares as a
// signed value, so a negative one ends its state at the first refresh.
uint32_t FirstExceeding(uint32_t start, int32_t pause, uint32_t now) {
    return pause < 0 ? now : start + static_cast<uint32_t>(pause) + 1;
}

// Ticks wrap after 2^32 ms: the distances from the start compare unsigned, so that the wrap
// changes nothing.
bool Reached(uint32_t start, uint32_t deadline, uint32_t at) { return at - start >= deadline - start; }

void Apply(bool& down, Toggle toggle) {
    if (toggle != Toggle::Keep) down = toggle == Toggle::Down;
}

TextId DisarmText(DisarmReason reason) {
    switch (reason) {
        case DisarmReason::ConnectionLost: return TextId::AutoShootingOffConnectionLost;
        case DisarmReason::ConnectionSettingsChanged: return TextId::AutoShootingOffConnectionSettingsChanged;
        case DisarmReason::AreaChanged: return TextId::AutoShootingOffAreaChanged;
        case DisarmReason::InternalError: break;
    }
    return TextId::AutoShootingOffInternalError;
}

std::string TimeOfDay(const platform::LocalDateTime& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

}  // namespace

RunController::RunController(UtilityDriver& utility, LivePictureWork& live, RunOutbox& outbox,
                             const ShootingParams& shooting, platform::Services& services)
    : UserTexts(services.locale),
      utility_(utility),
      live_(live),
      outbox_(outbox),
      shooting_(shooting),
      services_(services),
      diskGuard_(services.diskSpace, services.clock) {}

uint32_t RunController::Now() const { return services_.clock.TickCount(); }

void RunController::Start() {
    const PublishOnExit publish{*this};
    Log(EventKind::ProgramStarted);
    releaseAtConnect_ = true;
    ChangeState(RunState::Connecting);
}

void RunController::Stop() {
    const PublishOnExit publish{*this};
    ChangeState(RunState::Setup);
    Log(EventKind::ProgramClosed);
}

void RunController::ChangeState(RunState newState, Entry entry) {
    if (newState == state_) return;
    const RunState oldState = state_;
    const ScopedFlag inStateChange(inStateChange_);

    stateEnteredTick_ = Now();
    arming_ = NextArming(arming_, ArmingEvent::StateEntered, {newState}).after;
    if (newState <= RunState::Connecting) livePause_.reset();
    decider_.Reset();
    services_.debugOutput.Write("ChangeState(" + StateName(newState) + ") at " +
                                platform::FormatThousands(stateEnteredTick_, services_.locale));
    RunExitActions(oldState);
    KeepOrEndShot(newState);
    RunEntryActions(oldState, newState, entry);
    state_ = newState;
}

// The shot under way lives through the states of its sequence. A dialog's Setup, and the way
// back from it into BeforeShooting, keep its motion tick but not the rest of its burst.
void RunController::KeepOrEndShot(RunState newState) {
    if (!shot_ || newState == RunState::Shooting || newState == RunState::AfterShooting) return;
    if (newState == RunState::Setup || newState == RunState::BeforeShooting)
        shot_->burstShotsLeft = 0;
    else
        shot_.reset();
}

void RunController::RunExitActions(RunState oldState) {
    if (oldState == RunState::Shooting && !(shot_ && std::exchange(shot_->dry, false))) utility_.ReleaseShutter();
    if (oldState == RunState::ManualMovie || oldState == RunState::AutoMovie) {
        ClickMovieOrTell(false);
        Log(EventKind::MovieStopped);
    }
}

void RunController::RunEntryActions(RunState oldState, RunState newState, Entry entry) {
    switch (newState) {
        case RunState::Connecting:
            quietLevel_.Clear();
            outbox_.AskForCameraTypeIfUnknown();
            break;
        case RunState::Stabilizing:
            if ((oldState == RunState::Setup || oldState == RunState::Connecting) && utility_.CheckLiveView().Visible())
                live_.CaptureLivePicture();
            break;
        case RunState::Monitoring:
        case RunState::BeforeShooting:
            if (oldState == RunState::Ready && entry == Entry::Fresh) shotCount_ = 0;
            break;
        case RunState::Shooting:
            if (oldState == RunState::Ready) shotCount_ = 0;
            EnterShooting(oldState);
            break;
        case RunState::ManualMovie:
        case RunState::AutoMovie:
            ClickMovieOrTell(true);
            Log(EventKind::MovieStarted);
            if (newState == RunState::AutoMovie) StartFramesOfShot();
            break;
        default: break;
    }
}

// An automatic shot counts once it is taken: when the shutter is pressed, or, saving only,
// when the picture is saved. So the count is the number of shutter presses (a sequence broken
// off before Shooting counts nothing), and a folder that takes no pictures does not use up
// the shots of the run.
void RunController::EnterShooting(RunState oldState) {
    if (!shot_) shot_ = ShotUnderWay{};
    shot_->burst = std::exchange(shot_->burstShotDue, false);
    const bool automatic = oldState == RunState::BeforeShooting || shot_->burst;
    shot_->automatic = automatic;
    shot_->dry = shooting_.DryRun;
    const bool press = mode_ == ShootMode::ShootPhoto || mode_ == ShootMode::SaveAndShoot;
    const bool save = mode_ == ShootMode::SavePicture || mode_ == ShootMode::SaveAndShoot;
    std::optional<int64_t> pressedAt, savedAt;
    if (press) {
        if (shot_->dry)
            Tell(Text(TextId::DryRunWouldShoot));
        else
            utility_.PressShutter();
        pressedAt = services_.clock.PreciseMicroseconds();
        if (automatic) ++shotCount_;
    }
    const bool saved = save && CheckDiskRoom(true) && SaveLivePicture();
    if (saved) savedAt = services_.clock.PreciseMicroseconds();
    if (saved && automatic && !press) ++shotCount_;
    LogShot(automatic, press, pressedAt, saved, savedAt);
    StartFramesOfShot();
}

// A shot is logged with its file and, taken on motion, its latencies; today's latency is
// the shutter's, or in saving only, the saved picture's.
void RunController::LogShot(bool automatic, bool pressed, std::optional<int64_t> pressedAt, bool saved,
                            std::optional<int64_t> savedAt) {
    if (!pressed && !saved) return;
    RunEvent shot;
    shot.kind = EventKind::Shot;
    if (saved) shot.file = live_.LastSavedPicture();
    if (!automatic) {
        shot.text = Text(TextId::EventShot) + " (" + Text(TextId::EventByHand) + ")";
    } else {
        if (pressedAt) shot.shutterMs = MsSinceMotionTick(*pressedAt);
        if (savedAt) shot.savedMs = MsSinceMotionTick(*savedAt);
        latency_.Add(services_.clock.Now(), shot.shutterMs ? *shot.shutterMs : *shot.savedMs);
    }
    Log(std::move(shot));
}

double RunController::MsSinceMotionTick(int64_t preciseMicroseconds) const {
    const int64_t motionTick = shot_ ? shot_->motionTickMicroseconds : 0;
    return static_cast<double>(preciseMicroseconds - motionTick) / 1000.0;
}

// A movie started in a dry run is not stopped at the camera either, even if the dry run has
// been turned off since.
void RunController::ClickMovieOrTell(bool starting) {
    if (starting) movie_ = MovieUnderWay{shooting_.DryRun};
    const bool dry = movie_ && movie_->dry;
    if (!starting) movie_.reset();
    if (!dry) {
        utility_.ClickMovieRecord();
        return;
    }
    Tell(Text(starting ? TextId::DryRunWouldStartMovie : TextId::DryRunWouldStopMovie));
}

bool RunController::WatchesDisk() const {
    const bool saves = mode_ == ShootMode::SavePicture || mode_ == ShootMode::SaveAndShoot;
    return saves || shooting_.FramesBeforeShot > 0 || shooting_.FramesAfterShot > 0;
}

// Saving stops while the pictures' drive is low on space, and goes on once it has room again;
// both are told once.
bool RunController::CheckDiskRoom(bool fresh) {
    const bool room = diskGuard_.HasRoom(shooting_.LivePictureRootPath, shooting_.MinFreeDiskSpace, fresh);
    if (diskLow_.Changed(!room)) {
        Tell(room ? Text(TextId::DiskSpaceEnoughAgain)
                  : WithValues(Text(TextId::DiskSpaceLow),
                               {std::to_string(shooting_.MinFreeDiskSpace), shooting_.LivePictureRootPath}));
    }
    return room;
}

void RunController::StartFramesOfShot() {
    if (shooting_.FramesBeforeShot <= 0 && shooting_.FramesAfterShot <= 0) return;
    if (CheckDiskRoom(true)) live_.KeepFramesOfShot();
}

// A save that fails ends neither the shot nor the watch: it is told once, the next motion
// tries again, and the first save that works after failing ones is told too.
bool RunController::SaveLivePicture() {
    try {
        live_.SaveLivePicture();
    } catch (const std::exception& e) {
        const std::string told = WithValue(Text(TextId::SaveFailedTryingAgain), e.what());
        if (saveFailing_.Changed(true))
            TellAs(EventKind::Error, told);
        else
            Log(EventKind::Error, told);
        return false;
    }
    if (saveFailing_.Changed(false)) Tell(Text(TextId::SavingWorksAgain));
    return true;
}

// After an error: Setup, even when leaving the old state fails too (its exit action may be
// what failed), so that nothing is retried and nothing stays pressed.
void RunController::FallBackToSetup(const std::string& message) {
    statusText_ = "Internal error: " + message;
    Log(EventKind::Error, statusText_);
    MoveArming(ArmingEvent::InternalError);
    try {
        ChangeState(RunState::Setup);
    } catch (const std::exception&) {
        state_ = RunState::Setup;
    }
}

// A shot sequence started by the tick goes on at once with the transition the next refresh
// would make: that refresh comes at least a millisecond later, so a pause of 0 is over.
void RunController::Tick() {
    if (inTick_) return;
    const ScopedFlag inTick(inTick_);
    const PublishOnExit publish{*this};
    bool sequenceStarted = false;
    tickStartMicroseconds_ = services_.clock.PreciseMicroseconds();
    try {
        sequenceStarted = RunTick();
    } catch (const std::exception& e) {
        FallBackToSetup(e.what());
    }
    if (sequenceStarted) MakeTimedTransitionReported(1);
}

// True when the tick started a shot sequence or an automatic movie.
bool RunController::RunTick() {
    motionDetected_ = false;
    switch (state_) {
        case RunState::Setup: return false;
        case RunState::Connecting: {
            const ConnectionKind kind = ConnectionKindFor(mode_);
            const ConnectResult connected = utility_.Connect(kind);
            if (connected.ok && kind == ConnectionKind::Photo && releaseAtConnect_ && !shooting_.DryRun) {
                releaseAtConnect_ = false;
                utility_.ReleaseShutter();
            }
            if (connected.ok) {
                Log(EventKind::Connected);
                statusText_ = Text(TextId::Connected);
                ChangeState(RunState::Stabilizing);
            } else {
                statusText_ = Text(TextId::UtilityInWrongState) + connected.error;
                ChangeState(RunState::Connecting);
            }
            break;
        }
        default:
            if (!utility_.ConnectionAlive()) {
                // EOS Utility vanished with the shutter held: leaving Shooting posts the release
                // into the void, so the next connection posts it again.
                if (state_ == RunState::Shooting) releaseAtConnect_ = true;
                Log(EventKind::ConnectionLost);
                ConnectionLost(ArmingEvent::ConnectionLost);
                ChangeState(RunState::Connecting);
            }
            break;
    }
    if (state_ <= RunState::Connecting) return false;
    if (!LiveViewClear(utility_.CheckLiveView())) return false;
    if (!live_.CaptureLivePicture()) {
        statusText_ = Text(TextId::LiveViewNotCaptured);
        Log(EventKind::ConnectionLost, statusText_);
        ConnectionLost(ArmingEvent::ConnectionLost);
        ChangeState(RunState::Connecting);
        return false;
    }
    if (live_.LivePictureIsUniform() && !LiveViewClear({LiveViewVisibility::NoPicture, {}})) return false;
    if (WatchesDisk()) CheckDiskRoom(false);
    if (RunStateRowOf(state_).analyses) {
        SendNoiseFloor();
        SendRegionRules();
        TakeMotionResult(live_.AnalyseLivePicture());
    }
    if (motionDetected_ && TriggerOnMotion()) return true;
    return TriggerOnInterval();
}

// A live picture that is hidden, off the screen or empty would show something else than the
// camera: it is not analysed, and the run pauses until it is clear again, then stabilises anew
// so that the change of picture is not taken for motion.
bool RunController::LiveViewClear(const LiveViewVerdict& verdict) {
    if (!verdict.Visible()) {
        PauseForLiveView(verdict);
        return false;
    }
    if (livePause_) {
        Log(EventKind::LiveViewClear);
        statusText_ = livePause_->statusBefore;
        livePause_.reset();
        quietSinceTick_ = Now();
    }
    return true;
}

// A shot or movie under way ends as timed (the shutter is released, a movie stops once quiet);
// every other state waits in Stabilizing, keeping the armed flag.
void RunController::PauseForLiveView(const LiveViewVerdict& verdict) {
    const bool newlyPaused = !livePause_;
    if (newlyPaused) livePause_ = LivePause{statusText_};
    decider_.Reset();
    statusText_ = LiveViewVerdictText(verdict, TextLanguage());
    if (newlyPaused) Log(EventKind::LiveViewHidden, statusText_);
    const bool underWay =
        state_ == RunState::Shooting || state_ == RunState::ManualMovie || state_ == RunState::AutoMovie;
    if (underWay) return;
    if (state_ != RunState::Stabilizing) {
        ChangeState(RunState::Stabilizing);
        MoveArming(ArmingEvent::LiveViewPaused);
    }
    quietSinceTick_ = Now();
}

// The trigger rule: an armed run turns a motion into a shot sequence (counted when the shot
// is taken) or an automatic movie.
bool RunController::TriggerOnMotion() {
    if (state_ != RunState::Monitoring || outsideHours_) return false;
    RunEvent motion;
    motion.kind = EventKind::Motion;
    // What decided: the level over the threshold, or the visitor's region over its size.
    const double visitorSize = TriggerRulesFrom(triggerRules_).visitorMinShare;
    motion.level = visitorSize > 0 ? motionRegionShare_ : motionLevel_;
    motion.threshold = visitorSize > 0 ? visitorSize : live_.AnalysisThreshold();
    motion.rule = RulesInForce(triggerRules_);
    Log(std::move(motion));
    if (mode_ == ShootMode::RecordMovie) {
        ChangeState(RunState::AutoMovie);
        return true;
    }
    ChangeState(RunState::BeforeShooting);
    shot_ = ShotUnderWay{.burstShotsLeft = BurstShotsFrom(triggerRules_) - 1,
                         .motionTickMicroseconds = tickStartMicroseconds_};
    return true;
}

// While armed, one shot every so many minutes whatever the motion, counted from arming: only
// from Monitoring (never within a shot sequence or a movie) and in the photo modes. A shot due
// while the run is busy waits until it monitors again; one due outside the active hours is left out.
bool RunController::TriggerOnInterval() {
    const int32_t minutes = shooting_.IntervalShots;
    if (minutes <= 0 || !arming_.armed || mode_ == ShootMode::RecordMovie) {
        intervalDue_.reset();
        return false;
    }
    const uint32_t period = static_cast<uint32_t>(minutes) * 60000u;
    if (!intervalDue_) intervalDue_ = Now() + period;
    if (static_cast<int32_t>(Now() - *intervalDue_) < 0 || state_ != RunState::Monitoring) return false;
    while (static_cast<int32_t>(Now() - *intervalDue_) >= 0) *intervalDue_ += period;
    if (outsideHours_) return false;
    Log(EventKind::Interval);
    ChangeState(RunState::BeforeShooting);
    shot_ = ShotUnderWay{.motionTickMicroseconds = tickStartMicroseconds_};
    return true;
}

// A shot of the burst follows the after-shot pause as long as the run is armed and the shot
// limit leaves room for it.
bool RunController::NextBurstShot() {
    if (!shot_ || shot_->burstShotsLeft <= 0 || !arming_.armed || shotCount_ >= shooting_.MaxExposuresPerRun) return false;
    --shot_->burstShotsLeft;
    shot_->burstShotDue = true;
    return true;
}

// Every analysed tick goes through the trigger rules: only their Motion is motion. A change of
// light is no motion; the background is taken anew so that the ticks after it are measured
// against the new light. Outside the active hours motion is still seen, but starts nothing.
bool RunController::DecideMotion(const MotionResult& result) {
    const platform::LocalDateTime now = services_.clock.Now();
    const TriggerVerdict verdict = decider_.Decide(TriggerRulesFrom(triggerRules_),
                                                   {result.motion, result.level, result.changedShare, now.hour * 60 + now.minute,
                                                    result.region.share, result.region.ticks, services_.clock.UnixTime()});
    if (verdict == TriggerVerdict::LightChange) {
        live_.RetakeBackground();
        Tell(Text(TextId::LightChangeBackgroundRetaken));
    } else {
        TellActiveHours(verdict);
    }
    if (verdict == TriggerVerdict::Motion) AdviseFoliagePreset(result);
    outsideHours_ = verdict == TriggerVerdict::OutsideHours;
    return verdict == TriggerVerdict::Motion || (outsideHours_ && result.motion);
}

// An armed run is told once when the active hours end and once when they begin again.
void RunController::TellActiveHours(TriggerVerdict verdict) {
    if (!arming_.armed) {
        outsideHoursTold_.Forget();
        return;
    }
    const bool outside = verdict == TriggerVerdict::OutsideHours;
    if (!outsideHoursTold_.Changed(outside)) return;
    if (!outside) {
        Tell(Text(TextId::InsideActiveHoursAgain));
        return;
    }
    if (triggerRules_->HoursBySunOn) {
        const auto sun = SunHoursEnds(*triggerRules_, services_.clock);
        Tell(sun ? WithValues(Text(TextId::OutsideActiveHours), {sun->first, sun->second})
                 : Text(TextId::OutsideActiveHoursNoSun));
        return;
    }
    Tell(WithValues(Text(TextId::OutsideActiveHours),
                    {HourText(triggerRules_->ActiveFromHour), HourText(triggerRules_->ActiveToHour)}));
}

void RunController::SendNoiseFloor() {
    if (!triggerRules_ || noiseFloorSent_ == triggerRules_->NoiseFloor) return;
    noiseFloorSent_ = triggerRules_->NoiseFloor;
    live_.SetNoiseFloor(*noiseFloorSent_);
}

// The rules on regions go to the analysis before the first analysis and whenever they change.
void RunController::SendRegionRules() {
    if (!triggerRules_) return;
    const TriggerRules rules = TriggerRulesFrom(triggerRules_);
    if (regionRulesSent_ == rules) return;
    regionRulesSent_ = rules;
    live_.SetRegionRules(rules);
}

// When most recent triggers were changes scattered over the picture, as leaves in the wind
// make them, the "Foliage in wind" preset is suggested once, unless it is in use already. The
// analysis measures the regions of every tick over the threshold, with the rules on regions on
// or off; a trigger without a measure is passed over.
void RunController::AdviseFoliagePreset(const MotionResult& result) {
    const TriggerRules rules = TriggerRulesFrom(triggerRules_);
    if (rules == WithFoliagePreset(rules)) return;
    if (foliageAdvice_.Trigger(result.region)) Tell(Text(TextId::FoliagePresetAdvice));
}

// An armed run that loses its connection is told at the refresh that sets the auto-shoot
// button up; with staying armed on, it goes on once Ready again.
void RunController::ConnectionLost(ArmingEvent event) { MoveArming(event); }

ArmingVerdict RunController::MoveArming(ArmingEvent event) {
    const ArmingStep step = NextArming(arming_, event, {state_, shooting_.StayArmedAfterReconnect});
    arming_ = step.after;
    return step.verdict;
}

void RunController::TellArming(const ArmingVerdict& verdict) {
    switch (verdict.told) {
        case ArmingNews::Nothing: break;
        case ArmingNews::ArmedByHand: Log(EventKind::Armed); break;
        case ArmingNews::DisarmedByHand: Log(EventKind::Disarmed); break;
        case ArmingNews::WentOff: {
            std::string text = Text(DisarmText(verdict.reason));
            if (verdict.backOnceReconnected) text += Text(TextId::AutoShootingBackOnceReconnected);
            TellAs(EventKind::Disarmed, text);
            break;
        }
        case ArmingNews::ResumedAfterReconnect:
            ++resumedAfterReconnect_;
            TellAs(EventKind::Armed, Text(TextId::AutoShootingResumedAfterReconnect));
            break;
    }
}

void RunController::Tell(const std::string& text) { TellAs(EventKind::Note, text); }

void RunController::TellAs(EventKind kind, const std::string& text) {
    note_ = TimeOfDay(services_.clock.Now()) + " " + text;
    Log(kind, text);
}

void RunController::Log(RunEvent event) {
    event.time = services_.clock.Now();
    outbox_.Record(event);
}

void RunController::Log(EventKind kind, std::string text) {
    RunEvent event;
    event.kind = kind;
    event.text = std::move(text);
    Log(std::move(event));
}

void RunController::LearnQuietLevel(const MotionResult& result) {
    if (state_ == RunState::Ready || (state_ == RunState::Monitoring && !result.motion))
        quietLevel_.Add(Now(), result.level);
}

void RunController::TakeMotionResult(const MotionResult& result) {
    LearnQuietLevel(result);
    motionDetected_ = DecideMotion(result);
    motionLevel_ = result.level;
    motionRegionShare_ = result.region.share;
    if (!motionDetected_) return;
    quietSinceTick_ = Now();
    lastMotion_ = services_.clock.Now();
}

void RunController::Refresh() {
    const PublishOnExit publish{*this};
    ApplyStateToToggles();
    UpdateMonitorInterval();
    MakeTimedTransitionReported(0);
}

// A timer that fires late or for a deadline that has since moved changes nothing.
void RunController::DeadlineReached() {
    const PublishOnExit publish{*this};
    const std::optional<uint32_t> deadline = NextDeadline();
    if (deadline && static_cast<int32_t>(Now() - *deadline) >= 0) MakeTimedTransitionReported(0);
}

void RunController::MakeTimedTransitionReported(uint32_t lead) {
    try {
        MakeTimedTransition(lead);
    } catch (const std::exception& e) {
        // Once, not at every refresh: in Setup the failed transition is not tried again.
        FallBackToSetup(e.what());
        outbox_.ReportError(e.what());
    }
}

void RunController::PublishDeadline() {
    const std::optional<uint32_t> deadline = NextDeadline();
    if (deadline == publishedDeadline_) return;
    publishedDeadline_ = deadline;
    outbox_.ScheduleDeadline(deadline);
}

// The toggles as the state's row says; a dialog or a paused stabilisation holds the armed state.
void RunController::ApplyStateToToggles() {
    TellArming(MoveArming(ArmingEvent::Refresh));
    Apply(triggerDown_, RunStateRowOf(state_).toggles.trigger);
}

void RunController::UpdateMonitorInterval() {
    switch (RunStateRowOf(state_).interval) {
        case IntervalRule::OneSecond: monitorInterval_ = 1000; break;
        case IntervalRule::AtMostOneSecond: monitorInterval_ = std::min<uint32_t>(monitorInterval_, 1000); break;
        case IntervalRule::User: monitorInterval_ = userInterval_; break;
        case IntervalRule::Keep: break;
    }
}

// The transition of one refresh, as if made lead ms from now: a decision of the state, else
// its timed exit once due. None while another transition is under way (the camera-type dialog
// of entering Connecting), so that transitions never interleave.
void RunController::MakeTimedTransition(uint32_t lead) {
    if (inStateChange_) return;
    const RunState before = state_;
    MakeRefreshDecision();
    if (state_ != before) return;
    const std::optional<TimedSpan> span = TimedExitSpan();
    if (span && Reached(span->start, span->deadline, Now() + lead)) ChangeState(TimedExitTarget());
}

// The refresh's transitions that are decisions rather than timed exits.
void RunController::MakeRefreshDecision() {
    switch (state_) {
        case RunState::Connecting:
            quietSinceTick_ = Now();
            motionDetected_ = false;
            break;
        case RunState::Ready: {
            const ArmingVerdict verdict = MoveArming(ArmingEvent::ReadyCheck);
            TellArming(verdict);
            const bool resumed = verdict.told == ArmingNews::ResumedAfterReconnect;
            if (verdict.monitor) ChangeState(RunState::Monitoring, resumed ? Entry::ContinuingRun : Entry::Fresh);
            break;
        }
        case RunState::Monitoring:
            if (!arming_.armed) ChangeState(RunState::Ready);
            CheckShotLimit();
            break;
        default: break;
    }
}

// The row's next state, unless a run armed before stabilising goes on, or a burst has shots left.
RunState RunController::TimedExitTarget() {
    const bool keptArmed = arming_.hold == ArmingHold::WhileStabilizing && arming_.armed;
    if (state_ == RunState::Stabilizing && keptArmed) return RunState::Monitoring;
    if (state_ == RunState::AfterShooting && NextBurstShot()) return RunState::Shooting;
    return RunStateRowOf(state_).exit.next;
}

// The span of the state's timed exit; none while the live view pauses the stabilisation.
std::optional<RunController::TimedSpan> RunController::TimedExitSpan() const {
    const TimedExit& exit = RunStateRowOf(state_).exit;
    if (exit.from == TimedFrom::None) return std::nullopt;
    if (state_ == RunState::Stabilizing && livePause_) return std::nullopt;
    const uint32_t start = exit.from == TimedFrom::Entering ? stateEnteredTick_ : quietSinceTick_;
    if (exit.pause) return TimedSpan{start, FirstExceeding(start, shooting_.*exit.pause, Now())};
    return TimedSpan{start, start + static_cast<uint32_t>(exit.monitorIntervals) * monitorInterval_};
}

void RunController::CheckShotLimit() {
    const int32_t limit = shooting_.MaxExposuresPerRun;
    if (shotCount_ < limit) return;
    MoveArming(ArmingEvent::ShotLimit);
    Log(EventKind::ShotLimit, Text(TextId::EventShotLimit) + " (" + std::to_string(limit) + ")");
    ChangeState(RunState::Ready);
    outbox_.TellShotLimitReached(limit);
}

std::optional<uint32_t> RunController::NextDeadline() const {
    const std::optional<TimedSpan> span = TimedExitSpan();
    if (!span) return std::nullopt;
    return span->deadline;
}

// Arming by hand starts afresh: what was told of the run before is past.
void RunController::SetArmed(bool armed) {
    TellArming(MoveArming(armed ? ArmingEvent::ArmByHand : ArmingEvent::DisarmByHand));
    if (!armed) return;
    note_.clear();
    outsideHoursTold_.Forget();
    saveFailing_.Forget();
    diskLow_.Forget();
}

void RunController::Trigger() {
    const PublishOnExit publish{*this};
    // Nothing is pressed or saved while the live view cannot be seen; a movie may be stopped.
    const bool stopsMovie =
        mode_ == ShootMode::RecordMovie && (state_ == RunState::ManualMovie || state_ == RunState::AutoMovie);
    if (livePause_ && !stopsMovie) return;
    triggerDown_ = !triggerDown_;
    if (mode_ != ShootMode::RecordMovie)
        ChangeState(RunState::Shooting);
    else if (state_ == RunState::ManualMovie || state_ == RunState::AutoMovie)
        ChangeState(RunState::Monitoring);
    else
        ChangeState(RunState::ManualMovie);
}

void RunController::ChangeMode(ShootMode mode) {
    const PublishOnExit publish{*this};
    const ShootMode oldMode = mode_;
    mode_ = mode;
    const bool toMovie = oldMode != ShootMode::RecordMovie && mode_ == ShootMode::RecordMovie;
    const bool fromMovie = oldMode == ShootMode::RecordMovie && mode_ != ShootMode::RecordMovie;
    if (!toMovie && !fromMovie) return;
    ConnectionLost(ArmingEvent::ConnectionSettingsChanged);
    ChangeState(RunState::Setup);
    outbox_.TellToSwitchCameraMode(toMovie);
    ChangeState(RunState::Connecting);
}

// Drawing and completing a polygon alike restart the stabilisation.
void RunController::AreaChanged() {
    const PublishOnExit publish{*this};
    quietSinceTick_ = Now();
    decider_.Reset();
    quietLevel_.Clear();
    MoveArming(ArmingEvent::AreaChanged);
    ChangeState(RunState::Stabilizing);
}

OpenDialog RunController::DialogOpened(DialogEffect effect) {
    const PublishOnExit publish{*this};
    const OpenDialog dialog{effect == DialogEffect::Reconnect ? RunState::Connecting : state_, effect};
    MoveArming(ArmingEvent::DialogOpened);
    ChangeState(RunState::Setup);
    return dialog;
}

// Dialogs that change nothing about the connection return to the state held before; its
// entry actions run again.
void RunController::DialogClosed(const OpenDialog& dialog) {
    const PublishOnExit publish{*this};
    MoveArming(ArmingEvent::DialogClosed);
    if (dialog.effect == DialogEffect::Reconnect) ConnectionLost(ArmingEvent::ConnectionSettingsChanged);
    ChangeState(dialog.returnTo);
}

PressKind RunController::PressKindOfShot() const {
    if (!shot_ || !shot_->automatic) return PressKind::Manual;
    return shot_->burst ? PressKind::Burst : PressKind::Automatic;
}

RunSnapshot RunController::Snapshot() const {
    RunSnapshot s;
    s.state = state_;
    s.mode = mode_;
    s.armed = arming_.armed;
    s.triggerDown = triggerDown_;
    s.shotCount = shotCount_;
    s.shotLimit = shooting_.MaxExposuresPerRun;
    s.statusText = statusText_;
    s.note = note_;
    const bool acting = RunStateRowOf(state_).acting;
    s.indicator = !motionDetected_ ? MotionIndicator::Off : acting ? MotionIndicator::Acting : MotionIndicator::Seen;
    s.motionLevel = motionLevel_;
    if (state_ > RunState::Connecting) s.lastMotion = lastMotion_;
    s.monitorInterval = monitorInterval_;
    const platform::LocalDateTime today = services_.clock.Now();
    s.lastLatencyMs = latency_.Last(today);
    s.latencyPercentile95Ms = latency_.Percentile95(today);
    s.quietLevel = quietLevel_.Level(Now());
    return s;
}

}  // namespace kv
