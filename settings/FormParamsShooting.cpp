/*
 * Builds the shooting-settings dialog in code and keeps its ShootingParams record in step with the
 * edits. The constructor calls Layout to place controls and set first-start texts, then
 * BindHandlers to wire events. FormCreate then sets captions in the user's language, loads stored
 * texts with the Layout texts as defaults, and parses them. ControlsToParams parses and clamps
 * every edit into the record; ParamsToControls writes the numbers back. Each edit change both
 * reparses and stores, and entering or leaving a number edit shows the clamped values again.
 */
#include "settings/FormParamsShooting.h"

#include "platform/Services.h"
#include "settings/CommonServices.h"
#include "settings/Language.h"
#include "settings/NumberText.h"
#include "settings/QV_Registry.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace kv {

namespace {

constexpr int32_t ClientWidth = 538;
constexpr int32_t ClientHeight = 529;
constexpr int32_t OuterMargin = 8;
// 538 - 2 * 8 = 522 pixels.
constexpr int32_t GroupWidth = ClientWidth - 2 * OuterMargin;
constexpr int32_t FirstRow = 22;       // first edit's top inside a group box
constexpr int32_t RowPitch = 28;
constexpr int32_t EditHeight = 21;
constexpr int32_t LabelDrop = 4;       // a label's top below its edit's top, so the texts line up
constexpr int32_t LabelRight = 372;    // the right edge of the right-aligned labels
constexpr int32_t EditLeft = 380;
constexpr int32_t NumberEditWidth = 90;
constexpr int32_t Indent = 16;
constexpr int32_t GroupGap = 8;

// Bounds of a group box holding rows of labelled edits, below the previous one.
ui::Rect GroupBelow(int32_t top, int32_t height) { return {OuterMargin, top, GroupWidth, height}; }
// For two rows: 22 + 28 + 21 + 12 = 83. For three rows: 22 + 56 + 21 + 12 = 111.
int32_t GroupHeight(int rows) { return FirstRow + (rows - 1) * RowPitch + EditHeight + 12; }

// A right-aligned label in front of its edit, both on row `row` of their group box.
void PlaceRow(ui::Label& label, ui::Edit& edit, int row, int32_t editWidth = NumberEditWidth) {
    // On row 1 the edit's top is 50 and the label's top is 54. The label spans x 272 to 372, which
    // leaves 8 pixels before the edit at 380.
    const int32_t top = FirstRow + row * RowPitch;
    edit.SetBounds({EditLeft, top, editWidth, EditHeight});
    label.SetAlignment(ui::TextAlignment::Right);
    label.SetBounds({LabelRight - 100, top + LabelDrop, 100, 13});
}

// std::clamp needs low <= high; every Field in ControlsToParams keeps that.
int32_t ClampTo(int32_t value, int32_t low, int32_t high) { return std::clamp(value, low, high); }

constexpr int32_t NoLimit = std::numeric_limits<int32_t>::max();

}  // namespace

TParamsFormShooting::TParamsFormShooting(const std::string& picturesFolder) : Form("ParamsFormShooting") {
    // Layout must run first because the texts it puts into the edits are the defaults FormCreate
    // passes to LoadEdit.
    Layout();
    BindHandlers();
    FormCreate(picturesFolder);
}

void TParamsFormShooting::Layout() {
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetShowHint(false);
    SetClientSize({ClientWidth, ClientHeight});

    int32_t top = OuterMargin;
    // Each group box starts GroupGap below the previous box's bottom. This first one has height
    // GroupHeight(2) = 83.
    GeneralGroupBox.SetBounds(GroupBelow(top, GroupHeight(2)));
    PlaceRow(MaxExposuresPerRunLabel, MaxExposuresPerRunMaskEdit, 0);
    PlaceRow(BackgroundStabilityPeriodLabel, BackgroundStabilityPeriodMaskEdit, 1);
    top = GeneralGroupBox.Bounds().Bottom() + GroupGap;

    ShootingGroupBox.SetBounds(GroupBelow(top, GroupHeight(3)));
    PlaceRow(BeforeTriggerIdlePauseLabel, BeforeTriggerIdlePauseMaskEdit, 0);
    PlaceRow(TriggerButtonPressDownTimeLabel, TriggerButtonPressDownTimeEdit, 1);
    PlaceRow(AfterTriggerIdleLabel, AfterTriggerIdlePauseEdit, 2);
    top = ShootingGroupBox.Bounds().Bottom() + GroupGap;

    // Root label, path edit with its browse button, info; prefix row; example and sample.
    constexpr int32_t browseWidth = 28;
    // The fixed height of 168 has to hold the sample label, which ends at prefixTop + 50 + 14 =
    // 150.
    SavedLiveViewPicturesGroupBox.SetBounds(GroupBelow(top, 168));
    LivePictureRootLabel.SetBounds({Indent, FirstRow, 100, 13});
    // The width is 522 - 32 - 28 - 6 = 456. The edit ends at x 472, 6 pixels before the browse
    // button at 478.
    LivePictureRootPathEdit.SetBounds({Indent, FirstRow + 17, GroupWidth - 2 * Indent - browseWidth - 6, EditHeight});
    LivePictureRootPathBrowseButton.SetBounds({GroupWidth - Indent - browseWidth, FirstRow + 16, browseWidth, 23});
    SubDirAlwaysCreatedInfoLabel.SetBounds({Indent, FirstRow + 42, 100, 13});
    const int32_t prefixTop = FirstRow + 64;
    // This row is placed by hand because its top, 22 + 64 = 86, is not on the PlaceRow grid of 22,
    // 50, 78 and 106.
    LivePictureFilenamePrefixEdit.SetBounds({EditLeft, prefixTop, NumberEditWidth, EditHeight});
    LivePictureFilenamePrefixLabel.SetAlignment(ui::TextAlignment::Right);
    LivePictureFilenamePrefixLabel.SetBounds({LabelRight - 100, prefixTop + LabelDrop, 100, 13});
    PictureFileNameExampleInfoLabel.SetBounds({Indent, prefixTop + 32, 100, 13});
    SamplePictureFilenameLabel.SetAutoSize(false);
    SamplePictureFilenameLabel.SetBounds({Indent, prefixTop + 50, GroupWidth - 2 * Indent, 14});
    top = SavedLiveViewPicturesGroupBox.Bounds().Bottom() + GroupGap;

    MovieGroupBox.SetBounds(GroupBelow(top, GroupHeight(2)));
    PlaceRow(StopMovieIdlePauseLabel, StopMovieIdlePauseMaskEdit, 0);
    PlaceRow(AfterMovieIdlePauseLabel, AfterMovieIdlePauseMaskEdit, 1);

    constexpr int32_t okWidth = 75, okHeight = 25;
    // The button is centred: left (538 - 75) / 2 = 231, top 529 - 8 - 25 = 496.
    OkButton.SetBounds({(ClientWidth - okWidth) / 2, ClientHeight - OuterMargin - okHeight, okWidth, okHeight});
    OkButton.SetCaption("OK");
    OkButton.SetDefault(true);
    OkButton.SetModalResult(ui::ModalResult::Ok);
    LivePictureRootPathBrowseButton.SetCaption(". . .");
    SamplePictureFilenameLabel.SetCaption("<filename>");

    // First-start values: the texts the edits carry until the store has something better.
    MaxExposuresPerRunMaskEdit.SetText("999");
    TriggerButtonPressDownTimeEdit.SetText("100");
    BeforeTriggerIdlePauseMaskEdit.SetText("0");
    AfterTriggerIdlePauseEdit.SetText("0");
    StopMovieIdlePauseMaskEdit.SetText("3000");
    AfterMovieIdlePauseMaskEdit.SetText("3000");
    BackgroundStabilityPeriodMaskEdit.SetText("5000");
    // The prefix default also ends up in the sample name once FormCreate parses the edits.
    LivePictureFilenamePrefixEdit.SetText("img_");
}

void TParamsFormShooting::BindHandlers() {
    // All seven number edits share these handlers.
    for (ui::Edit* edit : {&MaxExposuresPerRunMaskEdit, &BackgroundStabilityPeriodMaskEdit, &BeforeTriggerIdlePauseMaskEdit,
                           &TriggerButtonPressDownTimeEdit, &AfterTriggerIdlePauseEdit, &StopMovieIdlePauseMaskEdit,
                           &AfterMovieIdlePauseMaskEdit}) {
        // The edit is captured so the handler knows which text to write to the store.
        edit->OnChange = [this, edit] { NumberEditChange(*edit); };
        edit->OnEnter = [this] { OnEditEnterExit(); };
        edit->OnExit = [this] { OnEditEnterExit(); };
    }
    // The text edits need no enter or exit handler, because ParamsToControls rewrites only the
    // numbers.
    for (ui::Edit* edit : {&LivePictureRootPathEdit, &LivePictureFilenamePrefixEdit})
        edit->OnChange = [this, edit] { TextEditChange(*edit); };
    LivePictureRootPathBrowseButton.OnClick = [this] { LivePictureRootPathBrowseButtonClick(); };
    // OK also closes with ModalResult::Ok, so reparsing here makes the record final before the
    // dialog returns.
    OkButton.OnClick = [this] { FormClose(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
}

void TParamsFormShooting::FormCreate(const std::string& picturesFolder) {
    // ChooseText asks for the user's language on every call, so captions follow the language at
    // creation time.
    SetCaption(ChooseText("Shooting settings", "Aufnahme-Einstellungen"));
    GeneralGroupBox.SetCaption(ChooseText(" General ", " Allgemein "));
    MaxExposuresPerRunLabel.SetCaption(
        ChooseText("Max camera shoots per run:", "Maximale Anzahl von automatischen Aufnahmen:"));
    BackgroundStabilityPeriodLabel.SetCaption(
        ChooseText("Background stability period [ms]:", "Hintergrund als \"stabil\" bewerten nach [ms]:"));
    ShootingGroupBox.SetCaption(ChooseText(" Shooting sequence ", "Aufnahme-Ablauf "));
    BeforeTriggerIdlePauseLabel.SetCaption(
        ChooseText("Pause before pressing trigger button [ms]:", "Pause vor \"Drücken\" des Auslösers [ms]:"));
    TriggerButtonPressDownTimeLabel.SetCaption(
        ChooseText("Trigger button down time [ms]:", "Auslöser so lange \"drücken\" [ms]:"));
    AfterTriggerIdleLabel.SetCaption(
        ChooseText("Ignore motion after shoot [ms]:", "Weitere Bewegung nach Aufnahme ignorieren [ms]:"));
    SavedLiveViewPicturesGroupBox.SetCaption(ChooseText(" Saved live view pictures ", " Gespeicherte Live View Bilder "));
    LivePictureRootLabel.SetCaption(
        ChooseText("Root path to save live view pictures:", "Basisverzeichnis für gespeicherte Live View Bilder:"));
    SubDirAlwaysCreatedInfoLabel.SetCaption(
        ChooseText("(A sub directory for current date is always created.)",
                   "(Ein Unterverzeichnis für das aktuelle Aufnahmedatum wird immer erzeugt.)"));
    LivePictureFilenamePrefixLabel.SetCaption(ChooseText("Image file name prefix: ", "Prefix für Bild-Dateinamen: "));
    PictureFileNameExampleInfoLabel.SetCaption(
        ChooseText("Example for one picture file:", "Beispiel für einen Bild-Dateinamen:"));
    MovieGroupBox.SetCaption(ChooseText(" Movie sequence ", " Movie-Aufnahme "));
    StopMovieIdlePauseLabel.SetCaption(
        ChooseText("Stop recording if no motion for [ms]:", "Aufnahme anhalten, wenn so lange keine Bewegung [ms]:"));
    AfterMovieIdlePauseLabel.SetCaption(
        ChooseText("Ignore motion after recording [ms]:", "Bewegung nach Aufnahme ignorieren [ms]:"));
    TriggerButtonPressDownTimeLabel.SetHint(
        ChooseText("Set camera to \"Continuous shooting\", and a down-pressed trigger button will take many exposures.",
                   "Setzen Sie die Kamera auf \"Reihenaufnahme\", dann löst ein länger gedrückter Auslöseknopf "
                   "mehrere Aufnahmen aus"));
    AfterMovieIdlePauseMaskEdit.SetHint(
        ChooseText("Enter the time needed to stabilize the Live View Picture after Movie recording.",
                   "Geben Sie hier an, wie lange es dauert, bis das Live View Bild nach Moviewaufnahme wieder stabil "
                   "ist"));

    // Each number edit passes its current Layout text to LoadEdit as the fallback. The root path
    // falls back to picturesFolder instead.
    TQV_Registry& store = SettingsStore();
    for (ui::Edit* edit : {&MaxExposuresPerRunMaskEdit, &TriggerButtonPressDownTimeEdit, &BeforeTriggerIdlePauseMaskEdit,
                           &AfterTriggerIdlePauseEdit, &StopMovieIdlePauseMaskEdit, &AfterMovieIdlePauseMaskEdit,
                           &BackgroundStabilityPeriodMaskEdit})
        LoadEdit(store, *edit, edit->Text());
    LoadEdit(store, LivePictureRootPathEdit, picturesFolder);
    LoadEdit(store, LivePictureFilenamePrefixEdit, LivePictureFilenamePrefixEdit.Text());
    // Parsing the loaded texts here makes Params valid before the dialog is ever shown.
    ControlsToParams();
}

void TParamsFormShooting::ControlsToParams() {
    // Each Field ties an edit to its record member and bounds, so one loop parses and clamps all
    // seven.
    struct Field {
        const ui::Edit& edit;
        int32_t& value;
        int32_t low, high;
    };
    ShootingParams& p = ShootingParams_;
    const Field fields[] = {
        {TriggerButtonPressDownTimeEdit, p.TriggerButtonPressDownTime, 0, 5000},
        {BeforeTriggerIdlePauseMaskEdit, p.BeforeTriggerIdlePause, 0, 5000},
        {AfterTriggerIdlePauseEdit, p.AfterTriggerIdlePause, 0, 5000},
        {StopMovieIdlePauseMaskEdit, p.StopMovieIdlePause, 0, NoLimit},
        {AfterMovieIdlePauseMaskEdit, p.AfterMovieIdlePause, 0, NoLimit},
        {MaxExposuresPerRunMaskEdit, p.MaxExposuresPerRun, 1, 999},
        {BackgroundStabilityPeriodMaskEdit, p.BackgroundStabilityPeriod, 1000, NoLimit},
    };
    for (const Field& f : fields) {
        // Text that does not parse leaves the record's previous value in place before clamping.
        // For example, "abc" keeps the old count, "0" in MaxExposuresPerRun becomes 1, and "7000"
        // in the trigger time becomes 5000.
        if (const auto parsed = ParseInt32(f.edit.Text())) f.value = *parsed;
        f.value = ClampTo(f.value, f.low, f.high);
    }
    p.LivePictureRootPath = LivePictureRootPathEdit.Text();
    p.LivePictureFilenamePrefix = LivePictureFilenamePrefixEdit.Text();

    // The date comes from the platform's own clock; PictureSaver's date comes from its services'
    // clock.
    const platform::LocalDateTime today = platform::Platform().clock.Now();
    char date[16];
    // This gives the same shape as PictureSaver's "yyyy_mm_dd" folder. The 10 characters plus the
    // terminator fit in 16 bytes for a four-digit year.
    std::snprintf(date, sizeof date, "%04d_%02d_%02d", today.year, today.month, today.day);
    // The sample is built with backslashes and the fixed number 1234. It shows the shape of a
    // saved name, not the real next number.
    SamplePictureFilenameLabel.SetCaption(p.LivePictureRootPath + "\\" + date + "\\" + p.LivePictureFilenamePrefix +
                                          "1234.jpg");
}

void TParamsFormShooting::ParamsToControls() {
    const ShootingParams& p = ShootingParams_;
    // An edit that changes re-parses every edit through its change handler; that leaves the
    // record as it is, since every edit then shows a number the record already holds or a
    // text that keeps the record's value.
    MaxExposuresPerRunMaskEdit.SetText(std::to_string(p.MaxExposuresPerRun));
    BeforeTriggerIdlePauseMaskEdit.SetText(std::to_string(p.BeforeTriggerIdlePause));
    TriggerButtonPressDownTimeEdit.SetText(std::to_string(p.TriggerButtonPressDownTime));
    AfterTriggerIdlePauseEdit.SetText(std::to_string(p.AfterTriggerIdlePause));
    StopMovieIdlePauseMaskEdit.SetText(std::to_string(p.StopMovieIdlePause));
    AfterMovieIdlePauseMaskEdit.SetText(std::to_string(p.AfterMovieIdlePause));
    // BackgroundStabilityPeriod is clamped to at least 1000, so this edit never shows less.
    BackgroundStabilityPeriodMaskEdit.SetText(std::to_string(p.BackgroundStabilityPeriod));
}

void TParamsFormShooting::FormShow() {
    // The edits are parsed first so the record takes whatever was loaded or typed. Writing the
    // clamped numbers back then makes the shown values equal the used ones: a stored "0" for
    // MaxExposuresPerRun shows as "1".
    ControlsToParams();
    ParamsToControls();
}

// Closing only reparses; the store was already written on every change.
void TParamsFormShooting::FormClose() { ControlsToParams(); }

void TParamsFormShooting::NumberEditChange(ui::Edit& edit) {
    ControlsToParams();
    // The record is updated before the edit is handed to the store, so the record never lags
    // behind a stored text.
    SettingsStore().WriteMaskEdit(edit);
}

void TParamsFormShooting::TextEditChange(ui::Edit& edit) {
    ControlsToParams();
    SettingsStore().WriteEdit(edit);
}

// Leaving an edit after typing "7000" as the trigger time shows "5000", the value the record
// holds.
void TParamsFormShooting::OnEditEnterExit() { ParamsToControls(); }

void TParamsFormShooting::LivePictureRootPathBrowseButtonClick() {
    const std::string folder = BrowseForFolder(platform::CsidlDesktop, "Wähle unstruktierten Ordner mit Roh-Fotos");
    // An empty result keeps the old path. A new one goes through TextEditChange, so it is parsed
    // and stored at once.
    if (!folder.empty()) LivePictureRootPathEdit.SetText(folder);
}

}  // namespace kv
