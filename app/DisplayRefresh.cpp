// The refresh, five times a second: the title, the controls by run state, the bars, the
// indicator and the status bar; the timed transitions, the monitor interval, the first load
// of the monitored area, and the window geometry.
#include "app/FormMain.h"
#include "app/ScopedFlag.h"
#include "app/ProgramWindows.h"
#include "platform/LocaleFormat.h"
#include "platform/Services.h"
#include "ui/Backend.h"
#include "settings/FormAbout.h"
#include "settings/FormParamsShooting.h"
#include "settings/Language.h"
#include "settings/QV_Registry.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace kv {

namespace {

const ui::Colour Red = ui::Colour::Rgb(255, 0, 0);
const ui::Colour Yellow = ui::Colour::Rgb(255, 255, 0);

// A fraction on a bar of 0..100 where one unit is 0.1 percentage point; ties to even.
int BarPosition(double fraction) { return static_cast<int>(std::nearbyint(fraction * 1000)); }

std::string Percent(double fraction) {
    return platform::FormatFixed1(fraction * 100, platform::Platform().locale) + "%";
}

struct StateControls {
    bool centreShown;
    bool autoShootEnabled;
    enum { Keep, Up, Down } autoShoot, trigger;
    bool triggerEnabled;
    bool comboBoxesEnabled;
};

StateControls ControlsFor(RunState state) {
    using S = StateControls;
    switch (state) {
        case RunState::Setup: return {false, true, S::Up, S::Keep, false, false};
        case RunState::Connecting: return {false, false, S::Up, S::Keep, false, false};
        case RunState::Stabilizing: return {true, false, S::Up, S::Keep, false, false};
        case RunState::Ready: return {true, true, S::Keep, S::Up, true, true};
        case RunState::Monitoring: return {true, true, S::Keep, S::Up, true, false};
        case RunState::BeforeShooting: return {true, true, S::Keep, S::Keep, false, false};
        case RunState::Shooting: return {true, true, S::Keep, S::Down, true, false};
        case RunState::AfterShooting: return {true, true, S::Keep, S::Up, false, false};
        case RunState::ManualMovie:
        case RunState::AutoMovie: return {true, true, S::Keep, S::Down, true, false};
        case RunState::AfterMovie: return {true, true, S::Keep, S::Up, false, false};
    }
    return {false, false, S::Keep, S::Keep, false, false};
}

void Apply(ui::SpeedButton& button, decltype(StateControls::trigger) setting) {
    if (setting != StateControls::Keep) button.SetDown(setting == StateControls::Down);
}

}  // namespace

void TFormMain::UpdateTimerTimer() {
    UpdateGUI();
    SettingsStore().WriteFormGeometry(*this);
}

void TFormMain::UpdateGUI() {
    if (InUpdateGUI) return;
    const ScopedFlag inUpdate(InUpdateGUI);

    SetCaption(Title());
    ApplyStateToControls();
    SetMonitorInterval();
    try {
        MakeTimedTransition();
    } catch (const std::exception& e) {
        // Once, not at every refresh: in Setup the failed transition is not tried again.
        FallBackToSetup(e.what());
        ui::ShowMessage(ui::MessageKind::Error, e.what());
    }
    ShowToggleButtons();
    ShowBarsAndIndicator();
    ShowStatusBar();
    ui::ProcessMessages();
    if (State_ > RunState::Connecting && !SelectionLoaded) LoadSelection();
}

std::string TFormMain::Title() const { return "Kestrelview V " + windows_.formAbout->VersionText(); }

void TFormMain::ApplyStateToControls() {
    const StateControls controls = ControlsFor(State_);
    PanelCenter.SetVisible(controls.centreShown);
    InfoRichEdit.SetVisible(!controls.centreShown);
    AutoShootSpeedButton.SetEnabled(controls.autoShootEnabled);
    Apply(AutoShootSpeedButton, controls.autoShoot);
    TriggerButton.SetEnabled(controls.triggerEnabled);
    Apply(TriggerButton, controls.trigger);
    ModeComboBox.SetEnabled(controls.comboBoxesEnabled);
    MonitorIntervallComboBox.SetEnabled(controls.comboBoxesEnabled);
}

void TFormMain::SetMonitorInterval() {
    switch (State_) {
        case RunState::Connecting: MonitorTimer.SetInterval(1000); break;
        case RunState::Stabilizing: MonitorTimer.SetInterval(std::min<uint32_t>(MonitorTimer.Interval(), 1000)); break;
        case RunState::Ready:
        case RunState::Monitoring: MonitorTimer.SetInterval(static_cast<uint32_t>(MonitorIntervalMs())); break;
        default: break;
    }
}

void TFormMain::ShowToggleButtons() {
    const bool movie = Mode_ == ShootMode::RecordMovie;
    const bool triggerDown = TriggerButton.Down();
    const bool autoDown = AutoShootSpeedButton.Down();
    if (movie) {
        TriggerButton.SetCaption(triggerDown ? ChooseText("Recording movie", "Movieaufnahme")
                                             : ChooseText("Record movie", "Movie aufnehmen"));
        AutoShootSpeedButton.SetCaption(autoDown ? ChooseText("Auto movie active", "Auto-Movie aktiv")
                                                 : ChooseText("Activate auto movie", "Auto-Movie aktivieren"));
    } else {
        TriggerButton.SetCaption(triggerDown ? ChooseText("Triggering photo", "Aufnahme wird auslöst")
                                             : ChooseText("Trigger photo", "Aufnahme auslösen"));
        AutoShootSpeedButton.SetCaption(autoDown ? ChooseText("Auto shooting active", "Auto-Aufnahme aktiv")
                                                 : ChooseText("Activate auto shooting", "Auto-Aufnahme aktivieren"));
    }
    auto fontIn = [](ui::Control& control, ui::Colour colour) {
        ui::Font font = control.GetFont();
        font.colour = colour;
        if (!(font == control.GetFont())) control.SetFont(font);
    };
    fontIn(TriggerButton, movie && triggerDown ? Red : ui::Colour::Black());
    fontIn(AutoShootSpeedButton, autoDown ? Red : ui::Colour::Black());
}

void TFormMain::ShowBarsAndIndicator() {
    MotionThresholdProgressBar.SetPosition(BarPosition(MotionThreshold_));
    MotionThresholdPercentLabel.SetCaption(Percent(MotionThreshold_));
    MotionLevelProgressBar.SetPosition(BarPosition(MotionLevel));
    MotionLevelPercentLabel.SetCaption(Percent(MotionLevel));
    const bool armedMotion =
        State_ == RunState::BeforeShooting || State_ == RunState::Shooting || State_ == RunState::AutoMovie;
    const ui::Colour fill = !MotionDetected ? ui::Colour::ButtonFace() : armedMotion ? Red : Yellow;
    if (!(MotionIndicatorShape.GetColour() == fill)) MotionIndicatorShape.SetColour(fill);
}

// Panel 1 stays empty until a motion has been seen: the time of none would be a made-up date.
void TFormMain::ShowStatusBar() {
    const auto& locale = platform::Platform().locale;
    StatusBar1.SetPanelText(0, StateName(State_));
    const bool showTime = State_ > RunState::Connecting && MotionSeenSinceStart;
    StatusBar1.SetPanelText(1, showTime ? platform::FormatDayTime(LastMotionTime, locale) : "");
    StatusBar1.SetPanelText(2, std::to_string(ShotCount_) + "/" +
                                   std::to_string(Shooting().MaxExposuresPerRun));
    StatusBar1.SetPanelText(3, StatusText_);
}

}  // namespace kv
