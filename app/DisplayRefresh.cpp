// The timers: the monitor tick goes to the run, the deadline timer ends its timed states on
// time; the refresh, five times a second, shows the
// title and the controls by run state, lets the run make its refresh (toggles, monitor
// interval, timed transitions), paints the run's snapshot (toggle buttons, bars, indicator,
// status bar), loads the monitored area once connected, and stores the window geometry.
#include "app/FormMain.h"
#include "app/ScopedFlag.h"
#include "app/StoredGeometry.h"
#include "app/ProgramWindows.h"
#include "platform/LocaleFormat.h"
#include "platform/Services.h"
#include "ui/Backend.h"
#include "dialogs/FormAbout.h"
#include "dialogs/FormParamsShooting.h"
#include "texts/Texts.h"
#include "settings/ProgramSettings.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace kv {

namespace {

const ui::Colour Red = ui::Colour::Rgb(255, 0, 0);
const ui::Colour Yellow = ui::Colour::Rgb(255, 255, 0);

// A fraction on a bar of 0..100 where one unit is 0.1 percentage point; ties to even.
int BarPosition(double fraction) { return static_cast<int>(std::nearbyint(fraction * 1000)); }

std::string Percent(double fraction, const platform::LocaleInfo& locale) {
    return platform::FormatFixed1(fraction * 100, locale) + "%";
}

// What the controls show in each state; the toggle buttons' positions are the run's.
struct StateControls {
    bool centreShown;
    bool autoShootEnabled;
    bool triggerEnabled;
    bool comboBoxesEnabled;
};

StateControls ControlsFor(RunState state) {
    switch (state) {
        case RunState::Setup: return {false, true, false, false};
        case RunState::Connecting: return {false, false, false, false};
        case RunState::Stabilizing: return {true, false, false, false};
        case RunState::Ready: return {true, true, true, true};
        case RunState::Monitoring: return {true, true, true, false};
        case RunState::BeforeShooting: return {true, true, false, false};
        case RunState::Shooting: return {true, true, true, false};
        case RunState::AfterShooting: return {true, true, false, false};
        case RunState::ManualMovie:
        case RunState::AutoMovie: return {true, true, true, false};
        case RunState::AfterMovie: return {true, true, false, false};
    }
    return {false, false, false, false};
}

ui::Colour IndicatorColour(MotionIndicator indicator) {
    switch (indicator) {
        case MotionIndicator::Seen: return Yellow;
        case MotionIndicator::Acting: return Red;
        case MotionIndicator::Off: break;
    }
    return ui::Colour::ButtonFace();
}

}  // namespace

void TFormMain::MonitorTimerTimer() {
    if (!Run_) return;
    Run_->Tick();
    PaintPictureViews();
}

// The clock may stand a little behind the timer: then the same deadline is set again.
void TFormMain::DeadlineTimerTimer() {
    if (!Run_) return;
    Run_->DeadlineReached();
    ScheduleDeadline(Run_->NextDeadline());
}

// Short monitor intervals would otherwise repaint the three views at every tick; a repaint
// held back is made by a later tick or refresh.
void TFormMain::PaintPictureViews() {
    const uint32_t now = windows_.services.clock.TickCount();
    if (LiveViewPaint.Paint(now)) LiveImageEnVect.Repaint();
    if (AnalysisViewsPaint.Paint(now)) {
        ConditionedImageEnVect.ShowExternal(&PictureProcessor->CurrentPicture());
        DiffImageEnVect.Repaint();
    }
}

void TFormMain::UpdateTimerTimer() {
    if (Frames_) TellFramesNews();
    if (Recording_) KeepRecording();
    UpdateGUI();
    StoreMainWindowGeometry(windows_.settings, *this);
}

// The controls follow the state the refresh starts in; the run's snapshot is painted after
// its refresh.
void TFormMain::UpdateGUI() {
    if (InUpdateGUI || !Run_) return;
    const ScopedFlag inUpdate(InUpdateGUI);

    SetCaption(Title());
    ApplyStateToControls();
    Run_->Refresh();
    const RunSnapshot run = Run_->Snapshot();
    ShowToggleStates();
    ShowToggleButtons(run);
    ShowBarsAndIndicator(run);
    ShowStatusBar(run);
    ShowLatency(run);
    ShowPeakHold();
    LevelGraphPaintBox.Repaint();
    ShowSuggestedThreshold(run);
    PaintPictureViews();
    FormBackend().ProcessMessages();
    if (Run_->State() > RunState::Connecting && !SelectionLoaded) LoadSelection();
}

std::string TFormMain::Title() const { return "Kestrelview V " + windows_.formAbout->VersionText(); }

void TFormMain::ApplyStateToControls() {
    const StateControls controls = ControlsFor(Run_->State());
    PanelCenter.SetVisible(controls.centreShown);
    InfoRichEdit.SetVisible(!controls.centreShown);
    AutoShootSpeedButton.SetEnabled(controls.autoShootEnabled);
    TriggerButton.SetEnabled(controls.triggerEnabled);
    ModeComboBox.SetEnabled(controls.comboBoxesEnabled);
    MonitorIntervallComboBox.SetEnabled(controls.comboBoxesEnabled);
}

// The toggle buttons' positions and the monitor timer's interval, as the run holds them.
void TFormMain::ShowToggleStates() {
    AutoShootSpeedButton.SetDown(Run_->Armed());
    TriggerButton.SetDown(Run_->TriggerDown());
    MonitorTimer.SetInterval(Run_->MonitorInterval());
}

void TFormMain::ShowToggleButtons(const RunSnapshot& run) {
    const bool movie = run.mode == ShootMode::RecordMovie;
    const bool triggerDown = run.triggerDown;
    const bool autoDown = run.armed;
    if (movie) {
        TriggerButton.SetCaption(triggerDown ? Text(TextId::RecordingMovie) : Text(TextId::RecordMovie));
        AutoShootSpeedButton.SetCaption(autoDown ? Text(TextId::AutoMovieActive) : Text(TextId::ActivateAutoMovie));
    } else {
        TriggerButton.SetCaption(triggerDown ? Text(TextId::TriggeringPhoto) : Text(TextId::TriggerPhoto));
        AutoShootSpeedButton.SetCaption(autoDown ? Text(TextId::AutoShootingActive)
                                                 : Text(TextId::ActivateAutoShooting));
    }
    auto fontIn = [](ui::Control& control, ui::Colour colour) {
        ui::Font font = control.GetFont();
        font.colour = colour;
        if (!(font == control.GetFont())) control.SetFont(font);
    };
    fontIn(TriggerButton, movie && triggerDown ? Red : ui::Colour::Black());
    fontIn(AutoShootSpeedButton, autoDown ? Red : ui::Colour::Black());
}

void TFormMain::ShowBarsAndIndicator(const RunSnapshot& run) {
    MotionThresholdProgressBar.SetPosition(BarPosition(MotionThreshold_));
    MotionThresholdPercentLabel.SetCaption(Percent(MotionThreshold_, windows_.services.locale));
    MotionLevelProgressBar.SetPosition(BarPosition(run.motionLevel));
    MotionLevelPercentLabel.SetCaption(Percent(run.motionLevel, windows_.services.locale));
    const ui::Colour fill = IndicatorColour(run.indicator);
    if (!(MotionIndicatorShape.GetColour() == fill)) MotionIndicatorShape.SetColour(fill);
}

// Panel 1 stays empty until a motion has been seen: the time of none would be a made-up date.
// Panel 3 leads with the run's note, what the run did on its own, before the connection's text.
void TFormMain::ShowStatusBar(const RunSnapshot& run) {
    const auto& locale = windows_.services.locale;
    const std::string dryRun = Shooting().DryRun ? " - " + Text(TextId::DryRunMark) : "";
    StatusBar1.SetPanelText(0, StateText(run.state, TextLanguage()) + dryRun);
    StatusBar1.SetPanelText(1, run.lastMotion ? platform::FormatDayTime(*run.lastMotion, locale) : "");
    StatusBar1.SetPanelText(2, std::to_string(run.shotCount) + "/" + std::to_string(run.shotLimit));
    const std::string separator = run.note.empty() || run.statusText.empty() ? "" : " | ";
    StatusBar1.SetPanelText(3, run.note + separator + run.statusText);
}

}  // namespace kv
