// The handlers of the main window's controls and menus. Each stores a changed value at once
// and passes what concerns the run on to the run controller.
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
    MotionThreshold_ = threshold;
    windows_.settings.SetText(SettingId::MotionThreshold,
                              platform::FormatFloat15(MotionThreshold_, windows_.services.locale));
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

// Also called while the window is built, before the run exists.
void TFormMain::MonitorIntervallComboBoxChange() {
    windows_.settings.SetText(SettingId::MonitorInterval, MonitorIntervallComboBox.Text());
    if (Run_) Run_->SetUserInterval(static_cast<uint32_t>(MonitorIntervalMs()));
}

void TFormMain::ModeComboBoxChange() {
    Run_->ChangeMode(SelectedShootMode());
    windows_.settings.SetText(SettingId::Mode, ModeComboBox.Text());
}

void TFormMain::AutoShootSpeedButtonClick() { Run_->SetArmed(AutoShootSpeedButton.Down()); }

void TFormMain::TriggerButtonClick() { Run_->Trigger(); }

void TFormMain::Splitter1Moved() {
    KeepPaneSizesAsChosen();
    if (Run_->State() > RunState::Connecting) StorePanelGeometry(windows_.settings, PanelCenterRight, RightColumnSettings);
}

void TFormMain::Splitter2Moved() {
    KeepPaneSizesAsChosen();
    if (Run_->State() > RunState::Connecting) StorePanelGeometry(windows_.settings, PanelCenterRightTop, RightColumnTopSettings);
}

// Every dialog runs in Setup; those that may change the connection connect anew.
void TFormMain::SetCameratypeMenuItemClick() {
    const OpenDialog dialog = Run_->DialogOpened(DialogEffect::Reconnect);
    TQueryCameraTypeForm& query = *windows_.formQueryCameraType;
    query.CameraType = windows_.settings.Interface().RemoteControlWindowTitle;
    if (query.ShowModal() == ui::ModalResult::Ok) windows_.settings.SetText(SettingId::RemoteControlWindowTitle, query.CameraType);
    Run_->DialogClosed(dialog);
}

void TFormMain::EOSUtilityMenuItemClick() {
    const OpenDialog dialog = Run_->DialogOpened(DialogEffect::Reconnect);
    windows_.formParamsEosUtility->ShowModal();
    Run_->DialogClosed(dialog);
}

void TFormMain::ShootingMenuItemClick() {
    const OpenDialog dialog = Run_->DialogOpened(DialogEffect::ReturnToState);
    windows_.formParamsShooting->SetLivePictureForEstimate(LiveView_.LivePicture().SizeBytes(), Run_->MonitorInterval());
    windows_.formParamsShooting->ShowModal();
    Run_->DialogClosed(dialog);
}

void TFormMain::TriggerRulesMenuItemClick() {
    const OpenDialog dialog = Run_->DialogOpened(DialogEffect::ReturnToState);
    windows_.formParamsTriggerRules->ShowModal();
    Run_->DialogClosed(dialog);
}

void TFormMain::About1Click() {
    const OpenDialog dialog = Run_->DialogOpened(DialogEffect::ReturnToState);
    windows_.formAbout->ShowModal();
    Run_->DialogClosed(dialog);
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
    try {
        Run_->Tell(Recording_->Start(parent, minutes * 60 * 1000));
    } catch (const std::exception& error) {
        Run_->Tell(WithValue(Text(TextId::RecordingNotWritten), error.what()));
    }
    KeepRecording();
    UpdateGUI();
}

void TFormMain::StopRecordingMenuItemClick() {
    const std::string ended = Recording_->Stop();
    if (!ended.empty()) Run_->Tell(ended);
    KeepRecording();
    UpdateGUI();
}

// At every refresh: what the writer has to tell, and the end of the recording's time.
void TFormMain::KeepRecording() {
    for (const std::string& text : Recording_->TakeNews()) Run_->Tell(text);
    if (Recording_->Due()) Run_->Tell(Recording_->Stop());
    StopRecordingMenuItem.SetEnabled(Recording_->Active());
}

// Without a browser to open the page, nothing happens; the address is in the welcome text.
void TFormMain::OnlineHelpMenuItemClick() {
    try {
        windows_.services.shell.OpenUrl(Text(TextId::OnlineHelpAddress));
    } catch (const std::exception&) {
    }
}

}  // namespace kv
