/*
 * Builds and runs the camera-type query. The constructor lays out the controls, wires OK and the
 * show event, then sets the texts and empties CameraType. Each time the form shows, the combo box
 * is refilled with the titles of the other open windows and starts out holding CameraType. OK
 * trims the box's text and refuses it when empty; otherwise it stores the text in CameraType and
 * ends the dialog with Ok.
 */
#include "dialogs/FormQueryCameraType.h"

#include "dialogs/CameraTypeExample.h"
#include "dialogs/OpenWindowTitles.h"
#include "texts/Texts.h"
#include "settings/NumberText.h"
#include "ui/Backend.h"

namespace kv {

TQueryCameraTypeForm::TQueryCameraTypeForm(ui::Backend& backend, const platform::LocaleInfo& locale,
                                           platform::Desktop& desktop, const ui::Form& mainWindow)
    : Form(backend, "QueryCameraTypeForm"), UserTexts(locale), desktop_(desktop), mainWindow_(mainWindow) {
    // FormCreate runs last and clears CameraType, so a caller's starting value must be set after
    // construction, before showing.
    Layout();
    OkButton.OnClick = [this] { OkButtonClick(); };
    OnShow = [this] { FormShow(); };
    FormCreate();
}

// The design's layout (client 424 x 363) made 36 pixels wider, everything below the group
// moved along by half of that: the longest German instruction line needs the room.
void TQueryCameraTypeForm::Layout() {
    // shift is 18, half of 36, so controls that are centred stay centred as the client grows from
    // 424 to 460: the example image moves from x 63 to 81.
    constexpr int32_t wider = 36, shift = wider / 2;
    SetBorderStyle(ui::BorderStyle::Single);
    SetSystemMenu(false);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetClientSize({424 + wider, 363});

    InstructionsGroupBox.SetBounds({8, 8, 405 + wider, 261});
    // Without word wrap, a line longer than the memo is not broken, which is why the memos widen
    // with the form.
    for (ui::Memo* memo : {&InstructionsUpperMemo, &InstructionsLowerMemo}) {
        memo->SetBorder(false);
        memo->SetWordWrap(false);
        memo->SetColour(ui::Colour::ButtonFace());
    }
    // 369 + 20 + 36 gives a width of 425, so from x 10 the memo ends at 435, inside the group's
    // 441.
    InstructionsUpperMemo.SetBounds({10, 20, 369 + 20 + wider, 81});
    ExampleImage.SetBounds({63 + shift, 107, 270, 110});
    ExampleImage.OwnPicture() = CameraTypeExamplePicture();
    InstructionsLowerMemo.SetBounds({10, 223, 369 + 20 + wider, 31});

    CameraTypeLabel.SetAlignment(ui::TextAlignment::Right);
    CameraTypeLabel.SetBounds({122 + shift, 285, 100, 13});
    // Editable, so a type can be typed when no offered title matches.
    CameraTypeComboBox.SetEditable(true);
    CameraTypeComboBox.SetBounds({228 + shift, 281, 131 + 60, 21});

    OkButton.SetBounds({101 + shift, 320, 75, 25});
    OkButton.SetCaption("OK");
    // OK has no modal result of its own; the dialog ends through OkButtonClick, so the empty check
    // cannot be bypassed. Cancel's modal result and Esc close the dialog without touching
    // CameraType.
    OkButton.SetDefault(true);
    CancelCameraTypeButton.SetBounds({228 + shift, 320, 75, 25});
    CancelCameraTypeButton.SetCancel(true);
    CancelCameraTypeButton.SetModalResult(ui::ModalResult::Cancel);
}

void TQueryCameraTypeForm::FormCreate() {
    SetCaption(Text(TextId::CameraTypeCaption));
    CameraTypeLabel.SetCaption(Text(TextId::CameraTypeLabel));
    InstructionsGroupBox.SetCaption(Text(TextId::InstructionsGroup));
    CancelCameraTypeButton.SetCaption(Text(TextId::CancelButton));
    InstructionsUpperMemo.SetLines(TextLines(TextId::CameraTypeInstructionsUpper));
    InstructionsLowerMemo.SetLines(TextLines(TextId::CameraTypeInstructionsLower));
    CameraType.clear();
}

void TQueryCameraTypeForm::FormShow() {
    // Runs on every show, so the list reflects the windows open at that moment; this dialog's and
    // the main window's handles are excluded.
    CameraTypeComboBox.SetItems(OpenWindowTitles(desktop_, {NativeHandle(), mainWindow_.NativeHandle()}));
    // Set after the items, so the box holds the caller's value even when it is not one of the
    // titles.
    CameraTypeComboBox.SetText(CameraType);
    CameraTypeComboBox.SetFocus();
}

void TQueryCameraTypeForm::OkButtonClick() {
    // Trimming makes a blank-only entry count as empty, and "  X " is stored as "X".
    const std::string cameraType = TrimBlanks(CameraTypeComboBox.Text());
    if (cameraType.empty()) {
        FormBackend().ShowMessage(ui::MessageKind::Error, Text(TextId::CameraTypeEmpty));
        CameraTypeComboBox.SetFocus();
        // Returning without a modal result keeps the dialog open.
        return;
    }
    CameraType = cameraType;
    SetModalResult(ui::ModalResult::Ok);
}

}  // namespace kv
