#pragma once

#include "camera/CameraPictureSource.h"
#include "dialogs/SettingBindings.h"
#include "platform/Services.h"
#include "settings/SettingValues.h"
#include "texts/Texts.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kv {

class ProgramSettings;

// What "Find..." needs: a watch of a folder from now on, one press of the shutter (false when
// it cannot be pressed), and the folder to watch when none is entered (the user's Pictures).
struct CameraFolderFinding {
    CameraPictureSourceFactory watch;
    std::function<bool()> pressOnce;
    std::string root;
};

// The "Shooting settings" dialog: the timings and limits of a shooting run and the naming of
// saved live-view pictures. Each edit shows one setting of the program's settings; the dialog
// edits a copy of them (each change taken into it at once, clamped, the sample file name and
// the frames' memory following it), and only OK hands the copy to the program's settings,
// which store what changed. OK refuses a number that is none or lies outside its bounds,
// telling why and keeping the focus on its edit; Cancel, Esc and the close box discard the
// copy, and the edits show the settings in use again.
class TParamsFormShooting : public ui::Form, private UserTexts {
public:
    TParamsFormShooting(ui::Backend& backend, platform::Services& services, ProgramSettings& settings);

    // The settings as the dialog's controls have them; the program's take them on OK.
    const SettingValues& Edited() const { return edited_; }
    // The live picture's size in bytes (0: none yet) and the monitor interval, for the memory
    // that keeping frames needs.
    void SetLivePictureForEstimate(std::size_t frameBytes, uint32_t intervalMs);
    // Without it, "Find..." is disabled.
    void UseCameraFolderFinding(CameraFolderFinding finding);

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
    ui::Label IntervalShotsLabel{&ShootingGroupBox, "IntervalShotsLabel"};
    ui::Edit IntervalShotsEdit{&ShootingGroupBox, "IntervalShotsEdit"};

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

    ui::GroupBox CameraPicturesGroupBox{this, "CameraPicturesGroupBox"};
    ui::Label CameraPicturesFolderLabel{&CameraPicturesGroupBox, "CameraPicturesFolderLabel"};
    ui::Edit CameraPicturesFolderEdit{&CameraPicturesGroupBox, "CameraPicturesFolderEdit"};
    ui::Button CameraPicturesFolderBrowseButton{&CameraPicturesGroupBox, "CameraPicturesFolderBrowseButton"};
    ui::Button CameraPicturesFindButton{&CameraPicturesGroupBox, "CameraPicturesFindButton"};
    ui::Label CameraPictureWaitLabel{&CameraPicturesGroupBox, "CameraPictureWaitLabel"};
    ui::Edit CameraPictureWaitEdit{&CameraPicturesGroupBox, "CameraPictureWaitEdit"};
    ui::CheckBox PauseWhenCameraSilentCheckBox{&CameraPicturesGroupBox, "PauseWhenCameraSilentCheckBox"};
    ui::Label CameraFolderFinderLabel{&CameraPicturesGroupBox, "CameraFolderFinderLabel"};

    // Looks for the picture that the finder's press made.
    ui::Timer FinderTimer;

    ui::Button OkButton{this, "OkButton"};
    ui::Button CancelButton{this, "CancelButton"};

private:
    void Layout();
    void LayoutCameraPictures(int32_t top);
    void SetTexts();
    void Bind();
    void ShowSettingsInUse();
    void Changed();
    void ShowSampleFileName();
    void ShowFramesMemory();
    void NormaliseAcceptableNumbers();
    void LivePictureRootPathBrowseButtonClick();
    void CameraPicturesFolderBrowseButtonClick();
    void CameraPicturesFindButtonClick();
    void FinderTimerTimer();
    void StopFinder();
    void OkButtonClick();

    platform::Services& services_;
    ProgramSettings& settings_;
    SettingValues edited_;
    // The numbers top to bottom, then the texts and the switch.
    SettingBindings bindings_{{{MaxExposuresPerRunMaskEdit, SettingId::MaxExposuresPerRun, &MaxExposuresPerRunLabel},
                               {BackgroundStabilityPeriodMaskEdit, SettingId::BackgroundStabilityPeriod,
                                &BackgroundStabilityPeriodLabel},
                               {MinFreeDiskSpaceEdit, SettingId::MinFreeDiskSpace, &MinFreeDiskSpaceLabel},
                               {BeforeTriggerIdlePauseMaskEdit, SettingId::BeforeTriggerIdlePause,
                                &BeforeTriggerIdlePauseLabel},
                               {TriggerButtonPressDownTimeEdit, SettingId::TriggerButtonPressDownTime,
                                &TriggerButtonPressDownTimeLabel},
                               {AfterTriggerIdlePauseEdit, SettingId::AfterTriggerIdlePause, &AfterTriggerIdleLabel},
                               {IntervalShotsEdit, SettingId::IntervalShots, &IntervalShotsLabel},
                               {StopMovieIdlePauseMaskEdit, SettingId::StopMovieIdlePause, &StopMovieIdlePauseLabel},
                               {AfterMovieIdlePauseMaskEdit, SettingId::AfterMovieIdlePause, &AfterMovieIdlePauseLabel},
                               {FramesBeforeShotEdit, SettingId::FramesBeforeShot, &FramesBeforeShotLabel},
                               {FramesAfterShotEdit, SettingId::FramesAfterShot, &FramesAfterShotLabel},
                               {CameraPictureWaitEdit, SettingId::CameraPictureWait, &CameraPictureWaitLabel},
                               {LivePictureRootPathEdit, SettingId::LivePictureRootPath},
                               {LivePictureFilenamePrefixEdit, SettingId::LivePictureFilenamePrefix},
                               {CameraPicturesFolderEdit, SettingId::CameraPicturesFolder}},
                              {{StayArmedAfterReconnectCheckBox, SettingId::StayArmedAfterReconnect},
                               {PauseWhenCameraSilentCheckBox, SettingId::PauseWhenCameraSilent}}};
    CameraFolderFinding finding_;
    std::unique_ptr<CameraPictureSource> finderWatch_;
    std::string finderRoot_;
    uint32_t finderWaited_ = 0;
    bool finderPressed_ = false;
    std::size_t frameBytes_ = 0;
    uint32_t intervalMs_ = 1000;
};

}  // namespace kv
