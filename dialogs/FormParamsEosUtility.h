#pragma once

#include "platform/Services.h"
#include "settings/SettingsTable.h"
#include "texts/Texts.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Panel.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kv {

class ProgramSettings;

// The windows of EOS Utility that the "show" buttons point the cursor at.
enum class ShownWindow { ShutterButton, LiveViewPicture, MovieRecordButton };

// The "Interface settings for EOS Utility" dialog: window titles and positions by which the
// program finds EOS Utility's windows. Each edit shows one setting of the program's settings;
// every change of an edit goes into the interface record at once (the remote-control title
// trimmed, the other titles as typed, a position only if it is a decimal number) and into the
// settings store at once. OK refuses a position that is no whole number, telling why and
// keeping the focus on its edit; Cancel, Esc and the close box put every edit back as it was
// when the dialog was shown, and so the record and the store too. The camera-type query sets
// the record's RemoteControlWindowTitle directly; the title edit takes it over (and stores it)
// when the dialog is shown.
class TParamsFormEosUtility : public ui::Form, private UserTexts {
public:
    TParamsFormEosUtility(ui::Backend& backend, platform::Services& services, ProgramSettings& settings);

    // What a "show" button does, 100 ms after it was clicked: the main window points the
    // cursor at the window found by the last Connect. Nothing happens while unset.
    std::function<void(ShownWindow)> OnShowPosition;

    ui::GroupBox RemoteControlGroupBox{this, "RemoteControlGroupBox"};
    ui::Label RemoteControlWindowTitleLabel{&RemoteControlGroupBox, "RemoteControlWindowTitleLabel"};
    ui::Edit RemoteControlWindowTitleEdit{&RemoteControlGroupBox, "RemoteControlWindowTitleEdit"};
    ui::Label ShutterButtonLabel{&RemoteControlGroupBox, "ShutterButtonLabel"};
    ui::Edit ShutterButtonXEdit{&RemoteControlGroupBox, "ShutterButtonXEdit"};
    ui::Label ShutterButtonSlashLabel{&RemoteControlGroupBox, "ShutterButtonSlashLabel"};
    ui::Edit ShutterButtonYEdit{&RemoteControlGroupBox, "ShutterButtonYEdit"};
    ui::Button ShowShutterButton{&RemoteControlGroupBox, "ShowShutterButton"};

    ui::GroupBox LiveViewGroupBox{this, "LiveViewGroupBox"};
    ui::Label LiveViewWindowTitleLabel{&LiveViewGroupBox, "LiveViewWindowTitleLabel"};
    ui::Edit LiveViewWindowTitleEdit{&LiveViewGroupBox, "LiveViewWindowTitleEdit"};
    ui::Label LiveWindowPositionLabel{&LiveViewGroupBox, "LiveWindowPositionLabel"};
    ui::Edit LiveWindowPositionXEdit{&LiveViewGroupBox, "LiveWindowPositionXEdit"};
    ui::Label LiveWindowPositionSlashLabel{&LiveViewGroupBox, "LiveWindowPositionSlashLabel"};
    ui::Edit LiveWindowPositionYEdit{&LiveViewGroupBox, "LiveWindowPositionYEdit"};
    ui::Button ShowLiveViewPictureButton{&LiveViewGroupBox, "ShowLiveViewPictureButton"};

    ui::GroupBox MovieRecordGroupBox{this, "MovieRecordGroupBox"};
    ui::Label MovieRecordButtonWindowTitleLabel{&MovieRecordGroupBox, "MovieRecordButtonWindowTitleLabel"};
    ui::Edit MovieRecordButtonWindowTitleEdit{&MovieRecordGroupBox, "MovieRecordButtonWindowTitleEdit"};
    ui::Label MovieRecordButtonLabel{&MovieRecordGroupBox, "MovieRecordButtonLabel"};
    ui::Edit MovieRecordButtonXEdit{&MovieRecordGroupBox, "MovieRecordButtonXEdit"};
    ui::Label MovieRecordButtonSlashLabel{&MovieRecordGroupBox, "MovieRecordButtonSlashLabel"};
    ui::Edit MovieRecordButtonYEdit{&MovieRecordGroupBox, "MovieRecordButtonYEdit"};
    ui::Button ShowMovieRecordButton{&MovieRecordGroupBox, "ShowMovieRecordButton"};

    ui::Button OkButton{this, "OkButton"};
    ui::Button CancelButton{this, "CancelButton"};

private:
    struct Binding {
        ui::Edit& edit;
        SettingId setting;
        ui::Control& label;  // names the edit in a refusal
    };
    // The edits from top to bottom.
    std::array<Binding, 9> Bindings();

    void Layout();
    void BindEdits();
    void FormShow();
    void ShowButtonClick(ShownWindow window);
    void OkButtonClick();
    void PutBackShownTexts();

    platform::Services& services_;
    ProgramSettings& settings_;
    // What the edits showed when the dialog was shown, in the order of the bindings.
    std::vector<std::string> shownTexts_;
};

}  // namespace kv
