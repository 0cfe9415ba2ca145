#include "dialogs/FormParamsEosUtility.h"

#include "platform/Services.h"
#include "texts/Texts.h"
#include "settings/NumberText.h"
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
void PlaceGroup(const Group& g, int32_t top, int32_t height, int32_t titleRow, int32_t positionRow) {
    g.box.SetBounds({GroupLeft, top, GroupWidth, height});
    g.titleLabel.SetBounds({LabelLeft, titleRow + LabelDrop, 60, 13});
    g.titleLabel.SetCaption("window title: ");
    g.titleEdit.SetBounds({TitleEditLeft, titleRow, TitleEditWidth, EditHeight});
    g.positionLabel.SetAlignment(ui::TextAlignment::Right);  // its text ends just before the x edit
    g.positionLabel.SetBounds({XEditLeft - 4 - 100, positionRow + LabelDrop, 100, 13});
    g.xEdit.SetBounds({XEditLeft, positionRow, PositionEditWidth, EditHeight});
    g.slash.SetBounds({SlashLeft, positionRow + LabelDrop, 10, 13});
    g.slash.SetCaption(" /  ");
    g.yEdit.SetBounds({YEditLeft, positionRow, PositionEditWidth, EditHeight});
    g.show.SetBounds({ShowLeft, positionRow, 45, 21});
    g.show.SetCaption("show");
    for (ui::Edit* edit : {&g.titleEdit, &g.xEdit, &g.yEdit}) edit->SetTabStop(false);
}

}  // namespace

TParamsFormEosUtility::TParamsFormEosUtility(ProgramSettings& settings)
    : Form("ParamsFormEosUtility"), settings_(settings) {
    Layout();
    SetCaption(Text(TextId::InterfaceSettingsCaption));
    BindEdits();
    ShowShutterButton.OnClick = [this] { ShowButtonClick(ShownWindow::ShutterButton); };
    ShowLiveViewPictureButton.OnClick = [this] { ShowButtonClick(ShownWindow::LiveViewPicture); };
    ShowMovieRecordButton.OnClick = [this] { ShowButtonClick(ShownWindow::MovieRecordButton); };
    OnShow = [this] { FormShow(); };
}

std::array<TParamsFormEosUtility::Binding, 9> TParamsFormEosUtility::Bindings() {
    return {{{LiveViewWindowTitleEdit, SettingId::LiveViewWindowTitle},
             {LiveWindowPositionXEdit, SettingId::LiveWindowPositionX},
             {LiveWindowPositionYEdit, SettingId::LiveWindowPositionY},
             {RemoteControlWindowTitleEdit, SettingId::RemoteControlWindowTitle},
             {ShutterButtonXEdit, SettingId::ShutterButtonX},
             {ShutterButtonYEdit, SettingId::ShutterButtonY},
             {MovieRecordButtonWindowTitleEdit, SettingId::MovieRecordButtonWindowTitle},
             {MovieRecordButtonXEdit, SettingId::MovieRecordButtonX},
             {MovieRecordButtonYEdit, SettingId::MovieRecordButtonY}}};
}

// Each edit shows its setting's stored text before its change handler is bound, so building
// the dialog writes nothing; every later change goes to the record and the store at once.
void TParamsFormEosUtility::BindEdits() {
    for (const Binding& binding : Bindings()) binding.edit.SetText(settings_.Text(binding.setting));
    for (const Binding& binding : Bindings())
        binding.edit.OnChange = [this, binding] { settings_.SetText(binding.setting, binding.edit.Text()); };
}

void TParamsFormEosUtility::Layout() {
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetClientSize({ClientWidth, ClientHeight});

    PlaceGroup({RemoteControlGroupBox, RemoteControlWindowTitleLabel, RemoteControlWindowTitleEdit, ShutterButtonLabel,
                ShutterButtonXEdit, ShutterButtonSlashLabel, ShutterButtonYEdit, ShowShutterButton},
               22, 87, 24, 54);
    PlaceGroup({LiveViewGroupBox, LiveViewWindowTitleLabel, LiveViewWindowTitleEdit, LiveWindowPositionLabel,
                LiveWindowPositionXEdit, LiveWindowPositionSlashLabel, LiveWindowPositionYEdit, ShowLiveViewPictureButton},
               127, 75, 20, 46);
    PlaceGroup({MovieRecordGroupBox, MovieRecordButtonWindowTitleLabel, MovieRecordButtonWindowTitleEdit,
                MovieRecordButtonLabel, MovieRecordButtonXEdit, MovieRecordButtonSlashLabel, MovieRecordButtonYEdit,
                ShowMovieRecordButton},
               215, 75, 20, 46);
    // The design's texts, the same in both languages.
    RemoteControlGroupBox.SetCaption(" Interface to EOS Utility remote control window ");
    LiveViewGroupBox.SetCaption(" Interface to EOS Utility Live view window ");
    MovieRecordGroupBox.SetCaption(" Interface to EOS Utility movie record button");
    ShutterButtonLabel.SetCaption("Shutter button at x/y : ");
    LiveWindowPositionLabel.SetCaption("Window at x/y : ");
    MovieRecordButtonLabel.SetCaption("Record button at x/y : ");

    OkButton.SetBounds({(ClientWidth - 75) / 2, 303, 75, 22});
    OkButton.SetCaption("OK");
    OkButton.SetDefault(true);
    OkButton.SetModalResult(ui::ModalResult::Ok);
}

// The camera type may have been set meanwhile; the edit takes it over, and its change stores it.
void TParamsFormEosUtility::FormShow() {
    RemoteControlWindowTitleEdit.SetText(TrimBlanks(settings_.Interface().RemoteControlWindowTitle));
}

void TParamsFormEosUtility::ShowButtonClick(ShownWindow window) {
    platform::Platform().clock.Sleep(ShowDelayMs);
    if (OnShowPosition) OnShowPosition(window);
}

}  // namespace kv
