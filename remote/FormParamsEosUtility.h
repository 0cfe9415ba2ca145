#pragma once

#include "remote/UtilityInterfaceParams.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Panel.h"

#include <functional>

namespace kv {

// The windows of EOS Utility that the "show" buttons point the cursor at.
enum class ShownWindow { ShutterButton, LiveViewPicture, MovieRecordButton };

// The "Interface settings for EOS Utility" dialog: window titles and positions by which the
// program finds EOS Utility's windows. Every change of an edit is parsed into Params at once
// and stored at once; there is no Cancel.
class TParamsFormEosUtility : public ui::Form {
public:
    TParamsFormEosUtility();

    // Read by every Connect. The camera-type query sets RemoteControlWindowTitle directly;
    // the title edit takes it over the next time the dialog is shown.
    const UtilityInterfaceParams& Params() const { return InterfaceParams_; }
    UtilityInterfaceParams& Params() { return InterfaceParams_; }

    // Fills the record from the edits: the remote-control title trimmed, the other titles as
    // typed, each position if its edit holds a decimal number (else it keeps its value).
    void ControlsToInterfaceParams();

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

private:
    void Layout();
    void FormCreate();
    void FormShow();
    void FormClose();
    void EditChange(ui::Edit& edit);
    void ShowButtonClick(ShownWindow window);

    UtilityInterfaceParams InterfaceParams_;
};

}  // namespace kv
