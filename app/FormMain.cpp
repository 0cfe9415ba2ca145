// The main window's construction, first showing and closing.
#include "app/FormMain.h"
#include "app/MonitorInterval.h"
#include "app/ProgramWindows.h"
#include "app/StoredGeometry.h"
#include "app/WelcomeText.h"
#include "motion/PictureProcessor.h"
#include "platform/LocaleFormat.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "remote/EosUtility.h"
#include "dialogs/FormParamsEosUtility.h"
#include "platform/CommonServices.h"
#include "dialogs/FormParamsShooting.h"
#include "settings/ProgramSettings.h"
#include "texts/Texts.h"
#include "ui/Backend.h"
#include "ui/ComboBoxText.h"
#include "ui/VisibleMonitor.h"
#include "ui/Event.h"


namespace kv {

TFormMain::TFormMain(ProgramWindows& windows, platform::Desktop& desktop)
    : Form(windows.backend, "FormMain"), UserTexts(windows.services.locale), windows_(windows), desktop_(desktop) {
    BuildLayout();
    OnShow = [this] { FormShow(); };
    OnResize = [this] { FitPanesToWindow(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    MonitorTimer.OnTimer = [this] { MonitorTimerTimer(); };
    UpdateTimer.OnTimer = [this] { UpdateTimerTimer(); };
    DeadlineTimer.OnTimer = [this] { DeadlineTimerTimer(); };
    AutoShootSpeedButton.OnClick = [this] { AutoShootSpeedButtonClick(); };
    TriggerButton.OnClick = [this] { TriggerButtonClick(); };
    ModeComboBox.OnChange = [this] { ModeComboBoxChange(); };
    MonitorIntervallComboBox.OnChange = [this] { MonitorIntervallComboBoxChange(); };
    MotionThresholdDecrementButton.OnClick = [this] { MotionThresholdDecrementButtonClick(); };
    MotionThresholdIncrementButton.OnClick = [this] { MotionThresholdIncrementButtonClick(); };
    SuggestedThresholdButton.OnClick = [this] { SuggestedThresholdButtonClick(); };
    MotionThresholdProgressBar.OnMouseDown = [this](ui::MouseButton b, ui::Point p) {
        MotionThresholdProgressBarMouseDown(b, p);
    };
    MotionThresholdProgressBar.OnMouseMove = [this](ui::Point p, bool left) {
        MotionThresholdProgressBarMouseMove(p, left);
    };
    Splitter1.OnMoved = [this] { Splitter1Moved(); };
    Splitter2.OnMoved = [this] { Splitter2Moved(); };
    SetCameratypeMenuItem.OnClick = [this] { SetCameratypeMenuItemClick(); };
    ShootingMenuItem.OnClick = [this] { ShootingMenuItemClick(); };
    TriggerRulesMenuItem.OnClick = [this] { TriggerRulesMenuItemClick(); };
    EOSUtilityMenuItem.OnClick = [this] { EOSUtilityMenuItemClick(); };
    DryRunMenuItem.OnClick = [this] { DryRunMenuItemClick(); };
    RecordOneMinuteMenuItem.OnClick = [this] { RecordLiveView(1); };
    RecordFiveMinutesMenuItem.OnClick = [this] { RecordLiveView(5); };
    RecordFifteenMinutesMenuItem.OnClick = [this] { RecordLiveView(15); };
    StopRecordingMenuItem.OnClick = [this] { StopRecordingMenuItemClick(); };
    AboutMenuItem.OnClick = [this] { About1Click(); };
    OnlineHelpMenuItem.OnClick = [this] { OnlineHelpMenuItemClick(); };
    LiveImageEnVect.OnSelectionChanging = [this] { LiveImageEnVectSelectionChange(); };
    LiveImageEnVect.OnSelectionChange = [this] { LiveImageEnVectSelectionChange(); };
    LiveImageEnVect.OnKeyPress = [this](char32_t key) { LiveImageEnVectKeyPress(key); };
    LevelGraphPaintBox.OnPaint = [this](ui::Canvas& canvas, ui::Size size) { LevelGraphPaint(canvas, size); };
    LevelGraphPaintBox.OnMouseDown = [this](ui::MouseButton b, ui::Point p) { LevelGraphMouseDown(b, p); };
    LevelGraphPaintBox.OnMouseMove = [this](ui::Point p, bool left) { LevelGraphMouseMove(p, left); };
    LevelGraphPaintBox.OnMouseUp = [this](ui::MouseButton, ui::Point) { Graph_.MouseUp(); };
    FormCreate();
}

TFormMain::~TFormMain() { FormDestroy(); }

void TFormMain::SetCaptions() {
    SetCaption(Text(TextId::MainWindowCaption));
    ModeLabel.SetCaption(Text(TextId::ModeLabel));
    MotionLevelProgressLabel.SetCaption(Text(TextId::MotionLevelLabel));
    MotionThresholdProgressLabel.SetCaption(Text(TextId::MotionThresholdLabel));
    DragWithMouseInfoLabel.SetCaption(Text(TextId::ThresholdDragHint));
    MonitorIntervalLabel.SetCaption(Text(TextId::MonitorIntervalLabel));
    PanelCenterRightBottomTop.SetCaption(Text(TextId::MotionAnalysisCaption));
    PanelCenterRightTopTop.SetCaption(Text(TextId::MonitoredAreaCaption));
    EOSUtilityLiveViewPictureInfoLabel.SetCaption(Text(TextId::LiveViewPictureCaption));
    DrawSelectionPolygoneInfoLabel.SetCaption(Text(TextId::AreaDrawingHint));
    SettingsMenuItem.SetCaption(Text(TextId::SettingsMenu));
    SetCameratypeMenuItem.SetCaption(Text(TextId::CameraTypeMenuItem));
    ShootingMenuItem.SetCaption(Text(TextId::ShootingMenuItem));
    TriggerRulesMenuItem.SetCaption(Text(TextId::TriggerRulesMenuItem));
    EOSUtilityMenuItem.SetCaption(Text(TextId::EosUtilityMenuItem));
    DryRunMenuItem.SetCaption(Text(TextId::DryRunMenuItem));
    RecordLiveViewMenuItem.SetCaption(Text(TextId::RecordLiveViewMenu));
    RecordOneMinuteMenuItem.SetCaption(Text(TextId::RecordOneMinuteMenuItem));
    RecordFiveMinutesMenuItem.SetCaption(Text(TextId::RecordFiveMinutesMenuItem));
    RecordFifteenMinutesMenuItem.SetCaption(Text(TextId::RecordFifteenMinutesMenuItem));
    StopRecordingMenuItem.SetCaption(Text(TextId::StopRecordingMenuItem));
    HelpMenuItem.SetCaption(Text(TextId::HelpMenu));
    OnlineHelpMenuItem.SetCaption(Text(TextId::OnlineHelpMenuItem));
    AboutMenuItem.SetCaption(Text(TextId::AboutMenuItem));
    const Language language = TextLanguage();
    ModeComboBox.SetItems({ShootModeText(ShootMode::ShootPhoto, language), ShootModeText(ShootMode::SavePicture, language),
                           ShootModeText(ShootMode::SaveAndShoot, language),
                           ShootModeText(ShootMode::RecordMovie, language)});
}

void TFormMain::FormCreate() {
    SetCaptions();
    FitTopRowToCaptions();
    FitLabelHeightsToFont();
    KeepPaneSizesAsChosen();
    SetMinClientSize(MinimumClientSize());
    InUpdateGUI = false;
    PictureProcessor = std::make_unique<TPictureProcessor>(
        [this] { return windows_.services.clock.TickCount(); },
        [this] { return Shooting().BackgroundStabilityPeriod; });
    AutoShootSpeedButton.SetDown(false);
    RestoreComboBoxes();
    RestoreThreshold();
    DiffImageEnVect.ShowExternal(&PictureProcessor->DiffPicture());
    CreateUserFolders();
    SelectionLoaded = false;
    UpdateTimer.SetEnabled(true);
}

void TFormMain::DialogsCreated() {
    EosUtility = std::make_unique<TEosUtility>(desktop_, windows_.services, windows_.settings.Interface());
    Run_ = std::make_unique<RunController>(static_cast<RunRemote&>(*this), Shooting(), windows_.services);
    Frames_ = std::make_unique<LiveFrames>(windows_.services, Shooting());
    Recording_ = std::make_unique<LiveRecording>(windows_.services);
    StopRecordingMenuItem.SetEnabled(false);
    DryRunMenuItem.SetChecked(Shooting().DryRun);
    Run_->RestoreMode(SelectedShootMode());
    Run_->SetUserInterval(static_cast<uint32_t>(MonitorIntervalMs()));
    Run_->UseTriggerRules(windows_.settings.TriggerRules());
    windows_.formParamsEosUtility->OnShowPosition = [this](ShownWindow shown) { ShowPosition(shown); };
}

// The interface settings' "show" buttons point at the windows the last connection found.
void TFormMain::ShowPosition(ShownWindow shown) {
    constexpr uint32_t GlideMs = 500;
    switch (shown) {
        case ShownWindow::ShutterButton: EosUtility->ShowPosition(EosUtility->ShutterButton, GlideMs); break;
        case ShownWindow::LiveViewPicture: EosUtility->ShowPosition(EosUtility->LiveViewPicture, GlideMs); break;
        case ShownWindow::MovieRecordButton: EosUtility->ShowPosition(EosUtility->MovieRecordButton, GlideMs); break;
    }
}

const ShootingParams& TFormMain::Shooting() const { return windows_.settings.Shooting(); }

// A stored interval that is no item selects "1/4 sec", a stored mode the first mode.
void TFormMain::RestoreComboBoxes() {
    const MainWindowSettings& stored = windows_.settings.MainWindow();
    ui::SelectItemText(MonitorIntervallComboBox, stored.MonitorInterval);
    if (MonitorIntervallComboBox.ItemIndex() < 0)
        MonitorIntervallComboBox.SetItemIndex(MonitorIntervalIndexOf(FallbackMonitorInterval));
    MonitorIntervallComboBoxChange();
    ui::SelectItemText(ModeComboBox, stored.Mode);
    if (ModeComboBox.ItemIndex() < 0) ModeComboBox.SetItemIndex(0);
}

// A stored threshold that is no number in the user's format (written under another locale,
// say) has given the default.
void TFormMain::RestoreThreshold() { MotionThreshold_ = windows_.settings.MainWindow().MotionThreshold; }

// Both per-user folders exist from the start. A folder the shell does not know is left
// alone rather than made at the root of the current drive.
void TFormMain::CreateUserFolders() {
    const std::string appData = GetSpecialFolderPath(windows_.services.shell, platform::CsidlAppData);
    AppDataFolder_ = ProgramFolderIn(appData);
    if (!appData.empty()) ForceDirectories(AppDataFolder_);
    SelectionFileName_ = AppDataFolder_ + "\\.selection";
    const std::string pictures = GetSpecialFolderPath(windows_.services.shell, platform::CsidlMyPictures);
    PicturesFolder_ = ProgramFolderIn(pictures);
    if (!pictures.empty()) ForceDirectories(PicturesFolder_);
}

void TFormMain::FormShow() {
    EosUtility->SetProgramWindow(NativeHandle());
    RestoreGeometry();
    UpdateGUI();
    InfoRichEdit.SetLines(WelcomeText(TextLanguage()));
    Run_->Start();
}

// Geometry values that were missing or of the wrong type keep the window's own.
void TFormMain::RestoreGeometry() {
    const MainWindowSettings& stored = windows_.settings.MainWindow();
    ApplyFormGeometry(*this, stored.Window);
    SetBounds(ui::KeepOnVisibleMonitor(Bounds(), FormBackend().MonitorWorkAreas()));
    ApplyPanelGeometry(PanelCenterRight, stored.RightColumn);
    ApplyPanelGeometry(PanelCenterRightTop, stored.RightColumnTop);
    KeepPaneSizesAsChosen();
    FitPanesToWindow();
}

void TFormMain::FormCloseQuery(bool& canClose) {
    SaveSelection();
    Run_->Stop();
    Recording_->Stop();
    canClose = true;
}

// The views let go of the analysis' pictures before they go.
void TFormMain::FormDestroy() {
    ConditionedImageEnVect.ShowExternal(nullptr);
    DiffImageEnVect.ShowExternal(nullptr);
    EosUtility.reset();
    PictureProcessor.reset();
}

}  // namespace kv
