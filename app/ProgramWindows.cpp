#include "app/ProgramWindows.h"

#include "app/FormMain.h"
#include "settings/FormAbout.h"

namespace kv {

ProgramWindows::ProgramWindows() {
    formMain = std::make_unique<TFormMain>(*this);
    formAbout = std::make_unique<TFormAbout>();
}

// The dialogs go before the main window, the reverse of their creation.
ProgramWindows::~ProgramWindows() {
    formAbout.reset();
    formMain.reset();
}

}  // namespace kv
