#include "app/ProgramWindows.h"

#include "app/FormMain.h"
#include "core/ProgramCore.h"
#include "core/WatchedCameraFolder.h"
#include "dialogs/FormParamsEosUtility.h"
#include "dialogs/FormQueryCameraType.h"
#include "dialogs/FormAbout.h"
#include "dialogs/FormParamsShooting.h"
#include "dialogs/FormParamsTriggerRules.h"
#include "platform/CommonServices.h"
#include "platform/Services.h"
#include "settings/ProgramSettings.h"

namespace kv {

ProgramWindows::ProgramWindows(ui::Backend& backend, platform::Services& services, platform::Desktop& desktop,
                               ProgramSettings& settings)
    : backend(backend), services(services), settings(settings) {
    core = std::make_unique<ProgramCore>(backend, services, desktop, settings);
    formMain = std::make_unique<TFormMain>(*this, desktop, *core);
    formAbout = std::make_unique<TFormAbout>(backend, services);
    formParamsEosUtility = std::make_unique<TParamsFormEosUtility>(backend, services, settings);
    formParamsShooting = std::make_unique<TParamsFormShooting>(backend, services, settings);
    formQueryCameraType = std::make_unique<TQueryCameraTypeForm>(backend, services.locale, desktop, *formMain);
    formParamsTriggerRules = std::make_unique<TParamsFormTriggerRules>(backend, services, settings);
    formMain->DialogsCreated();
    // Told in the status bar and the event log, never in a box that waits for a click: a
    // program started unattended must come up and connect.
    for (const std::string& error : settings.TakeLoadErrors()) core->Tell(error);
}

void ProgramWindows::WatchCameraPictures(platform::FolderListing& listing) {
    const CameraPictureSourceFactory watch = WatchCameraFolders(listing, services.locale);
    core->UseCameraPictures(watch);
    ProgramCore& programCore = *core;
    formParamsShooting->UseCameraFolderFinding(
        {watch, [&programCore] { return programCore.PressShutterOnce(); },
         GetSpecialFolderPath(services.shell, platform::CsidlMyPictures)});
}

// The dialogs go before the main window and the core, the reverse of their creation.
ProgramWindows::~ProgramWindows() {
    formParamsTriggerRules.reset();
    formQueryCameraType.reset();
    formParamsShooting.reset();
    formParamsEosUtility.reset();
    formAbout.reset();
    formMain.reset();
    core.reset();
}

}  // namespace kv
