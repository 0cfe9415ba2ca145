#pragma once

#include "app/OnlineHelp.h"
#include "app/RunState.h"
#include "motion/Picture.h"
#include "platform/Clock.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LiveImageView.h"
#include "ui/Memo.h"
#include "ui/Menu.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/Shape.h"
#include "ui/Splitter.h"
#include "ui/StatusBar.h"
#include "ui/Timer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kv {

struct ProgramWindows;
namespace platform {
class Desktop;
}
class TEosUtility;
class TPictureProcessor;
struct ShootingParams;
enum class ShownWindow;

// The main window: the run-state machine, the monitor cycle, the display refresh, the
// handlers of its controls and menus, and the monitored area drawn on the live view.
// Its members are spread over files by role: FormMain.cpp (construction, show, close),
// FormMainLayout.cpp, RunStateMachine.cpp, MonitorCycle.cpp, DisplayRefresh.cpp,
// MainWindowHandlers.cpp and MonitoredAreaFile.cpp.
class TFormMain : public ui::Form {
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
    ui::LiveImageView LiveImageEnVect{&PanelCenterLeft, "LiveImageEnVect"};

    ui::MainMenu MainMenu1{*this, "MainMenu1"};
    ui::MenuItem SettingsMenuItem{MainMenu1, "SettingsMenuItem"};
    ui::MenuItem SetCameratypeMenuItem{SettingsMenuItem, "SetCameratypeMenuItem"};
    ui::MenuItem ShootingMenuItem{SettingsMenuItem, "ShootingMenuItem"};
    ui::MenuItem EOSUtilityMenuItem{SettingsMenuItem, "EOSUtilityMenuItem"};
    ui::MenuItem HelpMenuItem{MainMenu1, "HelpMenuItem"};
    ui::MenuItem OnlineHelpMenuItem{HelpMenuItem, "OnlineHelpMenuItem"};
    ui::MenuItem AboutMenuItem{HelpMenuItem, "AboutMenuItem"};

    ui::Timer MonitorTimer{"MonitorTimer", 500, true};
    ui::Timer UpdateTimer{"UpdateTimer", 200, false};

    // The window's title: the program's name and version.
    std::string Title() const;

    // Read-only views of the machine, for the program's tests.
    RunState State() const { return State_; }
    ShootMode Mode() const { return Mode_; }
    int32_t ShotCount() const { return ShotCount_; }
    double MotionThreshold() const { return MotionThreshold_; }
    const std::string& StatusText() const { return StatusText_; }
    // The user's application-data folder + "\\Kestrelview" (the monitored area's file).
    const std::string& AppDataFolder() const { return AppDataFolder_; }
    // The user's pictures folder + "\\Kestrelview", the default root of saved pictures.
    const std::string& PicturesFolder() const { return PicturesFolder_; }
    const std::string& SelectionFileName() const { return SelectionFileName_; }

    // Called once every dialog exists: the connection reads the interface settings' record.
    void DialogsCreated();

private:
    // Construction, first showing and closing.
    void BuildLayout();
    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool& canClose);
    void FormDestroy();
    void SetCaptions();
    void CreateUserFolders();
    void RestoreThreshold();
    void RestoreComboBoxes();
    void RestoreGeometry();

    // The run-state machine.
    ShootMode SelectedShootMode() const;
    void ChangeState(RunState newState);
    void RunExitActions(RunState oldState);
    void RunEntryActions(RunState oldState, RunState newState);
    void EnterConnecting();
    void EnterShooting();
    void FallBackToSetup(const std::string& message);
    void MakeTimedTransition();
    void CheckShotLimit();
    const ShootingParams& Shooting() const;
    uint32_t Elapsed() const;
    uint32_t QuietTime() const;

    // The monitor cycle.
    void MonitorTimerTimer();
    void RunMonitorCycle();
    void AnalyseLivePicture();

    // The display refresh.
    void UpdateTimerTimer();
    void UpdateGUI();
    void ApplyStateToControls();
    void ShowToggleButtons();
    void ShowBarsAndIndicator();
    void ShowStatusBar();
    void SetMonitorInterval();

    // Control and menu handlers.
    int32_t MonitorIntervalMs() const;
    void SetMotionThreshold(double threshold);
    void ModeComboBoxChange();
    void MonitorIntervallComboBoxChange();
    void TriggerButtonClick();
    void MotionThresholdDecrementButtonClick();
    void MotionThresholdIncrementButtonClick();
    void MotionThresholdProgressBarMouseDown(ui::MouseButton button, ui::Point at);
    void MotionThresholdProgressBarMouseMove(ui::Point at, bool leftButtonDown);
    void Splitter1Moved();
    void Splitter2Moved();
    void SetCameratypeMenuItemClick();
    void ShootingMenuItemClick();
    void EOSUtilityMenuItemClick();
    void About1Click();
    void OnlineHelpMenuItemClick();
    void ShowPosition(ShownWindow shown);

    // The monitored area.
    void LiveImageEnVectSelectionChange();
    void LiveImageEnVectKeyPress(char32_t key);
    void SaveSelection();
    void LoadSelection();

    ProgramWindows& windows_;
    platform::Desktop& desktop_;

    // Fields in the order of their roles: machine, cycle, area, refresh.
    uint32_t StateEnteredTick = 0;
    std::string StatusText_;
    platform::LocalDateTime LastMotionTime{};
    bool MotionSeenSinceStart = false;
    uint32_t QuietSinceTick = 0;
    bool MotionDetected = false;
    int32_t ShotCount_ = 0;
    RunState State_ = RunState::Setup;
    ShootMode Mode_ = ShootMode::NoMode;
    bool InStateChange = false;

    bool InMonitorCycle = false;
    double MotionLevel = 0;
    double MotionThreshold_ = 0.05;
    std::unique_ptr<TEosUtility> EosUtility;
    std::unique_ptr<TPictureProcessor> PictureProcessor;

    std::string AppDataFolder_;
    std::string PicturesFolder_;
    std::string SelectionFileName_;
    bool SelectionLoaded = false;
    bool SelectionLoadReported = false;

    bool InUpdateGUI = false;
};

// The settings value of the motion threshold.
inline constexpr const char* MotionThresholdValueName = "MotionThresholdValue";

}  // namespace kv
