#pragma once

#include <cstdint>
#include <string>

namespace kv {

// What only a person at the computer can answer or must be told at once: the program core
// asks it of its window. Without a window nothing is asked and the run goes on.
class RunPrompts {
public:
    virtual ~RunPrompts() = default;

    // Asks for the camera type when none is known yet, before connecting.
    virtual void AskForCameraTypeIfUnknown() = 0;
    virtual void TellShotLimitReached(int32_t limit) = 0;
    // The camera and EOS Utility must be switched to movie mode, or back to photo mode.
    virtual void TellToSwitchCameraMode(bool toMovie) = 0;
    // A transition failed; the run is back in Setup.
    virtual void ReportError(const std::string& message) = 0;
    // The monitored area could not be kept for the next start.
    virtual void TellAreaNotSaved(const std::string& fileName) = 0;
};

}  // namespace kv
