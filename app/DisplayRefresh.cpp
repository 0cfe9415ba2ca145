// The display refresh, five times a second: the title and the controls by run state, the
// core's snapshot (toggle buttons, bars, indicator, status bar), and the window geometry
// stored. It reads the core and changes nothing of the run. The picture views repaint after
// each monitor tick.
#include "app/FormMain.h"
#include "core/ScopedFlag.h"
#include "app/StoredGeometry.h"
#include "app/ProgramWindows.h"
#include "core/RunStateTable.h"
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

ui::Colour IndicatorColour(MotionIndicator indicator) {
    switch (indicator) {
        case MotionIndicator::Seen: return Yellow;
        case MotionIndicator::Acting: return Red;
        case MotionIndicator::Off: break;
    }
    return ui::Colour::ButtonFace();
}

}  // namespace

// Short monitor intervals would otherwise repaint the three views at every tick; a repaint
// held back is made by a later tick or refresh. While a rule on regions is on, the motion
// analysis shows the changed pixels the regions are made of, else the difference picture.
void TFormMain::PaintPictureViews() {
    const LivePipeline& pipeline = core_.Pipeline();
    if (core_.AreaVersion() != shownAreaVersion_) {
        shownAreaVersion_ = core_.AreaVersion();
        LiveImageEnVect.AreaReplaced();
    }
    if (pipeline.Captures() != shownCaptures_) LiveViewPaint.Ask();
    if (pipeline.Analyses() != shownAnalyses_) AnalysisViewsPaint.Ask();
    shownCaptures_ = pipeline.Captures();
    shownAnalyses_ = pipeline.Analyses();
    const uint32_t now = windows_.services.clock.TickCount();
    if (LiveViewPaint.Paint(now)) LiveImageEnVect.Repaint();
    if (AnalysisViewsPaint.Paint(now)) {
        const TPictureProcessor& processor = core_.Pipeline().Processor();
        ConditionedImageEnVect.ShowExternal(&processor.CurrentPicture());
        const bool regionsOn = processor.Regions().Settings().on;
        DiffImageEnVect.ShowExternal(regionsOn ? &processor.Regions().ChangedPixels() : &processor.DiffPicture());
    }
}

void TFormMain::UpdateTimerTimer() {
    UpdateGUI();
    StoreMainWindowGeometry(windows_.settings, *this);
}

void TFormMain::UpdateGUI() {
    if (InUpdateGUI) return;
    const ScopedFlag inUpdate(InUpdateGUI);

    SetCaption(Title());
    ApplyStateToControls();
    StopRecordingMenuItem.SetEnabled(core_.Pipeline().Recording().Active());
    const CoreSnapshot snapshot = core_.Current();
    const RunSnapshot& run = snapshot.run;
    ShowToggleStates();
    ShowToggleButtons(run);
    ShowBarsAndIndicator(run);
    ShowStatusBar(run);
    ShowCameraAlarm(snapshot.camera);
    ShowCameraPictures(snapshot.camera);
    ShowLatency(run);
    ShowPeakHold();
    LevelGraphPaintBox.Repaint();
    ShowSuggestedThreshold(run);
    PaintPictureViews();
}

std::string TFormMain::Title() const { return "Kestrelview V " + windows_.formAbout->VersionText(); }

void TFormMain::ApplyStateToControls() {
    const StateControls controls = RunStateRowOf(core_.Run().State()).controls;
    PanelCenter.SetVisible(controls.centreShown);
    InfoRichEdit.SetVisible(!controls.centreShown);
    AutoShootSpeedButton.SetEnabled(controls.autoShootEnabled);
    TriggerButton.SetEnabled(controls.triggerEnabled);
    ModeComboBox.SetEnabled(controls.comboBoxesEnabled);
    MonitorIntervallComboBox.SetEnabled(controls.comboBoxesEnabled);
}

// The toggle buttons' positions, as the run holds them.
void TFormMain::ShowToggleStates() {
    AutoShootSpeedButton.SetDown(core_.Run().Armed());
    TriggerButton.SetDown(core_.Run().TriggerDown());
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
    const double threshold = core_.Threshold();
    MotionThresholdProgressBar.SetPosition(BarPosition(threshold));
    MotionThresholdPercentLabel.SetCaption(Percent(threshold, windows_.services.locale));
    MotionLevelProgressBar.SetPosition(BarPosition(run.motionLevel));
    MotionLevelPercentLabel.SetCaption(Percent(run.motionLevel, windows_.services.locale));
    const ui::Colour fill = IndicatorColour(run.indicator);
    if (!(MotionIndicatorShape.GetColour() == fill)) MotionIndicatorShape.SetColour(fill);
}

// Panel 1 stays empty until a motion has been seen: the time of none would be a made-up date.
// Panel 3 leads with the run's note, what the run did on its own, before the connection's text.
void TFormMain::ShowStatusBar(const RunSnapshot& run) {
    const auto& locale = windows_.services.locale;
    const std::string dryRun = windows_.settings.Shooting().DryRun ? " - " + Text(TextId::DryRunMark) : "";
    StatusBar1.SetPanelText(0, StateText(run.state, TextLanguage()) + dryRun);
    StatusBar1.SetPanelText(1, run.lastMotion ? platform::FormatDayTime(*run.lastMotion, locale) : "");
    StatusBar1.SetPanelText(2, std::to_string(run.shotCount) + "/" + std::to_string(run.shotLimit));
    const std::string separator = run.note.empty() || run.statusText.empty() ? "" : " | ";
    StatusBar1.SetPanelText(3, run.note + separator + run.statusText);
}

// While the camera does not answer, the last panel says so in red instead of the last event.
void TFormMain::ShowCameraAlarm(const CameraPictureStatus& camera) {
    if (camera.silent) {
        StatusBar1.SetPanelText(4, WithValue(Text(TextId::CameraSilentStatus), std::to_string(camera.missedInRow)));
        StatusBar1.SetPanelTextColour(4, Red);
    } else if (StatusBar1.Panels().at(4).textColour) {
        StatusBar1.SetPanelTextColour(4, std::nullopt);
        ShowEvents();
    }
}

// The strip shows while the camera's pictures are checked; the window makes room for it.
void TFormMain::ShowCameraPictures(const CameraPictureStatus& camera) {
    if (PanelCameraPictures.Visible() != camera.on) {
        // Bottom-aligned panels keep their order from the bottom up: the strip goes under the log.
        const ui::Rect history = PanelHistory.Bounds();
        PanelCameraPictures.SetBounds({history.left, history.Bottom(), history.width, PanelCameraPictures.Height()});
        PanelCameraPictures.SetVisible(camera.on);
        SetMinClientSize(MinimumClientSize());
        FitPanesToWindow();
    }
    if (!camera.on) return;
    // The alarm leads, in red, where it has the room to be read whole.
    const std::string counts = WithValues(Text(TextId::CameraPictureCounts),
                                          {std::to_string(camera.today.presses), std::to_string(camera.today.pictures),
                                           std::to_string(camera.today.missing)});
    const std::string alarm =
        camera.silent ? WithValue(Text(TextId::CameraSilentStatus), std::to_string(camera.missedInRow)) + " | " : "";
    CameraPicturesLabel.SetCaption(alarm + counts);
    ui::Font font = CameraPicturesLabel.GetFont();
    font.colour = camera.silent ? Red : ui::Colour::Black();
    if (!(font == CameraPicturesLabel.GetFont())) CameraPicturesLabel.SetFont(font);
    cameraTiles_.Show(camera);
}

// A click opens the picture in the program Windows opens such pictures with.
void TFormMain::CameraPictureClicked(std::size_t index) {
    const std::string* file = cameraTiles_.FileOf(index);
    if (!file) return;
    try {
        windows_.services.shell.OpenUrl(*file);
    } catch (const std::exception& error) {
        core_.Tell(error.what());
    }
}

}  // namespace kv
