// The main window's controls: sizes, places and alignment at creation (client 738 x 505).
#include "app/FormMain.h"
#include "app/MonitorInterval.h"
#include "app/PaneSizes.h"
#include "texts/Texts.h"
#include "ui/Backend.h"

#include <algorithm>
#include <initializer_list>

namespace kv {

namespace {

constexpr int32_t PictureMargin = 5;
constexpr int32_t CaptionBarHeight = 17;
// The live view keeps at least this share of the width beside the right column, and a
// picture this high at the smallest window size.
constexpr int32_t LiveViewShareNumerator = 4;
constexpr int32_t LiveViewShareDenominator = 7;
constexpr int32_t MinLiveViewHeight = 170;
// The right column and its upper view never become narrower or lower than this.
constexpr int32_t MinRightColumnWidth = 120;
constexpr int32_t MinRightViewHeight = 2 * CaptionBarHeight;
constexpr int32_t ControlRowEndGap = 8;
constexpr int32_t HistoryHeight = 104;
constexpr int32_t EventListWidth = 300;
constexpr int32_t CameraPicturesHeight = 104;
// The status bar's fixed panels before the connection's text and the last event, which
// share the rest.
constexpr int32_t FixedStatusPanelsWidth = 100 + 90 + 60;

int32_t RightmostEdge(const ui::Control& row) {
    int32_t right = 0;
    for (const ui::Control* control : row.Children()) right = std::max(right, control->Bounds().Right());
    return right;
}

void PlaceRightAligned(ui::Label& label, int32_t rightEdge, int32_t top, int32_t width) {
    label.SetAlignment(ui::TextAlignment::Right);
    label.SetBounds({rightEdge - width, top, width, 13});
}

// A label whose text changes all the time keeps one width, the whole space it may take, so
// that a longer text never runs into its neighbour and a shorter one leaves nothing behind.
void PlaceFixedRightAligned(ui::Label& label, int32_t left, int32_t rightEdge, int32_t top) {
    label.SetAutoSize(false);
    PlaceRightAligned(label, rightEdge, top, rightEdge - left);
}

void MakeCaptionBar(ui::Panel& bar) {
    bar.SetAlign(ui::Align::Top);
    bar.SetHeight(CaptionBarHeight);
    bar.SetBevel(ui::Bevel::None);
    bar.SetCaptionAlignment(ui::TextAlignment::Center);
}

void MakePictureView(ui::ImageView& view) {
    view.SetAlign(ui::Align::Client);
    view.SetMargin(PictureMargin);
}

}  // namespace

void TFormMain::BuildLayout() {
    SetFont({"Tahoma", 11});
    SetClientSize({738, 505});

    PanelTop.SetAlign(ui::Align::Top);
    PanelTop.SetHeight(37);
    TriggerButton.SetBounds({12, 7, 115, 25});
    TriggerButton.SetGroupIndex(2);
    TriggerButton.SetAllowAllUp(true);
    AutoShootSpeedButton.SetBounds({133, 7, 147, 25});
    AutoShootSpeedButton.SetGroupIndex(1);
    AutoShootSpeedButton.SetAllowAllUp(true);
    // As toolbar buttons: a key typed for another window must not toggle them.
    TriggerButton.SetTakesFocus(false);
    AutoShootSpeedButton.SetTakesFocus(false);
    PlaceRightAligned(ModeLabel, 324, 12, 40);
    ModeComboBox.SetBounds({326, 10, 189, 21});

    StatusBar1.SetAlign(ui::Align::Bottom);
    StatusBar1.SetHeight(29);
    // Wide enough for "Wed, 23:59:59" and "999/999" in the window's font, so neither is cut.
    StatusBar1.SetPanelWidths({100, 90, 60, 50, 50});

    InfoRichEdit.SetAlign(ui::Align::Client);
    InfoRichEdit.SetFont({"Tahoma", 13, false, ui::Colour::Black()});
    InfoRichEdit.SetVerticalScrollBar(true);
    PanelCenter.SetAlign(ui::Align::Client);
    PanelCenter.SetBevel(ui::Bevel::None);

    PanelCenterBottom.SetAlign(ui::Align::Bottom);
    PanelCenterBottom.SetHeight(50);
    MonitorIntervalLabel.SetBounds({11, 5, 100, 13});
    MonitorIntervallComboBox.SetBounds({11, 20, 66, 21});
    // Both bar labels end just before their bars, whatever the font makes of their texts.
    PlaceRightAligned(MotionThresholdProgressLabel, 214, 9, 91);
    MotionThresholdProgressBar.SetBounds({218, 6, 150, 17});
    MotionThresholdProgressBar.SetRange(0, 100);
    MotionThresholdProgressBar.SetSmooth(true);
    PlaceFixedRightAligned(MotionThresholdPercentLabel, 369, 404, 9);
    MotionThresholdDecrementButton.SetBounds({412, 6, 17, 19});
    MotionThresholdIncrementButton.SetBounds({431, 6, 17, 19});
    DragWithMouseInfoLabel.SetBounds({454, 9, 200, 13});
    PlaceRightAligned(MotionLevelProgressLabel, 214, 28, 68);
    MotionLevelProgressBar.SetBounds({218, 26, 150, 17});
    MotionLevelProgressBar.SetRange(0, 100);
    MotionLevelProgressBar.SetSmooth(true);
    PlaceFixedRightAligned(MotionLevelPercentLabel, 369, 404, 29);
    MotionIndicatorShape.SetShape(ui::ShapeKind::Circle);
    MotionIndicatorShape.SetBounds({413, 27, 15, 15});
    PeakHoldShape.SetBounds({217, 44, 3, 5});
    PeakHoldShape.SetColour(ui::Colour::Rgb(200, 0, 0));

    PanelHistory.SetAlign(ui::Align::Bottom);
    PanelHistory.SetHeight(HistoryHeight);
    PanelHistory.SetBevel(ui::Bevel::None);
    PanelEvents.SetAlign(ui::Align::Right);
    PanelEvents.SetWidth(EventListWidth);
    PanelEvents.SetBevel(ui::Bevel::None);
    LatencyLabel.SetAlign(ui::Align::Top);
    LatencyLabel.SetAutoSize(false);
    LatencyLabel.SetHeight(15);
    EventListBox.SetAlign(ui::Align::Client);
    EventListBox.SetMargin(2);
    LevelGraphPaintBox.SetAlign(ui::Align::Client);
    LevelGraphPaintBox.SetMargin(2);
    LevelGraphPaintBox.SetColour(ui::Colour::ButtonFace());
    PanelCameraPictures.SetAlign(ui::Align::Bottom);
    PanelCameraPictures.SetHeight(CameraPicturesHeight);
    PanelCameraPictures.SetBevel(ui::Bevel::None);
    PanelCameraPictures.SetVisible(false);
    CameraPicturesLabel.SetAlign(ui::Align::Top);
    CameraPicturesLabel.SetAutoSize(false);
    CameraPicturesLabel.SetHeight(15);
    CameraPictureStrip.SetAlign(ui::Align::Client);
    CameraPictureStrip.SetMargin(2);
    CameraPictureStrip.SetColour(ui::Colour::ButtonFace());
    SuggestedThresholdButton.SetBounds({436, 25, 60, 19});
    SuggestedThresholdButton.SetVisible(false);
    ThresholdAdviceLabel.SetBounds({454, 9, 0, 13});
    ThresholdAdviceLabel.SetVisible(false);

    PanelCenterRight.SetAlign(ui::Align::Right);
    PanelCenterRight.SetWidth(301);
    PanelCenterRight.SetBevel(ui::Bevel::None);
    PanelCenterRightTop.SetAlign(ui::Align::Top);
    PanelCenterRightTop.SetHeight(212);
    MakeCaptionBar(PanelCenterRightTopTop);
    MakePictureView(ConditionedImageEnVect);
    Splitter2.SetAlign(ui::Align::Top);
    Splitter2.SetHeight(7);
    Splitter2.SetBeveled(true);
    PanelCenterRightBottom.SetAlign(ui::Align::Client);
    MakeCaptionBar(PanelCenterRightBottomTop);
    MakePictureView(DiffImageEnVect);
    Splitter1.SetAlign(ui::Align::Right);
    Splitter1.SetWidth(9);
    Splitter1.SetBeveled(true);

    PanelCenterLeft.SetAlign(ui::Align::Client);
    PanelCenterLeftTop.SetAlign(ui::Align::Top);
    PanelCenterLeftTop.SetHeight(27);
    PanelCenterLeftTop.SetBevel(ui::Bevel::None);
    EOSUtilityLiveViewPictureInfoLabel.SetAlign(ui::Align::Top);
    EOSUtilityLiveViewPictureInfoLabel.SetAlignment(ui::TextAlignment::Center);
    EOSUtilityLiveViewPictureInfoLabel.SetAutoSize(false);
    EOSUtilityLiveViewPictureInfoLabel.SetHeight(13);
    DrawSelectionPolygoneInfoLabel.SetAlign(ui::Align::Top);
    DrawSelectionPolygoneInfoLabel.SetAlignment(ui::TextAlignment::Center);
    DrawSelectionPolygoneInfoLabel.SetAutoSize(false);
    DrawSelectionPolygoneInfoLabel.SetHeight(13);
    MakePictureView(LiveImageEnVect);

    MotionThresholdDecrementButton.SetCaption("-");
    MotionThresholdIncrementButton.SetCaption("+");
    MonitorIntervallComboBox.SetItems(MonitorIntervalItems());
    MonitorIntervallComboBox.SetItemIndex(MonitorIntervalIndexOf(DesignMonitorInterval));
}

namespace {

constexpr int32_t ButtonTextPadding = 16;

// The width a button needs for the longest of the captions it shows, and at least its design's.
int32_t ButtonWidthFor(const ui::Control& button, std::initializer_list<TextId> captions, int32_t designWidth,
                       Language language) {
    int32_t width = designWidth;
    for (const TextId caption : captions)
        width = std::max(width, button.FormBackend().MeasureText(button.GetFont(), Text(caption, language)).width +
                                    ButtonTextPadding);
    return width;
}

}  // namespace

// The two toggle buttons take the width of their longest captions (the German ones are longer
// than the design's buttons), and the mode box moves along.
void TFormMain::FitTopRowToCaptions() {
    const int32_t gap = AutoShootSpeedButton.Left() - TriggerButton.Bounds().Right();
    TriggerButton.SetWidth(ButtonWidthFor(TriggerButton,
                                          {TextId::TriggerPhoto, TextId::TriggeringPhoto, TextId::RecordMovie,
                                           TextId::RecordingMovie},
                                          TriggerButton.Width(), TextLanguage()));
    AutoShootSpeedButton.SetLeft(TriggerButton.Bounds().Right() + gap);
    AutoShootSpeedButton.SetWidth(ButtonWidthFor(AutoShootSpeedButton,
                                                 {TextId::ActivateAutoShooting, TextId::AutoShootingActive,
                                                  TextId::ActivateAutoMovie, TextId::AutoMovieActive},
                                                 AutoShootSpeedButton.Width(), TextLanguage()));
    const int32_t labelRight = std::max(ModeLabel.Bounds().Right(),
                                        AutoShootSpeedButton.Bounds().Right() + 4 + ModeLabel.Width());
    ModeLabel.SetLeft(labelRight - ModeLabel.Width());
    ModeComboBox.SetLeft(labelRight + 2);
}

// Labels of a fixed size are as high as the font's text: at 144 DPI a font's line is higher
// than 1.5 times the design's 13 pixels, and its descenders would be cut.
void TFormMain::FitLabelHeightsToFont() {
    const int32_t textHeight = std::max(13, FormBackend().MeasureText(GetFont(), "Ag").height);
    for (ui::Label* label : {&MotionThresholdPercentLabel, &MotionLevelPercentLabel, &EOSUtilityLiveViewPictureInfoLabel,
                             &DrawSelectionPolygoneInfoLabel, &LatencyLabel, &CameraPicturesLabel})
        label->SetHeight(textHeight);
    PanelCenterLeftTop.SetHeight(std::max(PanelCenterLeftTop.Height(), 2 * textHeight + 1));
}

// Every control of the top and bottom rows, with its text as measured, and a live view of
// useful height; called once the captions are set.
ui::Size TFormMain::MinimumClientSize() const {
    const int32_t width = std::max(RightmostEdge(PanelTop), RightmostEdge(PanelCenterBottom)) + ControlRowEndGap;
    const int32_t cameraPictures = PanelCameraPictures.Visible() ? PanelCameraPictures.Height() : 0;
    const int32_t height = PanelTop.Height() + PanelCenterBottom.Height() + PanelHistory.Height() + cameraPictures +
                           StatusBar1.Height() + PanelCenterLeftTop.Height() + MinLiveViewHeight;
    return {width, height};
}

// The user's right column width and upper view height, as the splitters or the stored
// geometry set them; a smaller window shows them smaller without forgetting them.
void TFormMain::KeepPaneSizesAsChosen() {
    ChosenRightColumnWidth = PanelCenterRight.Width();
    ChosenRightTopHeight = PanelCenterRightTop.Height();
}

void TFormMain::FitPanesToWindow() {
    const ui::Size client = ClientSize();
    const int32_t besideLiveView = client.width - Splitter1.Width();
    PanelCenterRight.SetWidth(YieldingPaneSize(ChosenRightColumnWidth, besideLiveView,
                                               besideLiveView * LiveViewShareNumerator / LiveViewShareDenominator,
                                               MinRightColumnWidth));
    const int32_t cameraPictures = PanelCameraPictures.Visible() ? PanelCameraPictures.Height() : 0;
    const int32_t columnHeight = client.height - PanelTop.Height() - PanelCenterBottom.Height() -
                                 PanelHistory.Height() - cameraPictures - StatusBar1.Height() - Splitter2.Height();
    PanelCenterRightTop.SetHeight(
        YieldingPaneSize(ChosenRightTopHeight, columnHeight, MinRightViewHeight, MinRightViewHeight));
    const int32_t sharedStatusWidth = std::max(100, client.width - FixedStatusPanelsWidth);
    StatusBar1.SetPanelWidths({100, 90, 60, sharedStatusWidth * 11 / 20, 50});
}

}  // namespace kv
