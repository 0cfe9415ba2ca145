#pragma once

#include "settings/ShootingParams.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Panel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The "Shooting settings" dialog: the timings and limits of a shooting run and the naming of
// saved live-view pictures. Every change of an edit is parsed into Params at once (clamped,
// never rejected) and written to the settings store at once; there is no Cancel.
class TParamsFormShooting : public ui::Form {
public:
    // picturesFolder: the main window's default root for saved live-view pictures.
    explicit TParamsFormShooting(const std::string& picturesFolder);

    // Read directly by the rest of the program, never copied.
    const ShootingParams& Params() const { return ShootingParams_; }

    // Parses every edit into the record and refreshes the sample file name.
    void ControlsToParams();
    // Writes the seven numbers of the record back into their edits.
    void ParamsToControls();

    ui::GroupBox GeneralGroupBox{this, "GeneralGroupBox"};
    ui::Label MaxExposuresPerRunLabel{&GeneralGroupBox, "MaxExposuresPerRunLabel"};
    ui::Edit MaxExposuresPerRunMaskEdit{&GeneralGroupBox, "MaxExposuresPerRunMaskEdit"};
    ui::Label BackgroundStabilityPeriodLabel{&GeneralGroupBox, "BackgroundStabilityPeriodLabel"};
    ui::Edit BackgroundStabilityPeriodMaskEdit{&GeneralGroupBox, "BackgroundStabilityPeriodMaskEdit"};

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

    ui::Button OkButton{this, "OkButton"};

private:
    void Layout();
    void BindHandlers();
    void FormCreate(const std::string& picturesFolder);
    void FormShow();
    void FormClose();
    void NumberEditChange(ui::Edit& edit);
    void TextEditChange(ui::Edit& edit);
    void OnEditEnterExit();
    void LivePictureRootPathBrowseButtonClick();

    ShootingParams ShootingParams_;
};

}  // namespace kv
