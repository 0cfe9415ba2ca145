/*
 * Implements the shooting-settings dialog, which edits a copy (edited_) of the program's settings
 * and hands it back only on OK. The constructor lays out the fixed-size form, sets its texts, then
 * binds the controls. After that, each control change runs through bindings_ into edited_ and
 * refreshes the sample file name and the frames' memory estimate. The Find button starts a watch
 * of a folder, and a 250 ms timer presses the shutter once the watch has started. The timer then
 * takes the folder of the first new picture, or gives up after 30 s; closing the dialog always
 * stops the watch.
 */
#include "dialogs/FormParamsShooting.h"

#include "camera/CameraPictureNames.h"
#include "frames/FramesMemory.h"
#include "platform/Services.h"
#include "platform/CommonServices.h"
#include "texts/Texts.h"
#include "settings/ProgramSettings.h"
#include "ui/Backend.h"

#include <cstdio>

namespace kv {

namespace {

// The client height is fixed, and the OK and Cancel buttons are placed from it, so all six group
// boxes must fit above them.
constexpr int32_t ClientWidth = 538;
constexpr int32_t ClientHeight = 851;
constexpr int32_t OuterMargin = 8;
// 538 - 2 * 8 = 522 pixels, shared by every group box.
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
// The finder's poll period, also used as the amount each counted tick adds to finderWaited_.
constexpr uint32_t FinderPollMs = 250;
// 30000 / 250 = 120 counted ticks before the finder gives up; the message shows this as 30
// seconds.
constexpr uint32_t FinderGiveUpMs = 30000;

// Bounds of a group box holding rows of labelled edits, below the previous one.
ui::Rect GroupBelow(int32_t top, int32_t height) { return {OuterMargin, top, GroupWidth, height}; }
// The height from the box's top to the last edit's bottom plus 12; e.g. 4 rows give 22 + 3 * 28 +
// 21 + 12 = 139, and 2 rows give 83.
int32_t GroupHeight(int rows) { return FirstRow + (rows - 1) * RowPitch + EditHeight + 12; }

// A right-aligned label in front of its edit, both on row `row` of their group box.
void PlaceRow(ui::Label& label, ui::Edit& edit, int row, int32_t editWidth = NumberEditWidth) {
    // Row 2, for example, has its top at 22 + 2 * 28 = 78.
    const int32_t top = FirstRow + row * RowPitch;
    edit.SetBounds({EditLeft, top, editWidth, EditHeight});
    label.SetAlignment(ui::TextAlignment::Right);
    // The label spans x 272 to 372, leaving 8 pixels before the edit at 380; it drops by 4 so its
    // 13-pixel text sits level with the 21-pixel edit.
    label.SetBounds({LabelRight - 100, top + LabelDrop, 100, 13});
}

}  // namespace

// edited_ is filled from the settings in the initializer list, so Bind can show it; the finder
// timer is created disabled.
TParamsFormShooting::TParamsFormShooting(ui::Backend& backend, platform::Services& services, ProgramSettings& settings)
    : Form(backend, "ParamsFormShooting"),
      UserTexts(services.locale),
      FinderTimer(backend, "FinderTimer", FinderPollMs, false),
      services_(services),
      settings_(settings),
      edited_(settings.Values()) {
    Layout();
    SetTexts();
    Bind();
}

void TParamsFormShooting::Layout() {
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetShowHint(false);
    SetClientSize({ClientWidth, ClientHeight});

    // Running top of the next group box, moved down past each box plus GroupGap.
    int32_t top = OuterMargin;
    // Three rows of edits and a check box below them, in the edits' column.
    constexpr int32_t checkBoxHeight = 17;
    // 22 + 3 * 28 = 106, so the group is 106 + 17 + 8 = 131 high.
    const int32_t checkBoxTop = FirstRow + 3 * RowPitch;
    GeneralGroupBox.SetBounds(GroupBelow(top, checkBoxTop + checkBoxHeight + 8));
    PlaceRow(MaxExposuresPerRunLabel, MaxExposuresPerRunMaskEdit, 0);
    PlaceRow(BackgroundStabilityPeriodLabel, BackgroundStabilityPeriodMaskEdit, 1);
    PlaceRow(MinFreeDiskSpaceLabel, MinFreeDiskSpaceEdit, 2);
    StayArmedAfterReconnectCheckBox.SetBounds({Indent, checkBoxTop, GroupWidth - 2 * Indent, checkBoxHeight});
    // Each following group starts GroupGap below the bottom of the one above, so a height change
    // here shifts all lower groups.
    top = GeneralGroupBox.Bounds().Bottom() + GroupGap;

    ShootingGroupBox.SetBounds(GroupBelow(top, GroupHeight(4)));
    PlaceRow(BeforeTriggerIdlePauseLabel, BeforeTriggerIdlePauseMaskEdit, 0);
    PlaceRow(TriggerButtonPressDownTimeLabel, TriggerButtonPressDownTimeEdit, 1);
    PlaceRow(AfterTriggerIdleLabel, AfterTriggerIdlePauseEdit, 2);
    PlaceRow(IntervalShotsLabel, IntervalShotsEdit, 3);
    top = ShootingGroupBox.Bounds().Bottom() + GroupGap;

    // Root label, path edit with its browse button, info; prefix row; example and sample.
    constexpr int32_t browseWidth = 28;
    // A fixed height of 158; the lowest control, the sample name, ends at 86 + 50 + 14 = 150
    // inside it.
    SavedLiveViewPicturesGroupBox.SetBounds(GroupBelow(top, 158));
    LivePictureRootLabel.SetBounds({Indent, FirstRow, 100, 13});
    // The width leaves room for the 28-pixel browse button and a 6-pixel gap: 522 - 32 - 28 - 6 =
    // 456.
    LivePictureRootPathEdit.SetBounds({Indent, FirstRow + 17, GroupWidth - 2 * Indent - browseWidth - 6, EditHeight});
    // One pixel higher and two pixels taller than the edit, so the button is centred on it.
    LivePictureRootPathBrowseButton.SetBounds({GroupWidth - Indent - browseWidth, FirstRow + 16, browseWidth, 23});
    SubDirAlwaysCreatedInfoLabel.SetBounds({Indent, FirstRow + 42, 100, 13});
    // The prefix row keeps the same label and edit columns as the PlaceRow rows, but sits below
    // the info line.
    const int32_t prefixTop = FirstRow + 64;
    LivePictureFilenamePrefixEdit.SetBounds({EditLeft, prefixTop, NumberEditWidth, EditHeight});
    LivePictureFilenamePrefixLabel.SetAlignment(ui::TextAlignment::Right);
    LivePictureFilenamePrefixLabel.SetBounds({LabelRight - 100, prefixTop + LabelDrop, 100, 13});
    PictureFileNameExampleInfoLabel.SetBounds({Indent, prefixTop + 32, 100, 13});
    SamplePictureFilenameLabel.SetAutoSize(false);
    // Auto size is turned off so that long paths are kept within the group's width.
    SamplePictureFilenameLabel.SetBounds({Indent, prefixTop + 50, GroupWidth - 2 * Indent, 14});
    top = SavedLiveViewPicturesGroupBox.Bounds().Bottom() + GroupGap;

    MovieGroupBox.SetBounds(GroupBelow(top, GroupHeight(2)));
    PlaceRow(StopMovieIdlePauseLabel, StopMovieIdlePauseMaskEdit, 0);
    PlaceRow(AfterMovieIdlePauseLabel, AfterMovieIdlePauseMaskEdit, 1);
    top = MovieGroupBox.Bounds().Bottom() + GroupGap;

    // Two rows and the memory they need below them.
    constexpr int32_t memoryHeight = 14;
    // GroupHeight(2) = 83, plus 14 for the memory line and 4 more, gives 101.
    FramesGroupBox.SetBounds(GroupBelow(top, GroupHeight(2) + memoryHeight + 4));
    PlaceRow(FramesBeforeShotLabel, FramesBeforeShotEdit, 0);
    PlaceRow(FramesAfterShotLabel, FramesAfterShotEdit, 1);
    FramesMemoryLabel.SetAutoSize(false);
    // The memory line takes the place of a third row, at 22 + 2 * 28 = 78.
    FramesMemoryLabel.SetBounds({Indent, FirstRow + 2 * RowPitch, GroupWidth - 2 * Indent, memoryHeight});
    top = FramesGroupBox.Bounds().Bottom() + GroupGap;

    LayoutCameraPictures(top);

    // OK and Cancel side by side in the middle; OK ends the dialog only once the edits pass.
    constexpr int32_t buttonWidth = 75, buttonHeight = 25, buttonGap = 8;
    // 851 - 8 - 25 = 818.
    const int32_t buttonTop = ClientHeight - OuterMargin - buttonHeight;
    // OK's left is 269 - 4 - 75 = 190 and Cancel's is 273, with an 8-pixel gap centred on 269.
    OkButton.SetBounds({ClientWidth / 2 - buttonGap / 2 - buttonWidth, buttonTop, buttonWidth, buttonHeight});
    OkButton.SetCaption("OK");
    OkButton.SetDefault(true);
    CancelButton.SetBounds({ClientWidth / 2 + buttonGap / 2, buttonTop, buttonWidth, buttonHeight});
    CancelButton.SetCancel(true);
    // Only Cancel closes by itself; OK sets its result in OkButtonClick after the check passes.
    CancelButton.SetModalResult(ui::ModalResult::Cancel);
    LivePictureRootPathBrowseButton.SetCaption(". . .");
    SamplePictureFilenameLabel.SetCaption("<filename>");
}

// Label, folder edit with its browse and find buttons, the wait, the switch and the finder's news.
void TParamsFormShooting::LayoutCameraPictures(int32_t top) {
    constexpr int32_t browseWidth = 28, findWidth = 80, buttonGap = 6;
    CameraPicturesGroupBox.SetBounds(GroupBelow(top, 150));
    CameraPicturesFolderLabel.SetBounds({Indent, FirstRow, 100, 13});
    const int32_t editTop = FirstRow + 17;
    // findLeft = 522 - 16 - 80 = 426, browseLeft = 426 - 6 - 28 = 392, and the folder edit is 392
    // - 6 - 16 = 370 wide.
    const int32_t findLeft = GroupWidth - Indent - findWidth;
    const int32_t browseLeft = findLeft - buttonGap - browseWidth;
    CameraPicturesFolderEdit.SetBounds({Indent, editTop, browseLeft - buttonGap - Indent, EditHeight});
    CameraPicturesFolderBrowseButton.SetBounds({browseLeft, editTop - 1, browseWidth, 23});
    CameraPicturesFolderBrowseButton.SetCaption(". . .");
    CameraPicturesFindButton.SetBounds({findLeft, editTop - 1, findWidth, 23});
    // 39 + 28 + 2 = 69; the check box then sits at 97, and the finder label at 121 ends at 149,
    // inside the 150-high group.
    const int32_t waitTop = editTop + RowPitch + 2;
    CameraPictureWaitEdit.SetBounds({EditLeft, waitTop, NumberEditWidth, EditHeight});
    CameraPictureWaitLabel.SetAlignment(ui::TextAlignment::Right);
    CameraPictureWaitLabel.SetBounds({LabelRight - 100, waitTop + LabelDrop, 100, 13});
    const int32_t checkTop = waitTop + RowPitch;
    PauseWhenCameraSilentCheckBox.SetBounds({Indent, checkTop, GroupWidth - 2 * Indent, 17});
    CameraFolderFinderLabel.SetAutoSize(false);
    // Two lines' height, for finder messages that hold a path.
    CameraFolderFinderLabel.SetBounds({Indent, checkTop + 24, GroupWidth - 2 * Indent, 28});
}

void TParamsFormShooting::SetTexts() {
    SetCaption(Text(TextId::ShootingSettingsCaption));
    CancelButton.SetCaption(Text(TextId::CancelButton));
    GeneralGroupBox.SetCaption(Text(TextId::GeneralGroup));
    MaxExposuresPerRunLabel.SetCaption(Text(TextId::MaxShotsPerRunLabel));
    BackgroundStabilityPeriodLabel.SetCaption(Text(TextId::BackgroundStabilityLabel));
    StayArmedAfterReconnectCheckBox.SetCaption(Text(TextId::StayArmedAfterReconnectCheckBox));
    ShootingGroupBox.SetCaption(Text(TextId::ShootingSequenceGroup));
    BeforeTriggerIdlePauseLabel.SetCaption(Text(TextId::PauseBeforeShotLabel));
    TriggerButtonPressDownTimeLabel.SetCaption(Text(TextId::ShutterPressTimeLabel));
    AfterTriggerIdleLabel.SetCaption(Text(TextId::PauseAfterShotLabel));
    IntervalShotsLabel.SetCaption(Text(TextId::IntervalShotsLabel));
    SavedLiveViewPicturesGroupBox.SetCaption(Text(TextId::SavedPicturesGroup));
    LivePictureRootLabel.SetCaption(Text(TextId::PictureFolderLabel));
    SubDirAlwaysCreatedInfoLabel.SetCaption(Text(TextId::DayFolderHint));
    LivePictureFilenamePrefixLabel.SetCaption(Text(TextId::FileNamePrefixLabel));
    PictureFileNameExampleInfoLabel.SetCaption(Text(TextId::FileNameExampleLabel));
    MovieGroupBox.SetCaption(Text(TextId::MovieSequenceGroup));
    StopMovieIdlePauseLabel.SetCaption(Text(TextId::MovieQuietTimeLabel));
    AfterMovieIdlePauseLabel.SetCaption(Text(TextId::PauseAfterMovieLabel));
    MinFreeDiskSpaceLabel.SetCaption(Text(TextId::MinFreeDiskSpaceLabel));
    FramesGroupBox.SetCaption(Text(TextId::FramesGroup));
    FramesBeforeShotLabel.SetCaption(Text(TextId::FramesBeforeShotLabel));
    FramesAfterShotLabel.SetCaption(Text(TextId::FramesAfterShotLabel));
    CameraPicturesGroupBox.SetCaption(Text(TextId::CameraPicturesGroup));
    CameraPicturesFolderLabel.SetCaption(Text(TextId::CameraPicturesFolderLabel));
    CameraPicturesFindButton.SetCaption(Text(TextId::CameraPicturesFindButton));
    CameraPictureWaitLabel.SetCaption(Text(TextId::CameraPictureWaitLabel));
    PauseWhenCameraSilentCheckBox.SetCaption(Text(TextId::PauseWhenCameraSilentCheckBox));
    TriggerButtonPressDownTimeLabel.SetHint(Text(TextId::ContinuousShootingHint));
    AfterMovieIdlePauseMaskEdit.SetHint(Text(TextId::MovieStabilizeHint));
}

// Each control shows its setting as stored; every change goes into the copy, and showing the
// dialog starts a fresh copy of the settings in use with every number as it is used.
void TParamsFormShooting::Bind() {
    // Fills the controls from the copy before any change handler is attached.
    bindings_.Show(edited_);
    bindings_.OnChanged([this] { Changed(); });
    for (const EditSetting& binding : bindings_.Edits()) {
        // Only number edits carry a label in bindings_, so text edits such as paths skip
        // normalisation.
        if (binding.label == nullptr) continue;  // a text
        binding.edit.OnEnter = [this] { NormaliseAcceptableNumbers(); };
        binding.edit.OnExit = [this] { NormaliseAcceptableNumbers(); };
    }
    LivePictureRootPathBrowseButton.OnClick = [this] { LivePictureRootPathBrowseButtonClick(); };
    CameraPicturesFolderBrowseButton.OnClick = [this] { CameraPicturesFolderBrowseButtonClick(); };
    CameraPicturesFindButton.OnClick = [this] { CameraPicturesFindButtonClick(); };
    // Stays disabled until UseCameraFolderFinding provides both a watch and a press.
    CameraPicturesFindButton.SetEnabled(false);
    FinderTimer.OnTimer = [this] { FinderTimerTimer(); };
    OkButton.OnClick = [this] { OkButtonClick(); };
    // Each showing discards leftovers in the copy and rewrites every number, including ones that
    // are out of bounds.
    OnShow = [this] {
        ShowSettingsInUse();
        bindings_.ShowNumbers(edited_, NumbersShown::All, TextLanguage());
    };
    OnModalEnd = [this](ui::ModalResult result) {
        // Stops the finder however the dialog ends, so no poll outlives it.
        StopFinder();
        CameraFolderFinderLabel.SetCaption("");
        // On OK the copy already equals what was committed; on any other result, the edits go back
        // to the settings in use.
        if (result != ui::ModalResult::Ok) ShowSettingsInUse();
    };
    // The first showing of the sample name and memory line; later ones follow Changed and
    // ShowSettingsInUse.
    ShowSampleFileName();
    ShowFramesMemory();
}

void TParamsFormShooting::ShowSettingsInUse() {
    edited_ = settings_.Values();
    bindings_.Show(edited_);
    ShowSampleFileName();
    ShowFramesMemory();
}

void TParamsFormShooting::Changed() {
    // Reads every bound control into the copy, not just the one that changed.
    bindings_.Read(edited_);
    ShowSampleFileName();
    ShowFramesMemory();
}

// Stores the values the estimate depends on and redraws it at once; until this is called, the size
// is 0 and the interval is 1000 ms.
void TParamsFormShooting::SetLivePictureForEstimate(std::size_t frameBytes, uint32_t intervalMs) {
    frameBytes_ = frameBytes;
    intervalMs_ = intervalMs;
    ShowFramesMemory();
}

void TParamsFormShooting::ShowFramesMemory() {
    const ShootingParams& p = edited_.Records().shooting;
    const FramesPlan plan = PlanFrames(p.FramesBeforeShot, p.FramesAfterShot, intervalMs_, frameBytes_);
    // "Off" is checked before the unknown size, so with frames disabled a missing live picture is
    // not reported.
    if (!plan.Enabled()) {
        FramesMemoryLabel.SetCaption(Text(TextId::FramesMemoryOff));
    } else if (frameBytes_ == 0) {
        FramesMemoryLabel.SetCaption(Text(TextId::FramesMemoryUnknown));
    } else {
        // Rounds bytes up to whole MiB: 1 byte gives 1, 1048576 gives 1, and 1048577 gives 2.
        const uint64_t megabytes = (plan.bytes + (uint64_t{1} << 20) - 1) >> 20;
        // Shown as ring frames plus the queue's extra frames, e.g. ring 10 and queue 25 give "10 +
        // 15".
        const std::string frames = std::to_string(plan.ringFrames) + " + " + std::to_string(plan.queueFrames - plan.ringFrames);
        FramesMemoryLabel.SetCaption(WithValues(Text(plan.capped ? TextId::FramesMemoryCapped : TextId::FramesMemoryNeeded),
                                                {std::to_string(megabytes), frames}));
    }
}

void TParamsFormShooting::ShowSampleFileName() {
    const ShootingParams& p = edited_.Records().shooting;
    const platform::LocalDateTime today = services_.clock.Now();
    char date[16];
    // The year, month and day are zero-padded to 4, 2 and 2 digits and joined by underscores,
    // giving 10 characters plus the terminator inside the 16-byte buffer.
    std::snprintf(date, sizeof date, "%04d_%02d_%02d", today.year, today.month, today.day);
    // The sample is the root, the day folder, then the prefix followed by a fixed number and
    // extension.
    SamplePictureFilenameLabel.SetCaption(p.LivePictureRootPath + "\\" + date + "\\" + p.LivePictureFilenamePrefix +
                                          "1234.jpg");
}

// The first edit that holds no acceptable number keeps the dialog open and gets the focus;
// otherwise the program's settings take the copy.
void TParamsFormShooting::OkButtonClick() {
    // Reads the controls again, so the copy holds exactly what is on screen before the check.
    bindings_.Read(edited_);
    if (bindings_.Refuse(TextLanguage())) return;
    // Passes the list of settings this dialog binds, so only those are committed from the copy.
    settings_.Commit(edited_, bindings_.Settings());
    SetModalResult(ui::ModalResult::Ok);
}

// Only edits that hold an acceptable number are rewritten, so that one out of bounds stays
// visible until OK names it.
void TParamsFormShooting::NormaliseAcceptableNumbers() {
    bindings_.ShowNumbers(edited_, NumbersShown::Acceptable, TextLanguage());
}

void TParamsFormShooting::LivePictureRootPathBrowseButtonClick() {
    // An empty result leaves the edit as it was.
    const std::string folder = BrowseForFolder(services_.shell, platform::CsidlDesktop, "Wähle unstruktierten Ordner mit Roh-Fotos");
    if (!folder.empty()) LivePictureRootPathEdit.SetText(folder);
}

void TParamsFormShooting::UseCameraFolderFinding(CameraFolderFinding finding) {
    finding_ = std::move(finding);
    // Enabled only when both callbacks are set; a later call without them disables Find again.
    CameraPicturesFindButton.SetEnabled(finding_.watch && finding_.pressOnce);
}

// Watches below the entered folder, or the Pictures folder when none is, and presses once as
// soon as the pictures already there are known; the folder of the first picture that appears
// is taken (above its day folder).
void TParamsFormShooting::CameraPicturesFindButtonClick() {
    // Stopping first means a second press starts over with a new watch and fresh counters.
    StopFinder();
    const std::string entered = CameraPicturesFolderEdit.Text();
    finderRoot_ = entered.empty() ? finding_.root : entered;
    try {
        // The watch may throw; its message is shown and the timer stays off.
        finderWatch_ = finding_.watch(finderRoot_);
    } catch (const std::exception& error) {
        CameraFolderFinderLabel.SetCaption(error.what());
        return;
    }
    finderPressed_ = false;
    finderWaited_ = 0;
    CameraFolderFinderLabel.SetCaption(WithValue(Text(TextId::CameraFolderFinderWaiting), finderRoot_));
    FinderTimer.SetEnabled(true);
    // One immediate tick, so the first check does not wait 250 ms.
    FinderTimerTimer();
}

void TParamsFormShooting::FinderTimerTimer() {
    // Stops the timer when there is no watch.
    if (!finderWatch_) return StopFinder();
    if (!finderPressed_) {
        // Ticks before the watch has started return here and do not count toward the 30 s limit.
        if (!finderWatch_->Started()) return;
        // A failed press ends the search with a message instead of waiting for a picture that
        // cannot come.
        if (!finding_.pressOnce()) {
            CameraFolderFinderLabel.SetCaption(Text(TextId::CameraFolderFinderPressFailed));
            return StopFinder();
        }
        finderPressed_ = true;
    }
    // Only the first new picture is used; any others in the same batch are ignored.
    const std::vector<std::string> pictures = finderWatch_->TakeNewPictures();
    if (!pictures.empty()) {
        // The folder in the edit, the picture below it in the label, where it has the room.
        const std::string& picture = pictures.front();
        const std::string folder = CameraFolderFromPicture(picture);
        CameraPicturesFolderEdit.SetText(folder);
        // Shows the picture's path relative to the folder when it lies inside it; e.g. folder
        // "R\Cam" and picture "R\Cam\D\x.jpg" give "D\x.jpg".
        const bool below = picture.size() > folder.size() + 1 && picture.starts_with(folder);
        CameraFolderFinderLabel.SetCaption(
            WithValue(Text(TextId::CameraFolderFinderFound), below ? picture.substr(folder.size() + 1) : picture));
        return StopFinder();
    }
    // Each tick after the press adds 250 ms, whatever the real time between ticks.
    finderWaited_ += FinderPollMs;
    if (finderWaited_ < FinderGiveUpMs) return;
    CameraFolderFinderLabel.SetCaption(
        WithValues(Text(TextId::CameraFolderFinderNothing), {finderRoot_, std::to_string(FinderGiveUpMs / 1000)}));
    StopFinder();
}

void TParamsFormShooting::StopFinder() {
    FinderTimer.SetEnabled(false);
    // Dropping the watch also makes any tick still queued end at the null check.
    finderWatch_.reset();
}

void TParamsFormShooting::CameraPicturesFolderBrowseButtonClick() {
    // Starts in the user's Pictures folder, with the group's label as the title.
    const std::string folder = BrowseForFolder(services_.shell, platform::CsidlMyPictures, Text(TextId::CameraPicturesFolderLabel));
    if (!folder.empty()) CameraPicturesFolderEdit.SetText(folder);
}

}  // namespace kv
