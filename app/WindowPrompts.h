#pragma once

#include "core/RunPrompts.h"
#include "texts/Texts.h"

#include <functional>
#include <string>

namespace kv {

struct ProgramWindows;

// The run's questions and urgent news as the window gives them: message boxes, and the camera
// type dialog on the first start.
class WindowPrompts : public RunPrompts, private UserTexts {
public:
    // showRun paints the run's state, so that a box never shows before the buttons it speaks of.
    WindowPrompts(ProgramWindows& windows, std::function<void()> showRun);

    void AskForCameraTypeIfUnknown() override;
    void TellShotLimitReached(int32_t limit) override;
    void TellToSwitchCameraMode(bool toMovie) override;
    void ReportError(const std::string& message) override;
    void TellAreaNotSaved(const std::string& fileName) override;

private:
    ProgramWindows& windows_;
    std::function<void()> showRun_;
};

}  // namespace kv
