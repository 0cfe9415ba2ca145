#pragma once

#include <memory>

namespace kv {

class ProgramCore;
class TFormMain;
class TFormAbout;
class TParamsFormShooting;
class TParamsFormTriggerRules;
class TParamsFormEosUtility;
class TQueryCameraTypeForm;
class ProgramSettings;
namespace platform {
class Desktop;
class FolderListing;
struct Services;
}
namespace ui {
class Backend;
}

// The program core and its windows, living from start to exit. They are created in a fixed
// order: the core, the main window, then the dialogs; the main window reads the dialogs only once they all
// exist. Errors found while the settings were loaded are reported once all windows exist.
struct ProgramWindows {
    // The windows live in the backend and use the services; the desktop holds EOS Utility's
    // windows; the settings are loaded. All of them outlive the windows.
    ProgramWindows(ui::Backend& backend, platform::Services& services, platform::Desktop& desktop,
                   ProgramSettings& settings);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // The camera's pictures are looked for through the listing (which outlives the windows):
    // by the core after each press, and by the shooting dialog's "Find...".
    void WatchCameraPictures(platform::FolderListing& listing);

    ui::Backend& backend;
    platform::Services& services;
    ProgramSettings& settings;
    std::unique_ptr<ProgramCore> core;
    std::unique_ptr<TFormMain> formMain;
    std::unique_ptr<TFormAbout> formAbout;
    std::unique_ptr<TParamsFormEosUtility> formParamsEosUtility;
    std::unique_ptr<TParamsFormShooting> formParamsShooting;
    std::unique_ptr<TQueryCameraTypeForm> formQueryCameraType;
    std::unique_ptr<TParamsFormTriggerRules> formParamsTriggerRules;
};

}  // namespace kv
