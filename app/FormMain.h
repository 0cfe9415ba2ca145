#pragma once

#include "app/LevelGraph.h"
#include "app/LevelHistory.h"
#include "app/LiveFrames.h"
#include "app/LiveRecording.h"
#include "app/RepaintPacer.h"
#include "app/RunController.h"
#include "app/RunRemote.h"
#include "app/RunState.h"
#include "events/EventList.h"
#include "events/EventLogFile.h"
#include "motion/LiveView.h"
#include "picture/Picture.h"
#include "platform/Clock.h"
#include "texts/Texts.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/LiveImageView.h"
#include "ui/Memo.h"
#include "ui/Menu.h"
#include "ui/PaintBox.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/Shape.h"
#include "ui/Splitter.h"
#include "ui/StatusBar.h"
#include "ui/Timer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kv {

// Size and write time of the monitored-area file; known is false when they could not be read.
struct SelectionFileStamp {
    bool known = false;
    uintmax_t size = 0;
    int64_t writeTime = 0;
    bool operator==(const SelectionFileStamp&) const = default;
};

struct ProgramWindows;
namespace platform {
class Desktop;
}
class TEosUtility;
class TPictureProcessor;
struct ShootingParams;
enum class ShownWindow;

// The main window: it forwards its controls' and timers' events to the run controller, paints
// the run's snapshot, carries out what the run asks of EOS Utility, the live picture and the
// user, and keeps the monitored area's file.
// Its members are spread over files by role: FormMain.cpp (construction, show, close),
// FormMainLayout.cpp, MainWindowRemote.cpp, DisplayRefresh.cpp, MainWindowHandlers.cpp and
// MonitoredAreaFile.cpp.
class TFormMain : public ui::Form, private RunRemote, private UserTexts {
    // The program's live picture and monitored area; declared before the view that shows them.
    LiveView LiveView_;

public:
    TFormMain(ProgramWindows& windows, platform::Desktop& desktop);
    ~TFormMain() override;

    ui::Panel PanelTop{this, "PanelTop"};
    ui::SpeedButton TriggerButton{&PanelTop, "TriggerButton"};
    ui::SpeedButton AutoShootSpeedButton{&PanelTop, "AutoShootSpeedButton"};
    ui::Label ModeLabel{&PanelTop, "ModeLabel"};
    ui::ComboBox ModeComboBox{&PanelTop, "ModeComboBox"};

    ui::StatusBar StatusBar1{this, "StatusBar1"};
    ui::Memo InfoRichEdit{this, "InfoRichEdit"};
    ui::Panel PanelCenter{this, "PanelCenter"};

    ui::Panel PanelCenterBottom{&PanelCenter, "PanelCenterBottom"};
    ui::Label MonitorIntervalLabel{&PanelCenterBottom, "MonitorIntervalLabel"};
    ui::ComboBox MonitorIntervallComboBox{&PanelCenterBottom, "MonitorIntervallComboBox"};
    ui::Label MotionThresholdProgressLabel{&PanelCenterBottom, "MotionThresholdProgressLabel"};
    ui::ProgressBar MotionThresholdProgressBar{&PanelCenterBottom, "MotionThresholdProgressBar"};
    ui::Label MotionThresholdPercentLabel{&PanelCenterBottom, "MotionThresholdPercentLabel"};
    ui::Button MotionThresholdDecrementButton{&PanelCenterBottom, "MotionThresholdDecrementButton"};
    ui::Button MotionThresholdIncrementButton{&PanelCenterBottom, "MotionThresholdIncrementButton"};
    ui::Label DragWithMouseInfoLabel{&PanelCenterBottom, "DragWithMouseInfoLabel"};
    ui::Label MotionLevelProgressLabel{&PanelCenterBottom, "MotionLevelProgressLabel"};
    ui::ProgressBar MotionLevelProgressBar{&PanelCenterBottom, "MotionLevelProgressBar"};
    ui::Label MotionLevelPercentLabel{&PanelCenterBottom, "MotionLevelPercentLabel"};
    ui::Shape MotionIndicatorShape{&PanelCenterBottom, "MotionIndicatorShape"};
    // Below the level bar: the highest level of the last few seconds.
    ui::Shape PeakHoldShape{&PanelCenterBottom, "PeakHoldShape"};

    // Below the bars, across the window: the level graph, and the event log with the trigger
    // latency.
    ui::Panel PanelHistory{&PanelCenter, "PanelHistory"};
    ui::Panel PanelEvents{&PanelHistory, "PanelEvents"};
    ui::Label LatencyLabel{&PanelEvents, "LatencyLabel"};
    ui::ListBox EventListBox{&PanelEvents, "EventListBox"};
    ui::PaintBox LevelGraphPaintBox{&PanelHistory, "LevelGraphPaintBox"};
    // Shown once the quiet scene's level is known: its suggested threshold to take with one
    // click, and what the threshold set makes of the quiet scene (in the drag hint's place).
    ui::Button SuggestedThresholdButton{&PanelCenterBottom, "SuggestedThresholdButton"};
    ui::Label ThresholdAdviceLabel{&PanelCenterBottom, "ThresholdAdviceLabel"};

    // Right-aligned controls line up from the right edge in the order they are declared.
    ui::Panel PanelCenterRight{&PanelCenter, "PanelCenterRight"};
    ui::Panel PanelCenterRightTop{&PanelCenterRight, "PanelCenterRightTop"};
    ui::Panel PanelCenterRightTopTop{&PanelCenterRightTop, "PanelCenterRightTopTop"};
    ui::ImageView ConditionedImageEnVect{&PanelCenterRightTop, "ConditionedImageEnVect"};
    ui::Splitter Splitter2{&PanelCenterRight, "Splitter2"};
    ui::Panel PanelCenterRightBottom{&PanelCenterRight, "PanelCenterRightBottom"};
    ui::Panel PanelCenterRightBottomTop{&PanelCenterRightBottom, "PanelCenterRightBottomTop"};
    ui::ImageView DiffImageEnVect{&PanelCenterRightBottom, "DiffImageEnVect"};
    ui::Splitter Splitter1{&PanelCenter, "Splitter1"};

    ui::Panel PanelCenterLeft{&PanelCenter, "PanelCenterLeft"};
    ui::Panel PanelCenterLeftTop{&PanelCenterLeft, "PanelCenterLeftTop"};
    ui::Label EOSUtilityLiveViewPictureInfoLabel{&PanelCenterLeftTop, "EOSUtilityLiveViewPictureInfoLabel"};
    ui::Label DrawSelectionPolygoneInfoLabel{&PanelCenterLeftTop, "DrawSelectionPolygoneInfoLabel"};
    ui::LiveImageView LiveImageEnVect{&PanelCenterLeft, "LiveImageEnVect", LiveView_};

    ui::MainMenu MainMenu1{*this, "MainMenu1"};
    ui::MenuItem SettingsMenuItem{MainMenu1, "SettingsMenuItem"};
    ui::MenuItem SetCameratypeMenuItem{SettingsMenuItem, "SetCameratypeMenuItem"};
    ui::MenuItem ShootingMenuItem{SettingsMenuItem, "ShootingMenuItem"};
    ui::MenuItem TriggerRulesMenuItem{SettingsMenuItem, "TriggerRulesMenuItem"};
    ui::MenuItem EOSUtilityMenuItem{SettingsMenuItem, "EOSUtilityMenuItem"};
    ui::MenuItem DryRunMenuItem{SettingsMenuItem, "DryRunMenuItem"};
    ui::MenuItem RecordLiveViewMenuItem{SettingsMenuItem, "RecordLiveViewMenuItem"};
    ui::MenuItem RecordOneMinuteMenuItem{RecordLiveViewMenuItem, "RecordOneMinuteMenuItem"};
    ui::MenuItem RecordFiveMinutesMenuItem{RecordLiveViewMenuItem, "RecordFiveMinutesMenuItem"};
    ui::MenuItem RecordFifteenMinutesMenuItem{RecordLiveViewMenuItem, "RecordFifteenMinutesMenuItem"};
    ui::MenuItem StopRecordingMenuItem{RecordLiveViewMenuItem, "StopRecordingMenuItem"};
    ui::MenuItem HelpMenuItem{MainMenu1, "HelpMenuItem"};
    ui::MenuItem OnlineHelpMenuItem{HelpMenuItem, "OnlineHelpMenuItem"};
    ui::MenuItem AboutMenuItem{HelpMenuItem, "AboutMenuItem"};

    ui::Timer MonitorTimer{FormBackend(), "MonitorTimer", StartMonitorInterval, true};
    ui::Timer UpdateTimer{FormBackend(), "UpdateTimer", 200, false};
    // One-shot: ends the run's timed state at its deadline, ahead of repaints and the other timers.
    ui::Timer DeadlineTimer{FormBackend(), "DeadlineTimer", 1, false, ui::TimerKind::Precise};

    // The window's title: the program's name and version.
    std::string Title() const;

    // Read-only views of the run, for the program's tests.
    const RunController& Run() const { return *Run_; }
    const LiveFrames& Frames() const { return *Frames_; }
    const LiveRecording& Recording() const { return *Recording_; }
    RunState State() const { return Run_->State(); }
    ShootMode Mode() const { return Run_->Mode(); }
    int32_t ShotCount() const { return Run_->ShotCount(); }
    const std::string& StatusText() const { return Run_->StatusText(); }
    double MotionThreshold() const { return MotionThreshold_; }
    // The live picture and the monitored area drawn on it.
    const LiveView& Live() const { return LiveView_; }
    // The user's application-data folder + "\\Kestrelview" (the monitored area's file).
    const std::string& AppDataFolder() const { return AppDataFolder_; }
    // The user's pictures folder + "\\Kestrelview", the default root of saved pictures.
    const std::string& PicturesFolder() const { return PicturesFolder_; }
    const std::string& SelectionFileName() const { return SelectionFileName_; }
    // The last events, newest first, and the levels per tick with the marks, as shown.
    const EventList& Events() const { return Events_; }
    const LevelHistory& History() const { return History_; }
    const LevelGraph& Graph() const { return Graph_; }

    // Called once every dialog exists: the connection reads the interface settings' record.
    void DialogsCreated();

private:
    // Construction, first showing and closing.
    void BuildLayout();
    void FitTopRowToCaptions();
    void FitLabelHeightsToFont();
    ui::Size MinimumClientSize() const;
    void KeepPaneSizesAsChosen();
    void FitPanesToWindow();
    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool& canClose);
    void FormDestroy();
    void SetCaptions();
    void CreateUserFolders();
    void RestoreThreshold();
    void RestoreComboBoxes();
    void RestoreGeometry();
    void PlaceBesideLiveView();

    // What the run asks of the outside (RunRemote).
    ConnectResult Connect(ConnectionKind kind) override;
    bool ConnectionAlive() override;
    LiveViewVerdict CheckLiveView() override;
    bool CaptureLivePicture() override;
    bool LivePictureIsUniform() override;
    MotionResult AnalyseLivePicture() override;
    void SetNoiseFloor(int32_t levels) override;
    void RetakeBackground() override;
    void PressShutter() override;
    void ReleaseShutter() override;
    void ClickMovieRecord() override;
    void SaveLivePicture() override;
    void KeepFramesOfShot() override;
    void AskForCameraTypeIfUnknown() override;
    void TellShotLimitReached(int32_t limit) override;
    void TellToSwitchCameraMode(bool toMovie) override;
    void ReportError(const std::string& message) override;
    void ScheduleDeadline(std::optional<uint32_t> tick) override;
    void Record(const RunEvent& event) override;
    double AnalysisThreshold() override { return MotionThreshold_; }
    std::string LastSavedPicture() override { return LastSavedPicture_; }
    const ShootingParams& Shooting() const;

    // The timers and the display refresh.
    void MonitorTimerTimer();
    void UpdateTimerTimer();
    void DeadlineTimerTimer();
    void PaintPictureViews();
    void UpdateGUI();
    void ApplyStateToControls();
    void ShowToggleStates();
    void ShowToggleButtons(const RunSnapshot& run);
    void ShowBarsAndIndicator(const RunSnapshot& run);
    void ShowStatusBar(const RunSnapshot& run);
    void ShowLatency(const RunSnapshot& run);
    void ShowPeakHold();

    // The event log and the level graph.
    void ShowEvents();
    void LevelGraphPaint(ui::Canvas& canvas, ui::Size size);
    void LevelGraphMouseDown(ui::MouseButton button, ui::Point at);
    void LevelGraphMouseMove(ui::Point at, bool leftButtonDown);
    void ShowSuggestedThreshold(const RunSnapshot& run);
    void SuggestedThresholdButtonClick();

    // Control and menu handlers.
    ShootMode SelectedShootMode() const;
    int32_t MonitorIntervalMs() const;
    void SetMotionThreshold(double threshold);
    void ModeComboBoxChange();
    void MonitorIntervallComboBoxChange();
    void AutoShootSpeedButtonClick();
    void TriggerButtonClick();
    void MotionThresholdDecrementButtonClick();
    void MotionThresholdIncrementButtonClick();
    void MotionThresholdProgressBarMouseDown(ui::MouseButton button, ui::Point at);
    void MotionThresholdProgressBarMouseMove(ui::Point at, bool leftButtonDown);
    void Splitter1Moved();
    void Splitter2Moved();
    void SetCameratypeMenuItemClick();
    void ShootingMenuItemClick();
    void TriggerRulesMenuItemClick();
    void EOSUtilityMenuItemClick();
    void About1Click();
    void OnlineHelpMenuItemClick();
    void DryRunMenuItemClick();
    void RecordLiveView(uint32_t minutes);
    void StopRecordingMenuItemClick();
    void KeepRecording();
    void TellFramesNews();
    void ShowPosition(ShownWindow shown);

    // The monitored area.
    void LiveImageEnVectSelectionChange();
    void LiveImageEnVectKeyPress(char32_t key);
    void SaveSelection();
    void LoadSelection();

    ProgramWindows& windows_;
    platform::Desktop& desktop_;
    bool placedBesideLiveView_ = false;  // once per start, at the first connection

    // Fields in the order of their roles: run, analysis, area, refresh.
    std::unique_ptr<RunController> Run_;
    // Frames from before and after each shot; made with the run.
    std::unique_ptr<LiveFrames> Frames_;
    // The recording of the live view the user asked for, if any; made with the run.
    std::unique_ptr<LiveRecording> Recording_;

    double MotionThreshold_ = 0.05;
    std::optional<double> SuggestedThreshold_;
    std::unique_ptr<TEosUtility> EosUtility;
    std::unique_ptr<TPictureProcessor> PictureProcessor;

    std::string AppDataFolder_;
    std::string PicturesFolder_;
    std::string SelectionFileName_;
    bool SelectionLoaded = false;
    bool SelectionLoadReported = false;
    SelectionFileStamp RefusedSelectionFile;  // the file as last refused

    EventList Events_;
    EventLogFile EventFile_;
    LevelHistory History_;
    LevelGraph Graph_;
    std::string LastSavedPicture_;

    int32_t ChosenRightColumnWidth = 0;
    int32_t ChosenRightTopHeight = 0;

    bool InUpdateGUI = false;
    // The live view, and the conditioned and difference pictures, at most ten times a second.
    RepaintPacer LiveViewPaint{100};
    RepaintPacer AnalysisViewsPaint{100};
};


}  // namespace kv
