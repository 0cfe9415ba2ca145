// The handlers of the main window's controls and menus. Each stores a changed value at once
// and sends what concerns the run to the program core as a command.
#include "app/FormMain.h"
#include "app/MonitorInterval.h"
#include "app/ProgramWindows.h"
#include "app/StoredGeometry.h"
#include "platform/LocaleFormat.h"
#include "platform/Services.h"
#include "ui/Backend.h"
#include "dialogs/FormParamsEosUtility.h"
#include "dialogs/FormQueryCameraType.h"
#include "dialogs/FormAbout.h"
#include "dialogs/FormParamsShooting.h"
#include "dialogs/FormParamsTriggerRules.h"
#include "texts/Texts.h"
#include "settings/ProgramSettings.h"

#include <algorithm>
#include <exception>

namespace kv {

namespace {

constexpr double ThresholdStep = 0.001;
constexpr double ThresholdMaximum = 0.1;

}  // namespace

ShootMode TFormMain::SelectedShootMode() const { return ShootModeForItem(ModeComboBox.ItemIndex()); }

int32_t TFormMain::MonitorIntervalMs() const { return MonitorIntervalMsFor(MonitorIntervallComboBox.Text()); }

void TFormMain::SetMotionThreshold(double threshold) {
    core_.SetThreshold(threshold);
    UpdateGUI();
}

void TFormMain::MotionThresholdDecrementButtonClick() {
    const double threshold = core_.Threshold();
    if (threshold > 0) SetMotionThreshold(std::max(threshold - ThresholdStep, 0.0));
}

void TFormMain::MotionThresholdIncrementButtonClick() {
    const double threshold = core_.Threshold();
    if (threshold < ThresholdMaximum) SetMotionThreshold(std::min(threshold + ThresholdStep, ThresholdMaximum));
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

// Also called while the window is built, before the run exists.
void TFormMain::MonitorIntervallComboBoxChange() {
    windows_.settings.SetText(SettingId::MonitorInterval, MonitorIntervallComboBox.Text());
    core_.SetMonitorInterval(static_cast<uint32_t>(MonitorIntervalMs()));
}

void TFormMain::ModeComboBoxChange() {
    core_.ChangeMode(SelectedShootMode());
    windows_.settings.SetText(SettingId::Mode, ModeComboBox.Text());
}

void TFormMain::AutoShootSpeedButtonClick() { core_.SetArmed(AutoShootSpeedButton.Down()); }

void TFormMain::TriggerButtonClick() { core_.Trigger(); }

void TFormMain::Splitter1Moved() {
    KeepPaneSizesAsChosen();
    if (core_.Run().State() > RunState::Connecting) StorePanelGeometry(windows_.settings, PanelCenterRight, RightColumnSettings);
}

void TFormMain::Splitter2Moved() {
    KeepPaneSizesAsChosen();
    if (core_.Run().State() > RunState::Connecting) StorePanelGeometry(windows_.settings, PanelCenterRightTop, RightColumnTopSettings);
}

// Every dialog runs in Setup; those that may change the connection connect anew.
void TFormMain::SetCameratypeMenuItemClick() {
    const OpenDialog dialog = core_.DialogOpened(DialogEffect::Reconnect);
    TQueryCameraTypeForm& query = *windows_.formQueryCameraType;
    query.CameraType = windows_.settings.Interface().RemoteControlWindowTitle;
    if (query.ShowModal() == ui::ModalResult::Ok) windows_.settings.SetText(SettingId::RemoteControlWindowTitle, query.CameraType);
    core_.DialogClosed(dialog);
}

void TFormMain::EOSUtilityMenuItemClick() {
    const OpenDialog dialog = core_.DialogOpened(DialogEffect::Reconnect);
    windows_.formParamsEosUtility->ShowModal();
    core_.DialogClosed(dialog);
}

void TFormMain::ShootingMenuItemClick() {
    const OpenDialog dialog = core_.DialogOpened(DialogEffect::ReturnToState);
    windows_.formParamsShooting->SetLivePictureForEstimate(core_.Live().LivePicture().SizeBytes(),
                                                          core_.Run().MonitorInterval());
    windows_.formParamsShooting->ShowModal();
    core_.DialogClosed(dialog);
}

void TFormMain::TriggerRulesMenuItemClick() {
    const OpenDialog dialog = core_.DialogOpened(DialogEffect::ReturnToState);
    windows_.formParamsTriggerRules->ShowModal();
    core_.DialogClosed(dialog);
}

void TFormMain::About1Click() {
    const OpenDialog dialog = core_.DialogOpened(DialogEffect::ReturnToState);
    windows_.formAbout->ShowModal();
    core_.DialogClosed(dialog);
}

// Takes effect at the next shot; a shot or movie under way ends as it began.
void TFormMain::DryRunMenuItemClick() {
    const bool on = !DryRunMenuItem.Checked();
    windows_.settings.SetText(SettingId::DryRun, on ? "1" : "0");
    DryRunMenuItem.SetChecked(on);
    UpdateGUI();
}

// The recording goes into a new folder in the one the user picks; picking none records nothing.
void TFormMain::RecordLiveView(uint32_t minutes) {
    const std::string parent = windows_.services.shell.BrowseForFolder(platform::CsidlMyPictures, Text(TextId::RecordingFolderTitle));
    if (parent.empty()) return;
    core_.StartRecording(parent, minutes);
    UpdateGUI();
}

void TFormMain::StopRecordingMenuItemClick() {
    core_.StopRecording();
    UpdateGUI();
}

// Without a browser to open the page, nothing happens; the address is in the welcome text.
void TFormMain::OnlineHelpMenuItemClick() {
    try {
        windows_.services.shell.OpenUrl(Text(TextId::OnlineHelpAddress));
    } catch (const std::exception&) {
    }
}

// The monitored area drawn on the live view, and ESC to clear it.
void TFormMain::LiveImageEnVectSelectionChange() { core_.AreaChanged(); }

void TFormMain::LiveImageEnVectKeyPress(char32_t key) {
    if (key != 27) return;
    LiveImageEnVect.ClearSelection();
}

}  // namespace kv
