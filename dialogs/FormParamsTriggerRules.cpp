#include "dialogs/FormParamsTriggerRules.h"

#include "core/TriggerRuleSettings.h"
#include "motion/TriggerPresets.h"
#include "settings/ProgramSettings.h"
#include "ui/Backend.h"

#include <algorithm>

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
constexpr int32_t Rows = 12;  // the last is the sun hours' line of today
constexpr int32_t RegionRows = 6;  // the last is the preset's button
constexpr int32_t GroupGap = 8;
constexpr int32_t ButtonHeight = 25;
constexpr int32_t PresetButtonPadding = 24;
constexpr int32_t PresetButtonMinWidth = 100;

int32_t RowTop(int row) { return FirstRow + row * RowPitch; }

// The height of a group box of rows whose last holds a control this high.
int32_t GroupHeight(int rows, int32_t lastHeight) { return RowTop(rows - 1) + lastHeight + 12; }

// A rule's switch, its caption leading over to the edit on the same row.
void PlaceSwitchRow(ui::CheckBox& box, ui::Edit& edit, int row) {
    edit.SetBounds({EditLeft, RowTop(row), NumberEditWidth, EditHeight});
    box.SetBounds({Indent, RowTop(row) + 2, LabelRight - Indent, 17});
}

// A rule that is only a switch, its caption across the group.
void PlaceSwitchOnly(ui::CheckBox& box, int row) { box.SetBounds({Indent, RowTop(row) + 2, GroupWidth - 2 * Indent, 17}); }

// A further number of the rule above, its right-aligned label ending before the edit.
void PlaceLabelRow(ui::Label& label, ui::Edit& edit, int row, int32_t labelWidth = 100) {
    edit.SetBounds({EditLeft, RowTop(row), NumberEditWidth, EditHeight});
    label.SetAlignment(ui::TextAlignment::Right);
    label.SetBounds({LabelRight - labelWidth, RowTop(row) + LabelDrop, labelWidth, 13});
}

}  // namespace

TParamsFormTriggerRules::TParamsFormTriggerRules(ui::Backend& backend, platform::Services& services,
                                                 ProgramSettings& settings)
    : Form(backend, "ParamsFormTriggerRules"),
      UserTexts(services.locale),
      clock_(services.clock),
      settings_(settings),
      edited_(settings.Values()) {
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
    PlaceSwitchRow(HoursBySunCheckBox, LatitudeEdit, 7);
    PlaceLabelRow(LongitudeLabel, LongitudeEdit, 8, LabelRight - 2 * Indent);
    PlaceLabelRow(SunriseOffsetLabel, SunriseOffsetEdit, 9, LabelRight - 2 * Indent);
    PlaceLabelRow(SunsetOffsetLabel, SunsetOffsetEdit, 10, LabelRight - 2 * Indent);
    SunHoursTodayLabel.SetAutoSize(false);
    SunHoursTodayLabel.SetAlignment(ui::TextAlignment::Right);
    SunHoursTodayLabel.SetBounds({Indent, RowTop(11) + LabelDrop, EditLeft + NumberEditWidth - Indent, 13});

    RegionsGroupBox.SetBounds({OuterMargin, RulesGroupBox.Bounds().Bottom() + GroupGap, GroupWidth,
                               GroupHeight(RegionRows, ButtonHeight)});
    PlaceSwitchOnly(PerPixelBackgroundCheckBox, 0);
    PlaceSwitchRow(VisitorSizeCheckBox, VisitorSizePercentEdit, 1);
    PlaceSwitchRow(VisitorMaxCheckBox, VisitorMaxPercentEdit, 2);
    PlaceSwitchRow(PersistCheckBox, PersistTicksEdit, 3);
    PlaceSwitchOnly(BusyAreasCheckBox, 4);
    // The preset's button, its width fitted to its caption (FitPresetRow), the hint beside it.
    FoliagePresetButton.SetBounds({Indent, RowTop(RegionRows - 1), PresetButtonMinWidth, ButtonHeight});

    const int32_t hintTop = RegionsGroupBox.Bounds().Bottom() + 8;
    RulesOffHintLabel.SetBounds({OuterMargin + Indent, hintTop, 100, 13});

    // OK and Cancel side by side in the middle; OK ends the dialog only once the edits pass.
    constexpr int32_t buttonWidth = 75, buttonHeight = ButtonHeight, buttonGap = 8;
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
    HoursBySunCheckBox.SetCaption(Text(TextId::HoursBySunCheckBox));
    LongitudeLabel.SetCaption(Text(TextId::LongitudeLabel));
    SunriseOffsetLabel.SetCaption(Text(TextId::SunriseOffsetLabel));
    SunsetOffsetLabel.SetCaption(Text(TextId::SunsetOffsetLabel));
    RulesOffHintLabel.SetCaption(Text(TextId::TriggerRulesOffHint));
    RegionsGroupBox.SetCaption(Text(TextId::RegionRulesGroup));
    PerPixelBackgroundCheckBox.SetCaption(Text(TextId::PerPixelBackgroundCheckBox));
    VisitorSizeCheckBox.SetCaption(Text(TextId::VisitorSizeCheckBox));
    VisitorMaxCheckBox.SetCaption(Text(TextId::VisitorMaxCheckBox));
    PersistCheckBox.SetCaption(Text(TextId::PersistTicksCheckBox));
    BusyAreasCheckBox.SetCaption(Text(TextId::BusyAreasCheckBox));
    FoliagePresetButton.SetCaption(Text(TextId::FoliagePresetButton));
    FoliagePresetLabel.SetCaption(Text(TextId::FoliagePresetHint));
    FitPresetRow();
}

// The preset's button as wide as its caption needs, its hint beside it on the button's text line.
void TParamsFormTriggerRules::FitPresetRow() {
    const int32_t textWidth = FormBackend().MeasureText(GetFont(), FoliagePresetButton.Caption()).width;
    FoliagePresetButton.SetWidth(std::max(PresetButtonMinWidth, textWidth + PresetButtonPadding));
    const ui::Rect button = FoliagePresetButton.Bounds();
    const ui::Rect fitted = FoliagePresetLabel.Bounds();  // as wide as its text
    FoliagePresetLabel.SetBounds({button.Right() + 8, button.top + (ButtonHeight - 13) / 2, fitted.width, fitted.height});
}

// Each control shows its setting as stored; every change goes into the copy, and showing the
// dialog starts a fresh copy of the settings in use with every number as it is used. Only
// edits that hold an acceptable number are rewritten when the focus leaves, so that one out of
// bounds stays visible until OK names it.
void TParamsFormTriggerRules::Bind() {
    bindings_.Show(edited_);
    bindings_.OnChanged([this] {
        bindings_.Read(edited_);
        ShowSunHoursToday();
    });
    for (const EditSetting& binding : bindings_.Edits())
        binding.edit.OnExit = [this] { bindings_.ShowNumbers(edited_, NumbersShown::Acceptable, TextLanguage()); };
    FoliagePresetButton.OnClick = [this] { FoliagePresetButtonClick(); };
    OkButton.OnClick = [this] { OkButtonClick(); };
    OnShow = [this] {
        ShowSettingsInUse();
        bindings_.ShowNumbers(edited_, NumbersShown::All, TextLanguage());
        ShowSunHoursToday();
    };
    OnModalEnd = [this](ui::ModalResult result) {
        if (result != ui::ModalResult::Ok) ShowSettingsInUse();
    };
}

// Today's sun hours for the place and offsets as typed, in local time; with the sun's box off
// the line says nothing.
void TParamsFormTriggerRules::ShowSunHoursToday() {
    const TriggerRuleParams& params = edited_.Records().triggerRules;
    SunHoursTodayLabel.SetCaption(params.HoursBySunOn ? SunHoursToday(params, clock_, TextLanguage()) : "");
}

void TParamsFormTriggerRules::ShowSettingsInUse() {
    edited_ = settings_.Values();
    bindings_.Show(edited_);
}

// The preset's rules into the copy, in the dialog's units; the settings the preset leaves as
// they are keep their texts as typed. OK keeps them, Cancel discards them like any change.
void TParamsFormTriggerRules::FoliagePresetButtonClick() {
    bindings_.Read(edited_);
    SettingsRecords records = edited_.Records();
    TriggerRuleParams& params = records.triggerRules;
    params = ParamsWithRules(params, WithFoliagePreset(TriggerRulesFrom(&params)));
    edited_.TakeNumbers(records, bindings_.Settings());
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
