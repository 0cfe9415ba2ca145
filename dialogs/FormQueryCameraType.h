#pragma once

#include "texts/Texts.h"
#include "ui/Button.h"
#include "platform/Desktop.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Memo.h"
#include "ui/Panel.h"

#include <string>

namespace kv {

// Asks for the camera type: the title EOS Utility gives its remote-control window. The caller
// sets CameraType before showing it (the box starts with it) and, when the dialog ends with
// OK, takes CameraType, the box's trimmed text; Cancel and Esc leave the caller's value alone.
// The box offers the titles of the windows open when the dialog shows, so that the user can
// pick EOS Utility's instead of typing it; OK refuses an empty type. The dialog comes to the
// front with the focus in the box.
class TQueryCameraTypeForm : public ui::Form, private UserTexts {
public:
    // The desktop holds the windows whose titles are offered; the main window is left out of them.
    TQueryCameraTypeForm(ui::Backend& backend, const platform::LocaleInfo& locale, platform::Desktop& desktop,
                         const ui::Form& mainWindow);

    std::string CameraType;

    ui::GroupBox InstructionsGroupBox{this, "InstructionsGroupBox"};
    ui::Memo InstructionsUpperMemo{&InstructionsGroupBox, "InstructionsUpperMemo"};
    ui::ImageView ExampleImage{&InstructionsGroupBox, "ExampleImage"};
    ui::Memo InstructionsLowerMemo{&InstructionsGroupBox, "InstructionsLowerMemo"};
    ui::Label CameraTypeLabel{this, "CameraTypeLabel"};
    ui::ComboBox CameraTypeComboBox{this, "CameraTypeComboBox"};
    ui::Button OkButton{this, "OkButton"};
    ui::Button CancelCameraTypeButton{this, "CancelCameraTypeButton"};

private:
    void Layout();
    void FormCreate();
    void FormShow();
    void OkButtonClick();

    platform::Desktop& desktop_;
    const ui::Form& mainWindow_;
};

}  // namespace kv
