#pragma once

#include <memory>

namespace kv {

class TFormMain;
class TFormAbout;
class TParamsFormShooting;
class TParamsFormEosUtility;
class TQueryCameraTypeForm;
namespace platform {
class Desktop;
}

// The program's windows, living from start to exit. They are created in a fixed order: the
// main window first, then the dialogs, which may read the main window while they are built;
// the main window reads the dialogs only once they all exist.
struct ProgramWindows {
    // The desktop holds EOS Utility's windows.
    explicit ProgramWindows(platform::Desktop& desktop);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    std::unique_ptr<TFormMain> formMain;
    std::unique_ptr<TFormAbout> formAbout;
    std::unique_ptr<TParamsFormEosUtility> formParamsEosUtility;
    std::unique_ptr<TParamsFormShooting> formParamsShooting;
    std::unique_ptr<TQueryCameraTypeForm> formQueryCameraType;
};

}  // namespace kv
