// The run-state machine: ChangeState with its exit and entry actions, and the timed
// transitions that the refresh makes.
#include "app/FormMain.h"
#include "app/ScopedFlag.h"
#include "app/ProgramWindows.h"
#include "platform/LocaleFormat.h"
#include "platform/Services.h"
#include "ui/Backend.h"
#include "remote/EosUtility.h"
#include "remote/FormParamsEosUtility.h"
#include "remote/FormQueryCameraType.h"
#include "settings/CommonServices.h"
#include "settings/FormParamsShooting.h"
#include "settings/Language.h"

#include <cstdio>

namespace kv {

namespace {

uint32_t Now() { return platform::Platform().clock.TickCount(); }

// Ticks wrap after 2^32 ms; a parameter compares as a signed value, so a negative one
// ends its state at the first refresh.
bool Exceeds(uint32_t elapsed, int32_t limit) { return limit < 0 || elapsed > static_cast<uint32_t>(limit); }

}  // namespace

ShootMode TFormMain::SelectedShootMode() const { return ShootModeForItem(ModeComboBox.ItemIndex()); }

uint32_t TFormMain::Elapsed() const { return Now() - StateEnteredTick; }
uint32_t TFormMain::QuietTime() const { return Now() - QuietSinceTick; }

void TFormMain::ChangeState(RunState newState) {
    if (newState == State_) return;
    const RunState oldState = State_;
    const ScopedFlag inStateChange(InStateChange);

    StateEnteredTick = Now();
    DebugTrace("ChangeState(" + StateName(newState) + ") at " +
               platform::FormatThousands(StateEnteredTick, platform::Platform().locale));
    RunExitActions(oldState);
    RunEntryActions(oldState, newState);
    State_ = newState;
}

void TFormMain::RunExitActions(RunState oldState) {
    if (oldState == RunState::Shooting) EosUtility->ReleaseShutterButton();
    if (oldState == RunState::ManualMovie || oldState == RunState::AutoMovie) EosUtility->ClickMovieRecordButton();
}

void TFormMain::RunEntryActions(RunState oldState, RunState newState) {
    switch (newState) {
        case RunState::Connecting: EnterConnecting(); break;
        case RunState::Stabilizing:
            if (oldState == RunState::Setup || oldState == RunState::Connecting) {
                EosUtility->CaptureLiveView(&LiveImageEnVect);
                LiveImageEnVect.Repaint();
            }
            break;
        case RunState::Monitoring:
        case RunState::BeforeShooting:
            if (oldState == RunState::Ready) ShotCount_ = 0;
            break;
        case RunState::Shooting:
            if (oldState == RunState::Ready) ShotCount_ = 0;
            EnterShooting();
            break;
        case RunState::ManualMovie:
        case RunState::AutoMovie: EosUtility->ClickMovieRecordButton(); break;
        default: break;
    }
}

// A failed save must not leave the shutter held: Shooting is then never entered, so its exit
// action would not release it.
void TFormMain::EnterShooting() {
    const bool press = Mode_ == ShootMode::ShootPhoto || Mode_ == ShootMode::SaveAndShoot;
    const bool save = Mode_ == ShootMode::SavePicture || Mode_ == ShootMode::SaveAndShoot;
    if (press) EosUtility->PressShutterButton();
    if (!save) return;
    try {
        EosUtility->SaveLiveViewPicture(LiveImageEnVect, Shooting());
    } catch (...) {
        if (press) EosUtility->ReleaseShutterButton();
        throw;
    }
}

// After an error: Setup, even when leaving the old state fails too (its exit action may be
// what failed), so that nothing is retried and nothing stays pressed.
void TFormMain::FallBackToSetup(const std::string& message) {
    StatusText_ = "Internal error: " + message;
    try {
        ChangeState(RunState::Setup);
    } catch (const std::exception&) {
        State_ = RunState::Setup;
    }
}

// The first start has no camera type yet: ask for it.
void TFormMain::EnterConnecting() {
    std::string& cameraType = windows_.formParamsEosUtility->Params().RemoteControlWindowTitle;
    if (!cameraType.empty()) return;
    TQueryCameraTypeForm& query = *windows_.formQueryCameraType;
    query.CameraType.clear();
    if (query.ShowModal() == ui::ModalResult::Ok) cameraType = query.CameraType;
}

// The state-specific transition of one refresh. None while another transition is under way
// (the camera-type dialog of entering Connecting), so that transitions never interleave.
void TFormMain::MakeTimedTransition() {
    if (InStateChange) return;
    const ShootingParams& params = Shooting();
    switch (State_) {
        case RunState::Connecting:
            QuietSinceTick = Now();
            MotionDetected = false;
            break;
        case RunState::Stabilizing:
            if (QuietTime() >= 3 * MonitorTimer.Interval()) ChangeState(RunState::Ready);
            break;
        case RunState::Ready:
            if (AutoShootSpeedButton.Down()) ChangeState(RunState::Monitoring);
            break;
        case RunState::Monitoring:
            if (!AutoShootSpeedButton.Down()) ChangeState(RunState::Ready);
            CheckShotLimit();
            break;
        case RunState::BeforeShooting:
            if (Exceeds(Elapsed(), params.BeforeTriggerIdlePause)) ChangeState(RunState::Shooting);
            break;
        case RunState::Shooting:
            if (Exceeds(Elapsed(), params.TriggerButtonPressDownTime)) ChangeState(RunState::AfterShooting);
            break;
        case RunState::AfterShooting:
            if (Exceeds(Elapsed(), params.AfterTriggerIdlePause)) ChangeState(RunState::Monitoring);
            break;
        case RunState::AutoMovie:
            if (Exceeds(QuietTime(), params.StopMovieIdlePause)) ChangeState(RunState::AfterMovie);
            break;
        case RunState::AfterMovie:
            if (Exceeds(Elapsed(), params.AfterMovieIdlePause)) ChangeState(RunState::Monitoring);
            break;
        case RunState::Setup:
        case RunState::ManualMovie: break;
    }
}

void TFormMain::CheckShotLimit() {
    const int32_t limit = Shooting().MaxExposuresPerRun;
    if (ShotCount_ < limit) return;
    AutoShootSpeedButton.SetDown(false);
    ChangeState(RunState::Ready);
    char text[200];
    std::snprintf(text, sizeof text,
                  ChooseText("Kestrelview: Limit of %d pictures reached, auto shooting deactivated!",
                             "Kestrelview: Anzahl von %d Bildern ist erreicht, automatische Aufnahme wird deaktiviert!")
                      .c_str(),
                  limit);
    ui::ShowMessage(ui::MessageKind::Information, text);
}

}  // namespace kv
