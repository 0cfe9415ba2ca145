#include "dialogs/FormParamsEosUtility.h"

#include "platform/Services.h"
#include "texts/Texts.h"
#include "settings/NumberText.h"
#include "ui/Backend.h"
#include "settings/ProgramSettings.h"

namespace kv {

namespace {

// Wider than the design's 306 x 342 with 261-wide groups and 27-wide position edits: the
// group captions and three-digit positions need the room to show in full.
constexpr int32_t ClientWidth = 330;
constexpr int32_t ClientHeight = 342;
constexpr int32_t GroupLeft = 15;
constexpr int32_t GroupWidth = 300;
constexpr int32_t EditHeight = 21;
constexpr int32_t LabelLeft = 10;
constexpr int32_t LabelDrop = 4;
constexpr int32_t TitleEditLeft = 86;
constexpr int32_t TitleEditWidth = 200;
constexpr int32_t XEditLeft = 154;
constexpr int32_t PositionEditWidth = 34;
constexpr int32_t SlashLeft = 190;
constexpr int32_t YEditLeft = 203;
constexpr int32_t ShowLeft = 243;
constexpr uint32_t ShowDelayMs = 100;

struct Group {
    ui::GroupBox& box;
    ui::Label& titleLabel;
    ui::Edit& titleEdit;
    ui::Label& positionLabel;
    ui::Edit& xEdit;
    ui::Label& slash;
    ui::Edit& yEdit;
    ui::Button& show;
};

// A group box with its title row and its position row ending in the "show" button.
void PlaceGroup(const Group& g, int32_t top, int32_t height, int32_t titleRow, int32_t positionRow, Language language) {
    g.box.SetBounds({GroupLeft, top, GroupWidth, height});
    g.titleLabel.SetBounds({LabelLeft, titleRow + LabelDrop, 60, 13});
    g.titleLabel.SetCaption(Text(TextId::WindowTitleLabel, language));
    g.titleEdit.SetBounds({TitleEditLeft, titleRow, TitleEditWidth, EditHeight});
    g.positionLabel.SetAlignment(ui::TextAlignment::Right);  // its text ends just before the x edit
    g.positionLabel.SetBounds({XEditLeft - 4 - 100, positionRow + LabelDrop, 100, 13});
    g.xEdit.SetBounds({XEditLeft, positionRow, PositionEditWidth, EditHeight});
    g.slash.SetBounds({SlashLeft, positionRow + LabelDrop, 10, 13});
    g.slash.SetCaption(" /  ");
    g.yEdit.SetBounds({YEditLeft, positionRow, PositionEditWidth, EditHeight});
    g.show.SetBounds({ShowLeft, positionRow, 45, 21});
    g.show.SetCaption(Text(TextId::ShowButton, language));
    for (ui::Edit* edit : {&g.titleEdit, &g.xEdit, &g.yEdit}) edit->SetTabStop(false);
}

}  // namespace

TParamsFormEosUtility::TParamsFormEosUtility(ui::Backend& backend, platform::Services& services,
                                             ProgramSettings& settings)
    : Form(backend, "ParamsFormEosUtility"),
      UserTexts(services.locale),
      services_(services),
      settings_(settings),
      edited_(settings.Values()) {
    Layout();
    SetCaption(Text(TextId::InterfaceSettingsCaption));
    CancelButton.SetCaption(Text(TextId::CancelButton));
    bindings_.Show(edited_);
    bindings_.OnChanged([this] { bindings_.Read(edited_); });
    OkButton.OnClick = [this] { OkButtonClick(); };
    OnModalEnd = [this](ui::ModalResult result) {
        if (result != ui::ModalResult::Ok) ShowSettingsInUse();
    };
    ShowShutterButton.OnClick = [this] { ShowButtonClick(ShownWindow::ShutterButton); };
    ShowLiveViewPictureButton.OnClick = [this] { ShowButtonClick(ShownWindow::LiveViewPicture); };
    ShowMovieRecordButton.OnClick = [this] { ShowButtonClick(ShownWindow::MovieRecordButton); };
    OnShow = [this] { FormShow(); };
}

void TParamsFormEosUtility::Layout() {
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetClientSize({ClientWidth, ClientHeight});

    PlaceGroup({RemoteControlGroupBox, RemoteControlWindowTitleLabel, RemoteControlWindowTitleEdit, ShutterButtonLabel,
                ShutterButtonXEdit, ShutterButtonSlashLabel, ShutterButtonYEdit, ShowShutterButton},
               22, 87, 24, 54, TextLanguage());
    PlaceGroup({LiveViewGroupBox, LiveViewWindowTitleLabel, LiveViewWindowTitleEdit, LiveWindowPositionLabel,
                LiveWindowPositionXEdit, LiveWindowPositionSlashLabel, LiveWindowPositionYEdit, ShowLiveViewPictureButton},
               127, 75, 20, 46, TextLanguage());
    PlaceGroup({MovieRecordGroupBox, MovieRecordButtonWindowTitleLabel, MovieRecordButtonWindowTitleEdit,
                MovieRecordButtonLabel, MovieRecordButtonXEdit, MovieRecordButtonSlashLabel, MovieRecordButtonYEdit,
                ShowMovieRecordButton},
               215, 75, 20, 46, TextLanguage());
    RemoteControlGroupBox.SetCaption(Text(TextId::RemoteControlGroup));
    LiveViewGroupBox.SetCaption(Text(TextId::LiveViewGroup));
    MovieRecordGroupBox.SetCaption(Text(TextId::MovieRecordGroup));
    ShutterButtonLabel.SetCaption(Text(TextId::ShutterButtonAtLabel));
    LiveWindowPositionLabel.SetCaption(Text(TextId::WindowAtLabel));
    MovieRecordButtonLabel.SetCaption(Text(TextId::RecordButtonAtLabel));

    // OK and Cancel side by side in the middle; OK ends the dialog only once the positions pass.
    constexpr int32_t buttonWidth = 75, buttonGap = 8;
    OkButton.SetBounds({ClientWidth / 2 - buttonGap / 2 - buttonWidth, 303, buttonWidth, 22});
    OkButton.SetCaption("OK");
    OkButton.SetDefault(true);
    CancelButton.SetBounds({ClientWidth / 2 + buttonGap / 2, 303, buttonWidth, 22});
    CancelButton.SetCancel(true);
    CancelButton.SetModalResult(ui::ModalResult::Cancel);
}

// The camera type may have been set meanwhile; the edit shows it trimmed, and the copy takes it.
// A stored position that is no number (reported at the start) shows the position in use.
void TParamsFormEosUtility::FormShow() {
    ShowSettingsInUse();
    RemoteControlWindowTitleEdit.SetText(TrimBlanks(settings_.Interface().RemoteControlWindowTitle));
    bindings_.ShowNumbers(edited_, NumbersShown::NotAcceptable, TextLanguage());
}

void TParamsFormEosUtility::ShowSettingsInUse() {
    edited_ = settings_.Values();
    bindings_.Show(edited_);
}

// The first position that is no whole number keeps the dialog open and gets the focus;
// otherwise the program's settings take the copy.
void TParamsFormEosUtility::OkButtonClick() {
    bindings_.Read(edited_);
    if (bindings_.Refuse(TextLanguage())) return;
    settings_.Commit(edited_, bindings_.Settings());
    SetModalResult(ui::ModalResult::Ok);
}

void TParamsFormEosUtility::ShowButtonClick(ShownWindow window) {
    services_.clock.Sleep(ShowDelayMs);
    if (OnShowPosition) OnShowPosition(window);
}

}  // namespace kv
