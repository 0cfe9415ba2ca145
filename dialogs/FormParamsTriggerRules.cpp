#include "dialogs/FormParamsTriggerRules.h"

#include "settings/ProgramSettings.h"
#include "ui/Backend.h"

namespace kv {

namespace {

constexpr int32_t ClientWidth = 538;
constexpr int32_t OuterMargin = 8;
constexpr int32_t GroupWidth = ClientWidth - 2 * OuterMargin;
constexpr int32_t FirstRow = 22;  // first edit's top inside the group box
constexpr int32_t RowPitch = 28;
constexpr int32_t EditHeight = 21;
constexpr int32_t LabelDrop = 4;  // a label's top below its edit's top, so the texts line up
constexpr int32_t LabelRight = 372;
constexpr int32_t EditLeft = 380;
constexpr int32_t NumberEditWidth = 90;
constexpr int32_t Indent = 16;
constexpr int32_t Rows = 7;

int32_t RowTop(int row) { return FirstRow + row * RowPitch; }

// A rule's switch, its caption leading over to the edit on the same row.
void PlaceSwitchRow(ui::CheckBox& box, ui::Edit& edit, int row) {
    edit.SetBounds({EditLeft, RowTop(row), NumberEditWidth, EditHeight});
    box.SetBounds({Indent, RowTop(row) + 2, LabelRight - Indent, 17});
}

// A further number of the rule above, its right-aligned label ending before the edit.
void PlaceLabelRow(ui::Label& label, ui::Edit& edit, int row) {
    edit.SetBounds({EditLeft, RowTop(row), NumberEditWidth, EditHeight});
    label.SetAlignment(ui::TextAlignment::Right);
    label.SetBounds({LabelRight - 100, RowTop(row) + LabelDrop, 100, 13});
}

}  // namespace

TParamsFormTriggerRules::TParamsFormTriggerRules(ui::Backend& backend, platform::Services& services,
                                                 ProgramSettings& settings)
    : Form(backend, "ParamsFormTriggerRules"), UserTexts(services.locale), settings_(settings), edited_(settings.Values()) {
    Layout();
    SetTexts();
    Bind();
}

void TParamsFormTriggerRules::Layout() {
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetShowHint(false);

    RulesGroupBox.SetBounds({OuterMargin, OuterMargin, GroupWidth, RowTop(Rows - 1) + EditHeight + 12});
    PlaceSwitchRow(ConfirmCheckBox, ConfirmTicksEdit, 0);
    PlaceSwitchRow(MinAreaCheckBox, MinAreaPercentEdit, 1);
    PlaceLabelRow(NoiseFloorLabel, NoiseFloorEdit, 2);
    PlaceSwitchRow(LightVetoCheckBox, LightVetoPercentEdit, 3);
    PlaceSwitchRow(BurstCheckBox, BurstShotsEdit, 4);
    PlaceSwitchRow(ActiveHoursCheckBox, ActiveFromHourEdit, 5);
    PlaceLabelRow(ActiveUntilHourLabel, ActiveToHourEdit, 6);
    const int32_t hintTop = RulesGroupBox.Bounds().Bottom() + 8;
    RulesOffHintLabel.SetBounds({OuterMargin + Indent, hintTop, 100, 13});

    // OK and Cancel side by side in the middle; OK ends the dialog only once the edits pass.
    constexpr int32_t buttonWidth = 75, buttonHeight = 25, buttonGap = 8;
    const int32_t buttonTop = hintTop + 13 + 16;
    SetClientSize({ClientWidth, buttonTop + buttonHeight + OuterMargin});
    OkButton.SetBounds({ClientWidth / 2 - buttonGap / 2 - buttonWidth, buttonTop, buttonWidth, buttonHeight});
    OkButton.SetCaption("OK");
    OkButton.SetDefault(true);
    CancelButton.SetBounds({ClientWidth / 2 + buttonGap / 2, buttonTop, buttonWidth, buttonHeight});
    CancelButton.SetCancel(true);
    CancelButton.SetModalResult(ui::ModalResult::Cancel);
}

void TParamsFormTriggerRules::SetTexts() {
    SetCaption(Text(TextId::TriggerRulesCaption));
    CancelButton.SetCaption(Text(TextId::CancelButton));
    RulesGroupBox.SetCaption(Text(TextId::TriggerRulesGroup));
    ConfirmCheckBox.SetCaption(Text(TextId::ConfirmTicksCheckBox));
    MinAreaCheckBox.SetCaption(Text(TextId::MinAreaCheckBox));
    NoiseFloorLabel.SetCaption(Text(TextId::NoiseFloorLabel));
    LightVetoCheckBox.SetCaption(Text(TextId::LightVetoCheckBox));
    BurstCheckBox.SetCaption(Text(TextId::BurstShotsCheckBox));
    ActiveHoursCheckBox.SetCaption(Text(TextId::ActiveHoursCheckBox));
    ActiveUntilHourLabel.SetCaption(Text(TextId::ActiveUntilHourLabel));
    RulesOffHintLabel.SetCaption(Text(TextId::TriggerRulesOffHint));
}

// Each control shows its setting as stored; every change goes into the copy, and showing the
// dialog starts a fresh copy of the settings in use with every number as it is used. Only
// edits that hold an acceptable number are rewritten when the focus leaves, so that one out of
// bounds stays visible until OK names it.
void TParamsFormTriggerRules::Bind() {
    bindings_.Show(edited_);
    bindings_.OnChanged([this] { bindings_.Read(edited_); });
    for (const EditSetting& binding : bindings_.Edits())
        binding.edit.OnExit = [this] { bindings_.ShowNumbers(edited_, NumbersShown::Acceptable, TextLanguage()); };
    OkButton.OnClick = [this] { OkButtonClick(); };
    OnShow = [this] {
        ShowSettingsInUse();
        bindings_.ShowNumbers(edited_, NumbersShown::All, TextLanguage());
    };
    OnModalEnd = [this](ui::ModalResult result) {
        if (result != ui::ModalResult::Ok) ShowSettingsInUse();
    };
}

void TParamsFormTriggerRules::ShowSettingsInUse() {
    edited_ = settings_.Values();
    bindings_.Show(edited_);
}

// The first edit that holds no acceptable number keeps the dialog open and gets the focus;
// otherwise the program's settings take the copy.
void TParamsFormTriggerRules::OkButtonClick() {
    bindings_.Read(edited_);
    if (bindings_.Refuse(TextLanguage())) return;
    settings_.Commit(edited_, bindings_.Settings());
    SetModalResult(ui::ModalResult::Ok);
}

}  // namespace kv
