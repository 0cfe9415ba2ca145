// The main window's construction, first showing and closing.
#include "app/FormMain.h"
#include "app/MonitorInterval.h"
#include "app/RegionMarks.h"
#include "app/ProgramWindows.h"
#include "app/StoredGeometry.h"
#include "app/WelcomeText.h"
#include "platform/LocaleFormat.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "remote/EosUtility.h"
#include "dialogs/FormParamsEosUtility.h"
#include "dialogs/FormParamsShooting.h"
#include "settings/ProgramSettings.h"
#include "texts/Texts.h"
#include "ui/Backend.h"
#include "ui/ComboBoxText.h"
#include "ui/VisibleMonitor.h"
#include "ui/Event.h"


namespace kv {

// The header declares core_ before the views, so LiveImageEnVect can take core_.Live() while the
// members are built.
TFormMain::TFormMain(ProgramWindows& windows, platform::Desktop& desktop, ProgramCore& core)
    : Form(windows.backend, "FormMain"),
      UserTexts(windows.services.locale),
      core_(core),
      windows_(windows),
      desktop_(desktop) {
    // The layout exists before any handler is attached and before FormCreate sizes it to its
    // captions.
    BuildLayout();
    OnShow = [this] { FormShow(); };
    OnResize = [this] { FitPanesToWindow(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    UpdateTimer.OnTimer = [this] { UpdateTimerTimer(); };
    AutoShootSpeedButton.OnClick = [this] { AutoShootSpeedButtonClick(); };
    TriggerButton.OnClick = [this] { TriggerButtonClick(); };
    ModeComboBox.OnChange = [this] { ModeComboBoxChange(); };
    MonitorIntervallComboBox.OnChange = [this] { MonitorIntervallComboBoxChange(); };
    MotionThresholdDecrementButton.OnClick = [this] { MotionThresholdDecrementButtonClick(); };
    MotionThresholdIncrementButton.OnClick = [this] { MotionThresholdIncrementButtonClick(); };
    SuggestedThresholdButton.OnClick = [this] { SuggestedThresholdButtonClick(); };
    // A press on the bar and a move with the left button held both set the threshold, so it can be
    // dragged.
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
    // The strip's tile index is turned back into a file by cameraTiles_ in CameraPictureClicked.
    CameraPictureStrip.OnTileClick = [this](std::size_t index) { CameraPictureClicked(index); };
    TriggerRulesMenuItem.OnClick = [this] { TriggerRulesMenuItemClick(); };
    EOSUtilityMenuItem.OnClick = [this] { EOSUtilityMenuItemClick(); };
    DryRunMenuItem.OnClick = [this] { DryRunMenuItemClick(); };
    // These three items record the live view for 1, 5 and 15 minutes.
    RecordOneMinuteMenuItem.OnClick = [this] { RecordLiveView(1); };
    RecordFiveMinutesMenuItem.OnClick = [this] { RecordLiveView(5); };
    RecordFifteenMinutesMenuItem.OnClick = [this] { RecordLiveView(15); };
    StopRecordingMenuItem.OnClick = [this] { StopRecordingMenuItemClick(); };
    AboutMenuItem.OnClick = [this] { About1Click(); };
    OnlineHelpMenuItem.OnClick = [this] { OnlineHelpMenuItemClick(); };
    // Both selection events share one handler, so the area follows the drawing while it happens as
    // well as at its end.
    LiveImageEnVect.OnSelectionChanging = [this] { LiveImageEnVectSelectionChange(); };
    LiveImageEnVect.OnSelectionChange = [this] { LiveImageEnVectSelectionChange(); };
    LiveImageEnVect.OnKeyPress = [this](char32_t key) { LiveImageEnVectKeyPress(key); };
    // The marks are drawn from the processor and the pipeline's last result at each paint;
    // FormDestroy removes this callback because it reads core_.
    LiveImageEnVect.OnPaintMarks = [this](ui::Canvas& canvas) {
        const LivePipeline& pipeline = core_.Pipeline();
        PaintRegionMarks(canvas, LiveImageEnVect, RegionMarksOf(pipeline.Processor(), pipeline.LastResult()));
    };
    LevelGraphPaintBox.OnPaint = [this](ui::Canvas& canvas, ui::Size size) { LevelGraphPaint(canvas, size); };
    LevelGraphPaintBox.OnMouseDown = [this](ui::MouseButton b, ui::Point p) { LevelGraphMouseDown(b, p); };
    LevelGraphPaintBox.OnMouseMove = [this](ui::Point p, bool left) { LevelGraphMouseMove(p, left); };
    // A mouse release on the graph goes straight to Graph_, with no form handler in between.
    LevelGraphPaintBox.OnMouseUp = [this](ui::MouseButton, ui::Point) { Graph_.MouseUp(); };
    // Runs after every handler is attached.
    FormCreate();
}

// The core's callbacks capture this window and are removed here, before the members they use are
// destroyed.
TFormMain::~TFormMain() { FormDestroy(); }

// The mode items are added in ShootMode order; RestoreComboBoxes falls back to index 0, which is
// ShootPhoto.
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

// Captions come first because the top row and label heights are fitted to their text; the minimum
// client size is taken after the pane sizes are fixed.
void TFormMain::FormCreate() {
    SetCaptions();
    FitTopRowToCaptions();
    FitLabelHeightsToFont();
    KeepPaneSizesAsChosen();
    SetMinClientSize(MinimumClientSize());
    InUpdateGUI = false;
    AutoShootSpeedButton.SetDown(false);
    RestoreComboBoxes();
    // Until the first analysis repaint, the difference view shows the processor's difference
    // picture by pointer.
    DiffImageEnVect.ShowExternal(&core_.Pipeline().Processor().DiffPicture());
    core_.OnEvent = [this](const RunEvent& event) { RecordedEvent(event); };
    core_.OnTick = [this] { PaintPictureViews(); };
    // Only the first connection after a start moves the window; placedBesideLiveView_ stays set
    // afterwards.
    core_.OnConnected = [this] {
        if (!placedBesideLiveView_) PlaceBesideLiveView();
    };
    // The refresh timer starts last, once the controls and the core's callbacks are in place.
    UpdateTimer.SetEnabled(true);
}

void TFormMain::DialogsCreated() {
    // After a prompt, the toggle buttons are set again from the run. The core gets a raw pointer,
    // and FormDestroy clears it before prompts_ is destroyed.
    prompts_ = std::make_unique<WindowPrompts>(windows_, [this] { ShowToggleStates(); });
    core_.UsePrompts(prompts_.get());
    StopRecordingMenuItem.SetEnabled(false);
    DryRunMenuItem.SetChecked(windows_.settings.Shooting().DryRun);
    // The mode selected by RestoreComboBoxes in FormCreate reaches the core here, so this must
    // follow construction.
    core_.RestoreMode(SelectedShootMode());
    core_.SetMonitorInterval(static_cast<uint32_t>(MonitorIntervalMs()));
    windows_.formParamsEosUtility->OnShowPosition = [this](ShownWindow shown) { ShowPosition(shown); };
}

// The interface settings' "show" buttons point at the windows the last connection found.
void TFormMain::ShowPosition(ShownWindow shown) {
    // Passed to ShowPosition with each window's position.
    constexpr uint32_t GlideMs = 500;
    TEosUtility& utility = core_.Utility();
    switch (shown) {
        case ShownWindow::ShutterButton: utility.ShowPosition(utility.ShutterButton, GlideMs); break;
        case ShownWindow::LiveViewPicture: utility.ShowPosition(utility.LiveViewPicture, GlideMs); break;
        case ShownWindow::MovieRecordButton: utility.ShowPosition(utility.MovieRecordButton, GlideMs); break;
    }
}

// A stored interval that is no item selects "1/4 sec", a stored mode the first mode.
void TFormMain::RestoreComboBoxes() {
    const MainWindowSettings& stored = windows_.settings.MainWindow();
    ui::SelectItemText(MonitorIntervallComboBox, stored.MonitorInterval);
    // SelectItemText leaves no item selected (index below 0) when the stored text matches none.
    if (MonitorIntervallComboBox.ItemIndex() < 0)
        MonitorIntervallComboBox.SetItemIndex(MonitorIntervalIndexOf(FallbackMonitorInterval));
    // The change handler runs once here, whichever way the interval was chosen.
    MonitorIntervallComboBoxChange();
    ui::SelectItemText(ModeComboBox, stored.Mode);
    // No change handler runs for the mode; DialogsCreated passes it to the core.
    if (ModeComboBox.ItemIndex() < 0) ModeComboBox.SetItemIndex(0);
}

void TFormMain::FormShow() {
    // The utility gets the window's handle before the core starts. Geometry is restored before the
    // first refresh paints.
    core_.Utility().SetProgramWindow(NativeHandle());
    RestoreGeometry();
    UpdateGUI();
    InfoRichEdit.SetLines(WelcomeText(TextLanguage()));
    core_.Start();
}

// Geometry values that were missing or of the wrong type keep the window's own.
void TFormMain::RestoreGeometry() {
    const MainWindowSettings& stored = windows_.settings.MainWindow();
    ApplyFormGeometry(*this, stored.Window);
    // Stored bounds that lie off every monitor's work area are moved onto a visible one.
    SetBounds(ui::KeepOnVisibleMonitor(Bounds(), FormBackend().MonitorWorkAreas()));
    ApplyPanelGeometry(PanelCenterRight, stored.RightColumn);
    ApplyPanelGeometry(PanelCenterRightTop, stored.RightColumnTop);
    // The panel sizes just restored are taken as the chosen ones before the panes are fitted to
    // the window.
    KeepPaneSizesAsChosen();
    FitPanesToWindow();
}

void TFormMain::FormCloseQuery(bool& canClose) {
    // Closing is never refused: the core is stopped first, then the window may go.
    core_.Stop();
    canClose = true;
}

// The views let go of the analysis' pictures, and the core of the window, before it goes.
void TFormMain::FormDestroy() {
    ConditionedImageEnVect.ShowExternal(nullptr);
    DiffImageEnVect.ShowExternal(nullptr);
    // The paint callback reads core_, so it goes along with the core's own callbacks.
    LiveImageEnVect.OnPaintMarks = nullptr;
    core_.UsePrompts(nullptr);
    core_.OnEvent = nullptr;
    core_.OnTick = nullptr;
    core_.OnConnected = nullptr;
}

// The window must not hide the live view it copies: on a first start, and when the stored
// position lies over the live-view window, it goes beside it at the first connection. The live
// view is measured in screen pixels, the form in logical ones.
void TFormMain::PlaceBesideLiveView() {
    // Set before any early return, so a maximized window or a failed placement is not tried again
    // at a later connection.
    placedBesideLiveView_ = true;
    if (GetWindowState() != ui::WindowState::Normal) return;
    const ui::Rect onScreen = FormBackend().ToScreenPixels(Bounds());
    // ScreenRect takes right and bottom edges, not width and height.
    const platform::ScreenRect own{onScreen.left, onScreen.top, onScreen.Right(), onScreen.Bottom()};
    const FormGeometry& stored = windows_.settings.MainWindow().Window;
    TEosUtility& utility = core_.Utility();
    const auto liveView = desktop_.WindowRect(utility.LiveViewWindow);
    // The window stays put only with a stored left and top, a known live-view rectangle and no
    // overlap. With no stored position, no rectangle or an overlap, it is placed. Own
    // (900,0,1300,500) against the live view (0,0,800,600) does not overlap, so it stays.
    if (stored.Left && stored.Top && liveView && !Overlap(own, *liveView)) return;
    // Without a place from the utility, the window keeps its position.
    if (const auto place = utility.PlaceBesideLiveView(own)) {
        const ui::Rect logical = FormBackend().FromScreenPixels({place->left, place->top, place->Width(), place->Height()});
        // Only the position is taken; the window keeps its logical width and height.
        SetBounds({logical.left, logical.top, Width(), Height()});
    }
}

}  // namespace kv
