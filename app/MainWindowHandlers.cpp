// The handlers of the main window's controls and menus. Each changes a field, stores the
// changed value at once, and moves the run-state machine where it must follow.
#include "app/FormMain.h"
#include "app/MonitorInterval.h"
#include "app/OnlineHelp.h"
#include "app/ProgramWindows.h"
#include "platform/LocaleFormat.h"
#include "platform/Services.h"
#include "ui/Backend.h"
#include "remote/FormParamsEosUtility.h"
#include "remote/FormQueryCameraType.h"
#include "settings/FormAbout.h"
#include "settings/FormParamsShooting.h"
#include "settings/Language.h"
#include "settings/QV_Registry.h"

#include <algorithm>
#include <exception>

namespace kv {

namespace {

constexpr double ThresholdStep = 0.001;
constexpr double ThresholdMaximum = 0.1;

}  // namespace

int32_t TFormMain::MonitorIntervalMs() const { return MonitorIntervalMsFor(MonitorIntervallComboBox.Text()); }

void TFormMain::SetMotionThreshold(double threshold) {
    MotionThreshold_ = threshold;
    SettingsStore().WriteStr(MotionThresholdValueName,
                             platform::FormatFloat15(MotionThreshold_, platform::Platform().locale));
    UpdateGUI();
}

void TFormMain::MotionThresholdDecrementButtonClick() {
    if (MotionThreshold_ > 0) SetMotionThreshold(std::max(MotionThreshold_ - ThresholdStep, 0.0));
}

void TFormMain::MotionThresholdIncrementButtonClick() {
    if (MotionThreshold_ < ThresholdMaximum)
        SetMotionThreshold(std::min(MotionThreshold_ + ThresholdStep, ThresholdMaximum));
}

// The bar spans 0 .. 10 % over its width.
void TFormMain::MotionThresholdProgressBarMouseDown(ui::MouseButton button, ui::Point at) {
    if (button != ui::MouseButton::Left) return;
    SetMotionThreshold(std::clamp(at.x / static_cast<double>(MotionThresholdProgressBar.Width()) / 10, 0.0,
                                  ThresholdMaximum));
}

void TFormMain::MotionThresholdProgressBarMouseMove(ui::Point at, bool leftButtonDown) {
    if (!leftButtonDown) return;
    SetMotionThreshold(std::clamp(at.x / static_cast<double>(MotionThresholdProgressBar.Width()) / 10, 0.0,
                                  ThresholdMaximum));
}

void TFormMain::MonitorIntervallComboBoxChange() { SettingsStore().WriteComboBox(MonitorIntervallComboBox); }

// Switching between a photo mode and movie mode needs the camera and EOS Utility switched too,
// and another connection kind: tell the user, and connect again.
void TFormMain::ModeComboBoxChange() {
    const ShootMode oldMode = Mode_;
    Mode_ = SelectedShootMode();
    const bool toMovie = oldMode != ShootMode::RecordMovie && Mode_ == ShootMode::RecordMovie;
    const bool fromMovie = oldMode == ShootMode::RecordMovie && Mode_ != ShootMode::RecordMovie;
    if (toMovie || fromMovie) {
        ChangeState(RunState::Setup);
        ui::ShowMessage(ui::MessageKind::Information,
                        toMovie ? ChooseText("- Set your camera to MOVIE mode.\r- Set your remote control software to movie mode",
                                             "- Stellen Sie die Kamera auf den MOVIE-Modus.\r- Stellen Sie die Fernsteuer-Software in den MOVIE-Modus")
                                : ChooseText("- Set your camera to foto mode.\r- Set your remote control software to foto mode",
                                             "- Stellen Sie die Kamera auf einen FOTO-Modus.\r- Stellen Sie die Fernsteuer-Software in den FOTO-Modus"));
        ChangeState(RunState::Connecting);
    }
    SettingsStore().WriteComboBox(ModeComboBox);
}

void TFormMain::TriggerButtonClick() {
    if (Mode_ != ShootMode::RecordMovie)
        ChangeState(RunState::Shooting);
    else if (State_ == RunState::ManualMovie || State_ == RunState::AutoMovie)
        ChangeState(RunState::Monitoring);
    else
        ChangeState(RunState::ManualMovie);
}

void TFormMain::Splitter1Moved() {
    if (State_ > RunState::Connecting) SettingsStore().WritePanelGeometry(PanelCenterRight);
}

void TFormMain::Splitter2Moved() {
    if (State_ > RunState::Connecting) SettingsStore().WritePanelGeometry(PanelCenterRightTop);
}

void TFormMain::SetCameratypeMenuItemClick() {
    ChangeState(RunState::Setup);
    TQueryCameraTypeForm& query = *windows_.formQueryCameraType;
    std::string& cameraType = windows_.formParamsEosUtility->Params().RemoteControlWindowTitle;
    query.CameraType = cameraType;
    if (query.ShowModal() == ui::ModalResult::Ok) cameraType = query.CameraType;
    ChangeState(RunState::Connecting);
}

void TFormMain::EOSUtilityMenuItemClick() {
    ChangeState(RunState::Setup);
    windows_.formParamsEosUtility->ShowModal();
    ChangeState(RunState::Connecting);
}

// Dialogs that change nothing about the connection return to the state held before; its
// entry actions run again.
void TFormMain::ShootingMenuItemClick() {
    const RunState before = State_;
    ChangeState(RunState::Setup);
    windows_.formParamsShooting->ShowModal();
    ChangeState(before);
}

void TFormMain::About1Click() {
    const RunState before = State_;
    ChangeState(RunState::Setup);
    windows_.formAbout->ShowModal();
    ChangeState(before);
}

// Without a browser to open the page, nothing happens; the address is in the welcome text.
void TFormMain::OnlineHelpMenuItemClick() {
    try {
        platform::Platform().shell.OpenUrl(ChooseText(OnlineHelpAddressEnglish, OnlineHelpAddressGerman));
    } catch (const std::exception&) {
    }
}

}  // namespace kv
