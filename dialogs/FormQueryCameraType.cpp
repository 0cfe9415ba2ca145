#include "dialogs/FormQueryCameraType.h"

#include "dialogs/CameraTypeExample.h"
#include "settings/Language.h"
#include "settings/NumberText.h"

namespace kv {

TQueryCameraTypeForm::TQueryCameraTypeForm() : Form("QueryCameraTypeForm") {
    Layout();
    OkButton.OnClick = [this] { TakeCameraType(); };
    CancelCameraTypeButton.OnClick = [this] { TakeCameraType(); };
    OnShow = [this] { FormShow(); };
    FormCreate();
}

// The design's layout (client 424 x 363) made 36 pixels wider, everything below the group
// moved along by half of that: the longest German instruction line needs the room.
void TQueryCameraTypeForm::Layout() {
    constexpr int32_t wider = 36, shift = wider / 2;
    SetBorderStyle(ui::BorderStyle::Single);
    SetSystemMenu(false);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetClientSize({424 + wider, 363});

    InstructionsGroupBox.SetBounds({8, 8, 405 + wider, 261});
    for (ui::Memo* memo : {&InstructionsUpperMemo, &InstructionsLowerMemo}) {
        memo->SetBorder(false);
        memo->SetWordWrap(false);
        memo->SetColour(ui::Colour::ButtonFace());
    }
    InstructionsUpperMemo.SetBounds({10, 20, 369 + 20 + wider, 81});
    ExampleImage.SetBounds({63 + shift, 107, 270, 110});
    ExampleImage.OwnPicture() = CameraTypeExamplePicture();
    InstructionsLowerMemo.SetBounds({10, 223, 369 + 20 + wider, 31});

    CameraTypeLabel.SetAlignment(ui::TextAlignment::Right);
    CameraTypeLabel.SetBounds({122 + shift, 285, 100, 13});
    CameraTypeEdit.SetBounds({228 + shift, 281, 131, 21});

    OkButton.SetBounds({101 + shift, 320, 75, 25});
    OkButton.SetCaption("OK");
    OkButton.SetDefault(true);
    OkButton.SetModalResult(ui::ModalResult::Ok);
    CancelCameraTypeButton.SetBounds({228 + shift, 320, 75, 25});
    CancelCameraTypeButton.SetCancel(true);
    CancelCameraTypeButton.SetModalResult(ui::ModalResult::Cancel);
}

void TQueryCameraTypeForm::FormCreate() {
    SetCaption(ChooseText("Kestrelview - set camera type", "Kestrelview - Kameratyp für EOS Utility einstellen"));
    CameraTypeLabel.SetCaption(ChooseText("Now enter YOUR camera type:", "Geben Sie hier IHREN Kameratyp ein:"));
    InstructionsGroupBox.SetCaption(ChooseText(" Instructions ", " Anleitung "));
    CancelCameraTypeButton.SetCaption(ChooseText("Cancel", "Abbrechen"));
    if (UserIsGerman()) {
        InstructionsUpperMemo.SetLines({"Kameratyp einstellen:", "1) Schliessen Sie die Kamera per USB an den PC an",
                                        "2) Starten Sie EOS Utility", "3) Wählen Sie im Hauptmenü \"Fernaufnahme\"",
                                        "4) EOS Utility zeigt das Fernsteuerungsfenster, und zeigt",
                                        "  den Kameratyp im Fenstertitel an. Zum Beispiel: "});
        InstructionsLowerMemo.SetLines({"5) Lesen Sie den Kameratyp ab und tragen Sie ihn GENAU SO in das",
                                        "  Textfeld unten ein.  (Im Beispiel oben ist es \"EOS 500D\")"});
    } else {
        InstructionsUpperMemo.SetLines({"Enter your camera type", "1) Connect your camera over USB", "2) Start EOS Utility",
                                        "3) Choose \"Remote control\" in the main menu",
                                        "4) EOS Utility will show its remote control window, and will display",
                                        "the type of your EOS camera in the title bar. For example: "});
        InstructionsLowerMemo.SetLines({"5) Read out the camera type and enter it into the field below,",
                                        "  EXACT as shown.  (In the example above, it is \"EOS 500D\")"});
    }
    CameraType.clear();
}

void TQueryCameraTypeForm::FormShow() { CameraTypeEdit.SetText(CameraType); }

void TQueryCameraTypeForm::TakeCameraType() { CameraType = TrimBlanks(CameraTypeEdit.Text()); }

}  // namespace kv
