#pragma once

#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Memo.h"
#include "ui/Panel.h"

#include <string>

namespace kv {

// Asks for the camera type: the title EOS Utility gives its remote-control window. The caller
// sets CameraType before showing it (the edit starts with it) and, when the dialog ends with
// OK, takes CameraType, the edit's trimmed text; Cancel leaves the caller's value alone.
class TQueryCameraTypeForm : public ui::Form {
public:
    TQueryCameraTypeForm();

    std::string CameraType;

    ui::GroupBox InstructionsGroupBox{this, "InstructionsGroupBox"};
    ui::Memo InstructionsUpperMemo{&InstructionsGroupBox, "InstructionsUpperMemo"};
    ui::ImageView ExampleImage{&InstructionsGroupBox, "ExampleImage"};
    ui::Memo InstructionsLowerMemo{&InstructionsGroupBox, "InstructionsLowerMemo"};
    ui::Label CameraTypeLabel{this, "CameraTypeLabel"};
    ui::Edit CameraTypeEdit{this, "CameraTypeEdit"};
    ui::Button OkButton{this, "OkButton"};
    ui::Button CancelCameraTypeButton{this, "CancelCameraTypeButton"};

private:
    void Layout();
    void FormCreate();
    void FormShow();
    void TakeCameraType();
};

}  // namespace kv
