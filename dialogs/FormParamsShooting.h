#pragma once

#include "platform/Services.h"
#include "settings/SettingsTable.h"
#include "texts/Texts.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Panel.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

class ProgramSettings;

// The "Shooting settings" dialog: the timings and limits of a shooting run and the naming of
// saved live-view pictures. Each edit shows one setting of the program's settings; every
// change of an edit goes into the shooting record at once (clamped) and into the settings
// store at once. OK refuses a number that is none or lies outside its bounds, telling why and
// keeping the focus on its edit; Cancel, Esc and the close box put every edit back as it was
// when the dialog was shown, and so the record and the store too.
class TParamsFormShooting : public ui::Form, private UserTexts {
public:
    TParamsFormShooting(ui::Backend& backend, platform::Services& services, ProgramSettings& settings);

    // Writes the numbers of the record back into their edits.
    void ParamsToControls();
    // The live picture's size in bytes (0: none yet) and the monitor interval, for the memory
    // that keeping frames needs.
    void SetLivePictureForEstimate(std::size_t frameBytes, uint32_t intervalMs);

    ui::GroupBox GeneralGroupBox{this, "GeneralGroupBox"};
    ui::Label MaxExposuresPerRunLabel{&GeneralGroupBox, "MaxExposuresPerRunLabel"};
    ui::Edit MaxExposuresPerRunMaskEdit{&GeneralGroupBox, "MaxExposuresPerRunMaskEdit"};
    ui::Label BackgroundStabilityPeriodLabel{&GeneralGroupBox, "BackgroundStabilityPeriodLabel"};
    ui::Edit BackgroundStabilityPeriodMaskEdit{&GeneralGroupBox, "BackgroundStabilityPeriodMaskEdit"};
    ui::Label MinFreeDiskSpaceLabel{&GeneralGroupBox, "MinFreeDiskSpaceLabel"};
    ui::Edit MinFreeDiskSpaceEdit{&GeneralGroupBox, "MinFreeDiskSpaceEdit"};
    ui::CheckBox StayArmedAfterReconnectCheckBox{&GeneralGroupBox, "StayArmedAfterReconnectCheckBox"};

    ui::GroupBox ShootingGroupBox{this, "ShootingGroupBox"};
    ui::Label BeforeTriggerIdlePauseLabel{&ShootingGroupBox, "BeforeTriggerIdlePauseLabel"};
    ui::Edit BeforeTriggerIdlePauseMaskEdit{&ShootingGroupBox, "BeforeTriggerIdlePauseMaskEdit"};
    ui::Label TriggerButtonPressDownTimeLabel{&ShootingGroupBox, "TriggerButtonPressDownTimeLabel"};
    ui::Edit TriggerButtonPressDownTimeEdit{&ShootingGroupBox, "TriggerButtonPressDownTimeEdit"};
    ui::Label AfterTriggerIdleLabel{&ShootingGroupBox, "AfterTriggerIdleLabel"};
    ui::Edit AfterTriggerIdlePauseEdit{&ShootingGroupBox, "AfterTriggerIdlePauseEdit"};

    ui::GroupBox SavedLiveViewPicturesGroupBox{this, "SavedLiveViewPicturesGroupBox"};
    ui::Label LivePictureRootLabel{&SavedLiveViewPicturesGroupBox, "LivePictureRootLabel"};
    ui::Edit LivePictureRootPathEdit{&SavedLiveViewPicturesGroupBox, "LivePictureRootPathEdit"};
    ui::Button LivePictureRootPathBrowseButton{&SavedLiveViewPicturesGroupBox, "LivePictureRootPathBrowseButton"};
    ui::Label SubDirAlwaysCreatedInfoLabel{&SavedLiveViewPicturesGroupBox, "SubDirAlwaysCreatedInfoLabel"};
    ui::Label LivePictureFilenamePrefixLabel{&SavedLiveViewPicturesGroupBox, "LivePictureFilenamePrefixLabel"};
    ui::Edit LivePictureFilenamePrefixEdit{&SavedLiveViewPicturesGroupBox, "LivePictureFilenamePrefixEdit"};
    ui::Label PictureFileNameExampleInfoLabel{&SavedLiveViewPicturesGroupBox, "PictureFileNameExampleInfoLabel"};
    ui::Label SamplePictureFilenameLabel{&SavedLiveViewPicturesGroupBox, "SamplePictureFilenameLabel"};

    ui::GroupBox MovieGroupBox{this, "MovieGroupBox"};
    ui::Label StopMovieIdlePauseLabel{&MovieGroupBox, "StopMovieIdlePauseLabel"};
    ui::Edit StopMovieIdlePauseMaskEdit{&MovieGroupBox, "StopMovieIdlePauseMaskEdit"};
    ui::Label AfterMovieIdlePauseLabel{&MovieGroupBox, "AfterMovieIdlePauseLabel"};
    ui::Edit AfterMovieIdlePauseMaskEdit{&MovieGroupBox, "AfterMovieIdlePauseMaskEdit"};

    ui::GroupBox FramesGroupBox{this, "FramesGroupBox"};
    ui::Label FramesBeforeShotLabel{&FramesGroupBox, "FramesBeforeShotLabel"};
    ui::Edit FramesBeforeShotEdit{&FramesGroupBox, "FramesBeforeShotEdit"};
    ui::Label FramesAfterShotLabel{&FramesGroupBox, "FramesAfterShotLabel"};
    ui::Edit FramesAfterShotEdit{&FramesGroupBox, "FramesAfterShotEdit"};
    ui::Label FramesMemoryLabel{&FramesGroupBox, "FramesMemoryLabel"};

    ui::Button OkButton{this, "OkButton"};
    ui::Button CancelButton{this, "CancelButton"};

private:
    struct Binding {
        ui::Edit& edit;
        SettingId setting;
        ui::Control* label = nullptr;  // names a number's edit in a refusal
    };
    // The numeric edits, in the order they are checked (top to bottom), and the two text edits.
    std::array<Binding, 10> NumberBindings();
    std::array<Binding, 2> TextBindings();

    void Layout();
    void SetTexts();
    void BindEdits();
    void FormShow();
    void EditChange(const Binding& binding);
    void StayArmedAfterReconnectCheckBoxClick();
    void ShowSampleFileName();
    void ShowFramesMemory();
    void OnEditEnterExit();
    void LivePictureRootPathBrowseButtonClick();
    void OkButtonClick();
    void KeepShownTexts();
    void PutBackShownTexts();

    platform::Services& services_;
    ProgramSettings& settings_;
    // What the edits showed when the dialog was shown, in the order of the bindings.
    std::vector<std::string> shownTexts_;
    bool shownStayArmed_ = true;
    std::size_t frameBytes_ = 0;
    uint32_t intervalMs_ = 1000;
};

}  // namespace kv
