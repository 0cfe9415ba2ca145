#include "app/ProgramWindows.h"

#include "app/FormMain.h"
#include "settings/FormAbout.h"
#include "settings/FormParamsShooting.h"

namespace kv {

ProgramWindows::ProgramWindows() {
    formMain = std::make_unique<TFormMain>(*this);
    formAbout = std::make_unique<TFormAbout>();
    formParamsShooting = std::make_unique<TParamsFormShooting>(formMain->PicturesFolder());
}

// The dialogs go before the main window, the reverse of their creation.
ProgramWindows::~ProgramWindows() {
    formParamsShooting.reset();
    formAbout.reset();
    formMain.reset();
}

}  // namespace kv
