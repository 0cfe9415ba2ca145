#include "app/ProgramWindows.h"

#include "app/FormMain.h"
#include "remote/FormParamsEosUtility.h"
#include "remote/FormQueryCameraType.h"
#include "settings/FormAbout.h"
#include "settings/FormParamsShooting.h"

namespace kv {

ProgramWindows::ProgramWindows(platform::Desktop& desktop) {
    formMain = std::make_unique<TFormMain>(*this, desktop);
    formAbout = std::make_unique<TFormAbout>();
    formParamsEosUtility = std::make_unique<TParamsFormEosUtility>();
    formParamsShooting = std::make_unique<TParamsFormShooting>(formMain->PicturesFolder());
    formQueryCameraType = std::make_unique<TQueryCameraTypeForm>();
    formMain->DialogsCreated();
}

// The dialogs go before the main window, the reverse of their creation.
ProgramWindows::~ProgramWindows() {
    formQueryCameraType.reset();
    formParamsShooting.reset();
    formParamsEosUtility.reset();
    formAbout.reset();
    formMain.reset();
}

}  // namespace kv
