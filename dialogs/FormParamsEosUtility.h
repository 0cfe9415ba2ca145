#pragma once

#include "dialogs/SettingBindings.h"
#include "platform/Services.h"
#include "settings/SettingValues.h"
#include "texts/Texts.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Panel.h"

#include <functional>
#include <string>

namespace kv {

class ProgramSettings;

// The windows of EOS Utility that the "show" buttons point the cursor at.
enum class ShownWindow { ShutterButton, LiveViewPicture, MovieRecordButton };

// The "Interface settings for EOS Utility" dialog: window titles and positions by which the
// program finds EOS Utility's windows. Each edit shows one setting of the program's settings;
// the dialog edits a copy of them (each change taken into it at once: the remote-control title
// trimmed, the other titles as typed, a position only if it is a decimal number), and only OK
// hands the copy to the program's settings, which store what changed. OK refuses a position
// that is no whole number, telling why and keeping the focus on its edit; Cancel, Esc and the
// close box discard the copy, and the edits show the settings in use again. The camera type
// may have been set by its own query meanwhile; the title edit shows it when the dialog is
// shown.
class TParamsFormEosUtility : public ui::Form, private UserTexts {
public:
    TParamsFormEosUtility(ui::Backend& backend, platform::Services& services, ProgramSettings& settings);

    // What a "show" button does, 100 ms after it was clicked: the main window points the
    // cursor at the window found by the last Connect. Nothing happens while unset.
    std::function<void(ShownWindow)> OnShowPosition;

    // The settings as the dialog's edits have them; the program's take them on OK.
    const SettingValues& Edited() const { return edited_; }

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
    void Layout();
    void FormShow();
    void ShowSettingsInUse();
    void ShowButtonClick(ShownWindow window);
    void OkButtonClick();

    platform::Services& services_;
    ProgramSettings& settings_;
    SettingValues edited_;
    // The edits from top to bottom.
    SettingBindings bindings_{
        {{RemoteControlWindowTitleEdit, SettingId::RemoteControlWindowTitle, &RemoteControlWindowTitleLabel},
         {ShutterButtonXEdit, SettingId::ShutterButtonX, &ShutterButtonLabel},
         {ShutterButtonYEdit, SettingId::ShutterButtonY, &ShutterButtonLabel},
         {LiveViewWindowTitleEdit, SettingId::LiveViewWindowTitle, &LiveViewWindowTitleLabel},
         {LiveWindowPositionXEdit, SettingId::LiveWindowPositionX, &LiveWindowPositionLabel},
         {LiveWindowPositionYEdit, SettingId::LiveWindowPositionY, &LiveWindowPositionLabel},
         {MovieRecordButtonWindowTitleEdit, SettingId::MovieRecordButtonWindowTitle, &MovieRecordButtonWindowTitleLabel},
         {MovieRecordButtonXEdit, SettingId::MovieRecordButtonX, &MovieRecordButtonLabel},
         {MovieRecordButtonYEdit, SettingId::MovieRecordButtonY, &MovieRecordButtonLabel}},
        {}};
};

}  // namespace kv
