#pragma once

#include "app/CameraPictureTiles.h"
#include "app/LevelGraph.h"
#include "core/LevelHistory.h"
#include "app/RepaintPacer.h"
#include "core/ProgramCore.h"
#include "core/RunState.h"
#include "app/WindowPrompts.h"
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
#include "ui/ThumbnailStrip.h"
#include "ui/Timer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kv {

struct ProgramWindows;
namespace platform {
class Desktop;
}
struct ShootingParams;
enum class ShownWindow;

// The main window, the program core's first client: it sends its controls' events to the core
// as commands, paints the core's snapshot and pictures, answers the run's questions through
// its prompts, and places itself beside the live view.
// Its members are spread over files by role: FormMain.cpp (construction, show, close),
// FormMainLayout.cpp, DisplayRefresh.cpp, MainWindowHandlers.cpp, MainWindowHistory.cpp and
// SuggestedThreshold.cpp.
class TFormMain : public ui::Form, private UserTexts {
    // The core holds the live picture and monitored area; declared before the view that shows them.
    ProgramCore& core_;

public:
    TFormMain(ProgramWindows& windows, platform::Desktop& desktop, ProgramCore& core);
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
    // Below them, while the camera's pictures are checked: today's counts and its last pictures.
    ui::Panel PanelCameraPictures{&PanelCenter, "PanelCameraPictures"};
    ui::Label CameraPicturesLabel{&PanelCameraPictures, "CameraPicturesLabel"};
    ui::ThumbnailStrip CameraPictureStrip{&PanelCameraPictures, "CameraPictureStrip"};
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
    ui::LiveImageView LiveImageEnVect{&PanelCenterLeft, "LiveImageEnVect", core_.Live()};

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

    // The display refresh: paints the core's snapshot, changes nothing of the run.
    ui::Timer UpdateTimer{FormBackend(), "UpdateTimer", 200, false};

    // The window's title: the program's name and version.
    std::string Title() const;

    // Read-only views of the run, for the program's tests.
    ProgramCore& Core() { return core_; }
    const RunController& Run() const { return core_.Run(); }
    const LiveFrames& Frames() const { return core_.Pipeline().Frames(); }
    const LiveRecording& Recording() const { return core_.Pipeline().Recording(); }
    RunState State() const { return core_.Run().State(); }
    ShootMode Mode() const { return core_.Run().Mode(); }
    int32_t ShotCount() const { return core_.Run().ShotCount(); }
    const std::string& StatusText() const { return core_.Run().StatusText(); }
    double MotionThreshold() const { return core_.Threshold(); }
    // The live picture and the monitored area drawn on it.
    const LiveView& Live() const { return core_.Live(); }
    const std::string& AppDataFolder() const { return core_.AppDataFolder(); }
    const std::string& PicturesFolder() const { return core_.PicturesFolder(); }
    const std::string& SelectionFileName() const { return core_.SelectionFileName(); }
    // The last events, newest first, and the levels per tick with the marks, as shown.
    const EventList& Events() const { return core_.Events(); }
    const LevelHistory& History() const { return core_.Pipeline().History(); }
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
    void RestoreComboBoxes();
    void RestoreGeometry();
    void PlaceBesideLiveView();

    // The timers and the display refresh.
    void UpdateTimerTimer();
    void RecordedEvent(const RunEvent& event);
    void PaintPictureViews();
    void UpdateGUI();
    void ApplyStateToControls();
    void ShowToggleStates();
    void ShowToggleButtons(const RunSnapshot& run);
    void ShowBarsAndIndicator(const RunSnapshot& run);
    void ShowStatusBar(const RunSnapshot& run);
    void ShowCameraAlarm(const CameraPictureStatus& camera);
    void ShowCameraPictures(const CameraPictureStatus& camera);
    void CameraPictureClicked(std::size_t index);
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
    void ShowPosition(ShownWindow shown);

    // The monitored area.
    void LiveImageEnVectSelectionChange();
    void LiveImageEnVectKeyPress(char32_t key);

    ProgramWindows& windows_;
    platform::Desktop& desktop_;
    bool placedBesideLiveView_ = false;  // once per start, at the first connection

    // Answers the run's questions while the window lives.
    std::unique_ptr<WindowPrompts> prompts_;
    CameraPictureTiles cameraTiles_{CameraPictureStrip};
    std::optional<double> SuggestedThreshold_;
    LevelGraph Graph_;
    // What the views showed last: they repaint when the core's counts move.
    uint64_t shownCaptures_ = 0;
    uint64_t shownAnalyses_ = 0;
    uint64_t shownAreaVersion_ = 0;

    int32_t ChosenRightColumnWidth = 0;
    int32_t ChosenRightTopHeight = 0;

    bool InUpdateGUI = false;
    // The live view, and the conditioned and difference pictures, at most ten times a second.
    RepaintPacer LiveViewPaint{100};
    RepaintPacer AnalysisViewsPaint{100};
};

}  // namespace kv
