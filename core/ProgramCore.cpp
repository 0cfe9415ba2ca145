#include "core/ProgramCore.h"

#include "platform/CommonServices.h"
#include "platform/LocaleFormat.h"
#include "platform/Services.h"
#include "remote/EosUtility.h"
#include "settings/ProgramSettings.h"

#include <algorithm>
#include <exception>

namespace kv {

namespace {

constexpr uint32_t RefreshPeriodMs = 200;

}  // namespace

// EOS Utility's windows and buttons as the run drives them; a connection made is told first.
class ProgramCore::UtilityPort : public UtilityDriver {
public:
    explicit UtilityPort(ProgramCore& core) : core_(core) {}

    ConnectResult Connect(ConnectionKind kind) override {
        const ConnectResult connected = core_.utility_->Connect(kind);
        if (connected.ok && core_.OnConnected) core_.OnConnected();
        return connected;
    }
    bool ConnectionAlive() override { return core_.utility_->CheckConnection(); }
    LiveViewVerdict CheckLiveView() override { return core_.utility_->CheckLiveView(); }
    void PressShutter() override {
        core_.utility_->PressShutterButton();
        if (core_.camera_) core_.camera_->PressSent(core_.run_->PressKindOfShot());
    }
    void ReleaseShutter() override { core_.utility_->ReleaseShutterButton(); }
    void ClickMovieRecord() override { core_.utility_->ClickMovieRecordButton(); }

private:
    ProgramCore& core_;
};

// The live pipeline as the run drives it: a capture keeps its frames at the run's interval, and
// an area cut to a smaller picture is told.
class ProgramCore::PipelinePort : public LivePictureWork {
public:
    explicit PipelinePort(ProgramCore& core) : core_(core) {}

    bool CaptureLivePicture() override {
        LivePipeline& pipeline = *core_.pipeline_;
        const bool captured = pipeline.Capture(core_.run_->MonitorInterval(), core_.run_->DiskLow());
        if (captured && pipeline.TakeAreaClipped()) {
            ++core_.areaVersion_;
            core_.run_->Tell(core_.Text(TextId::AreaClippedToPicture));
        }
        return captured;
    }
    bool LivePictureIsUniform() override { return core_.pipeline_->PictureIsUniform(); }
    MotionResult AnalyseLivePicture() override { return core_.pipeline_->Analyse(); }
    void SetNoiseFloor(int32_t levels) override { core_.pipeline_->SetNoiseFloor(levels); }
    void SetRegionRules(const TriggerRules& rules) override { core_.pipeline_->SetRegionRules(rules); }
    void RetakeBackground() override { core_.pipeline_->RetakeBackground(); }
    double AnalysisThreshold() override { return core_.pipeline_->Threshold(); }
    void SaveLivePicture() override { core_.pipeline_->SavePicture(); }
    std::string LastSavedPicture() override { return core_.pipeline_->LastSavedPicture(); }
    void KeepFramesOfShot() override { core_.pipeline_->KeepFramesOfShot(); }

private:
    ProgramCore& core_;
};

// The run's events go to the log, its deadline to the deadline timer, its questions and urgent
// news to the prompts, when a client gave any.
class ProgramCore::Outbox : public RunOutbox {
public:
    explicit Outbox(ProgramCore& core) : core_(core) {}

    void Record(const RunEvent& event) override { core_.Record(event); }
    void ScheduleDeadline(std::optional<uint32_t> tick) override { core_.ScheduleDeadline(tick); }
    void AskForCameraTypeIfUnknown() override {
        if (core_.prompts_) core_.prompts_->AskForCameraTypeIfUnknown();
    }
    void TellShotLimitReached(int32_t limit) override {
        core_.MonitorTimer.SetInterval(core_.run_->MonitorInterval());
        if (core_.prompts_) core_.prompts_->TellShotLimitReached(limit);
    }
    void TellToSwitchCameraMode(bool toMovie) override {
        if (core_.prompts_) core_.prompts_->TellToSwitchCameraMode(toMovie);
    }
    void ReportError(const std::string& message) override {
        if (core_.prompts_) core_.prompts_->ReportError(message);
    }

private:
    ProgramCore& core_;
};

ProgramCore::ProgramCore(ui::Backend& backend, platform::Services& services, platform::Desktop& desktop,
                         ProgramSettings& settings)
    : UserTexts(services.locale),
      MonitorTimer(backend, "MonitorTimer", StartMonitorInterval, true),
      RefreshTimer(backend, "RefreshTimer", RefreshPeriodMs, true),
      DeadlineTimer(backend, "DeadlineTimer", 1, false, ui::TimerKind::Precise),
      ReleaseTimer(backend, "ReleaseTimer", 100, false, ui::TimerKind::Precise),
      services_(services),
      settings_(settings),
      utility_(std::make_unique<TEosUtility>(desktop, services, settings.Interface())),
      pipeline_(std::make_unique<LivePipeline>(*utility_, services, settings.Shooting())),
      log_(pipeline_->History()),
      utilityPort_(std::make_unique<UtilityPort>(*this)),
      pipelinePort_(std::make_unique<PipelinePort>(*this)),
      outbox_(std::make_unique<Outbox>(*this)),
      run_(std::make_unique<RunController>(*utilityPort_, *pipelinePort_, *outbox_, settings.Shooting(), services)) {
    CreateUserFolders();
    areaFile_ = std::make_unique<MonitoredAreaFile>(appDataFolder_ + "\\.selection");
    pipeline_->SetThreshold(settings.MainWindow().MotionThreshold);
    run_->UseTriggerRules(settings.TriggerRules());
    MonitorTimer.OnTimer = [this] { MonitorTick(); };
    RefreshTimer.OnTimer = [this] { Refresh(); };
    DeadlineTimer.OnTimer = [this] { DeadlineTimerTimer(); };
    ReleaseTimer.OnTimer = [this] { ReleaseShutterOnce(); };
    log_.OnEvent = [this](const RunEvent& event) {
        if (OnEvent) OnEvent(event);
    };
    Publish();
}

// The run goes before the parts it drives; a shutter pressed once is never left down.
ProgramCore::~ProgramCore() {
    if (ReleaseTimer.Enabled()) ReleaseShutterOnce();
    run_.reset();
    pipeline_.reset();
}

// Both per-user folders exist from the start. A folder the shell does not know is left
// alone rather than made at the root of the current drive.
void ProgramCore::CreateUserFolders() {
    const std::string appData = GetSpecialFolderPath(services_.shell, platform::CsidlAppData);
    appDataFolder_ = ProgramFolderIn(appData);
    if (!appData.empty()) ForceDirectories(appDataFolder_);
    const std::string pictures = GetSpecialFolderPath(services_.shell, platform::CsidlMyPictures);
    picturesFolder_ = ProgramFolderIn(pictures);
    if (!pictures.empty()) ForceDirectories(picturesFolder_);
}

void ProgramCore::Start() {
    run_->Start();
    Publish();
}

bool ProgramCore::PressShutterOnce() {
    if (ReleaseTimer.Enabled() || !utility_->CheckConnection()) return false;
    try {
        utility_->PressShutterButton();
    } catch (const std::exception&) {
        return false;
    }
    if (camera_) camera_->PressSent(PressKind::Manual);
    ReleaseTimer.SetInterval(static_cast<uint32_t>(std::max(settings_.Shooting().TriggerButtonPressDownTime, 1)));
    ReleaseTimer.SetEnabled(true);
    return true;
}

void ProgramCore::ReleaseShutterOnce() {
    ReleaseTimer.SetEnabled(false);
    try {
        utility_->ReleaseShutterButton();
    } catch (const std::exception& error) {
        run_->Tell(error.what());
    }
}

void ProgramCore::Stop() {
    if (ReleaseTimer.Enabled()) ReleaseShutterOnce();
    if (!areaFile_->Save(pipeline_->Live()) && prompts_) prompts_->TellAreaNotSaved(areaFile_->FileName());
    run_->Stop();
    pipeline_->Recording().Stop();
    Publish();
}

// The tick publishes nothing: a copy per tick would cost the tick, and the refresh publishes
// within 200 ms.
void ProgramCore::MonitorTick() {
    run_->Tick();
    if (OnTick) OnTick();
}

// Five times a second: what the frames' writer and the recording have to tell, the run's
// refresh (toggles, monitor interval, timed transitions), and the area's file once connected.
void ProgramCore::Refresh() {
    RunPosted();
    TellPipelineNews();
    run_->Refresh();
    CheckCameraPictures();
    MonitorTimer.SetInterval(run_->MonitorInterval());
    if (run_->State() > RunState::Connecting && !areaFile_->Loaded()) LoadArea();
    Publish();
}

void ProgramCore::UseCameraPictures(CameraPictureCheck::SourceFactory makeSource) {
    const UserTexts& texts = *this;
    camera_ = std::make_unique<CameraPictureCheck>(services_.clock, texts, std::move(makeSource));
    camera_->Configure(settings_.Shooting());
}

// The settings are followed here, whichever way they changed. A camera that stopped answering
// switches auto shooting off when the user asked for that.
void ProgramCore::CheckCameraPictures() {
    if (!camera_) return;
    camera_->Configure(settings_.Shooting());
    for (const RunEvent& event : camera_->Poll()) {
        Record(event);
        if (event.kind == EventKind::CameraSilent && settings_.Shooting().PauseWhenCameraSilent && run_->Armed()) {
            run_->SetArmed(false);
            run_->Tell(Text(TextId::CameraSilentPausedAutoShooting));
        }
    }
}

void ProgramCore::TellPipelineNews() {
    for (const std::string& text : pipeline_->TakeNews())
        if (!text.empty()) run_->Tell(text);
}

void ProgramCore::LoadArea() {
    const MonitoredAreaFile::LoadResult loaded = areaFile_->Load(pipeline_->Live());
    if (loaded.replaced) ++areaVersion_;
    if (loaded.problem) run_->Tell(WithValue(Text(*loaded.problem), areaFile_->FileName()));
}

// The clock may stand a little behind the timer: then the same deadline is set again.
void ProgramCore::DeadlineTimerTimer() {
    run_->DeadlineReached();
    ScheduleDeadline(run_->NextDeadline());
    Publish();
}

// A deadline already passed fires at the next message-loop turn.
void ProgramCore::ScheduleDeadline(std::optional<uint32_t> tick) {
    DeadlineTimer.SetEnabled(false);
    if (!tick) return;
    const auto wait = static_cast<int32_t>(*tick - services_.clock.TickCount());
    DeadlineTimer.SetInterval(static_cast<uint32_t>(std::max(wait, 1)));
    DeadlineTimer.SetEnabled(true);
}

// A log file that cannot be written is told once, as the run's note; the run goes on.
void ProgramCore::Record(const RunEvent& event) {
    const auto failed = log_.Record(event, services_.clock.TickCount(), settings_.Shooting().LivePictureRootPath,
                                    TextLanguage());
    if (failed && run_) run_->Tell(WithValue(Text(TextId::EventLogNotWritten), *failed));
}

void ProgramCore::SetArmed(bool armed) {
    run_->SetArmed(armed);
    Publish();
}

void ProgramCore::Trigger() {
    run_->Trigger();
    Publish();
}

void ProgramCore::ChangeMode(ShootMode mode) {
    run_->ChangeMode(mode);
    Publish();
}

void ProgramCore::SetThreshold(double threshold) {
    pipeline_->SetThreshold(threshold);
    settings_.SetText(SettingId::MotionThreshold, platform::FormatFloat15(threshold, services_.locale));
    Publish();
}

void ProgramCore::SetMonitorInterval(uint32_t ms) {
    run_->SetUserInterval(ms);
    Publish();
}

void ProgramCore::AreaChanged() {
    run_->AreaChanged();
    Publish();
}

OpenDialog ProgramCore::DialogOpened(DialogEffect effect) {
    const OpenDialog dialog = run_->DialogOpened(effect);
    Publish();
    return dialog;
}

void ProgramCore::DialogClosed(const OpenDialog& dialog) {
    run_->DialogClosed(dialog);
    Publish();
}

void ProgramCore::StartRecording(const std::string& parent, uint32_t minutes) {
    try {
        run_->Tell(pipeline_->Recording().Start(parent, minutes * 60 * 1000));
    } catch (const std::exception& error) {
        run_->Tell(WithValue(Text(TextId::RecordingNotWritten), error.what()));
    }
    TellPipelineNews();
    Publish();
}

void ProgramCore::StopRecording() {
    const std::string ended = pipeline_->Recording().Stop();
    if (!ended.empty()) run_->Tell(ended);
    TellPipelineNews();
    Publish();
}

void ProgramCore::Tell(const std::string& text) {
    run_->Tell(text);
    Publish();
}

void ProgramCore::Post(std::function<void(ProgramCore&)> command) {
    const std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(command));
}

void ProgramCore::RunPosted() {
    std::deque<std::function<void(ProgramCore&)>> commands;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        commands.swap(posted_);
    }
    for (auto& command : commands) command(*this);
}

CoreSnapshot ProgramCore::Current() const {
    CoreSnapshot s;
    s.run = run_->Snapshot();
    s.threshold = pipeline_->Threshold();
    s.dryRun = settings_.Shooting().DryRun;
    s.recording = pipeline_->Recording().Active();
    s.captures = pipeline_->Captures();
    s.analyses = pipeline_->Analyses();
    s.areaVersion = areaVersion_;
    if (camera_) s.camera = camera_->Status();
    return s;
}

void ProgramCore::Publish() {
    CoreSnapshot current = Current();
    const std::lock_guard<std::mutex> lock(mutex_);
    published_ = std::move(current);
}

CoreSnapshot ProgramCore::Snapshot() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return published_;
}

}  // namespace kv
