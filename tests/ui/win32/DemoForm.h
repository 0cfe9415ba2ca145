#pragma once

#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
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

namespace kv::ui::test {

// A window with every kind of control, laid out like a small camera-monitoring window: a
// tool bar, the live view with its area and a difference picture, a settings column behind
// a splitter, and a status bar.
struct DemoForm : Form {
    MainMenu menu{*this, "Menu"};
    MenuItem fileMenu{menu, "FileMenu"};
    MenuItem openItem{fileMenu, "OpenItem"};
    MenuItem quitItem{fileMenu, "QuitItem"};
    MenuItem cameraMenu{menu, "CameraMenu"};
    MenuItem connectItem{cameraMenu, "ConnectItem"};
    MenuItem helpMenu{menu, "HelpMenu"};
    MenuItem aboutItem{helpMenu, "AboutItem"};

    Panel toolBar{this, "ToolBar"};
    SpeedButton startButton{&toolBar, "StartButton"};
    SpeedButton stopButton{&toolBar, "StopButton"};
    Label cameraLabel{&toolBar, "CameraLabel"};
    ComboBox cameraCombo{&toolBar, "CameraCombo"};
    Button connectButton{&toolBar, "ConnectButton"};

    StatusBar status{this, "Status"};

    Panel settings{this, "Settings"};
    Panel settingsCaption{&settings, "SettingsCaption"};
    Label thresholdLabel{&settings, "ThresholdLabel"};
    Edit thresholdEdit{&settings, "ThresholdEdit"};
    Label delayLabel{&settings, "DelayLabel"};
    Edit delayEdit{&settings, "DelayEdit"};
    Label intervalLabel{&settings, "IntervalLabel"};
    ComboBox intervalCombo{&settings, "IntervalCombo"};
    Label motionLabel{&settings, "MotionLabel"};
    ProgressBar motionBar{&settings, "MotionBar"};
    Label motionValue{&settings, "MotionValue"};
    Label brightnessLabel{&settings, "BrightnessLabel"};
    ProgressBar brightnessBar{&settings, "BrightnessBar"};
    Shape connectedLamp{&settings, "ConnectedLamp"};
    Label connectedLabel{&settings, "ConnectedLabel"};
    Memo log{&settings, "Log"};
    Button okButton{&settings, "OkButton"};
    Button cancelButton{&settings, "CancelButton"};

    Splitter splitter{this, "Splitter"};

    Panel views{this, "Views"};
    Panel differenceBox{&views, "DifferenceBox"};
    Panel differenceCaption{&differenceBox, "DifferenceCaption"};
    ImageView difference{&differenceBox, "Difference"};
    Panel liveCaption{&views, "LiveCaption"};
    LiveView liveView;
    LiveImageView live{&views, "Live", liveView};

    explicit DemoForm(Backend& backend);
};

// A picture with gradients, a bright disc and stripes, so scaling faults show.
Picture DemoPicture(int32_t width, int32_t height);

}  // namespace kv::ui::test
