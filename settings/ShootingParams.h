#pragma once

#include <cstdint>
#include <string>

namespace kv {

// The timings and limits of one automatic shooting run and the naming of saved live-view
// pictures. Held by the program's settings (settings/ProgramSettings.h), loaded from the
// settings table and changed through it by the shooting settings dialog, clamped to the bounds
// below. A stored text that is no number leaves a field as it was: 0 before the first load.
struct ShootingParams {
    // How long the shutter button is held down per shot, ms (1 to 5000).
    int32_t TriggerButtonPressDownTime = 0;
    // Pause between detected motion and pressing the shutter button, ms (0 to 5000).
    int32_t BeforeTriggerIdlePause = 0;
    // Time after a shot during which motion is ignored, ms (0 to 5000).
    int32_t AfterTriggerIdlePause = 0;
    // Automatic shots in one run before auto shooting switches off (1 to 999).
    int32_t MaxExposuresPerRun = 0;
    // Root folder of saved live-view pictures, as typed (one sub-folder per date below it).
    std::string LivePictureRootPath;
    // Text in front of the running number of each saved picture file, as typed.
    std::string LivePictureFilenamePrefix;
    // An automatic movie stops once no motion has been seen for this long, ms (0 to an hour).
    int32_t StopMovieIdlePause = 0;
    // Time after a movie during which motion is ignored, ms (0 to an hour).
    int32_t AfterMovieIdlePause = 0;
    // A differing but motionless scene becomes the background after this long, ms (1000 to an hour).
    int32_t BackgroundStabilityPeriod = 0;
    // After a lost connection (EOS Utility closed or restarted, the camera asleep), an armed run
    // goes on by itself once connected and stable again; off, it stays disarmed. On at the
    // first start, off before the first load.
    bool StayArmedAfterReconnect = false;
    // Live pictures kept from before each shot and written after it, seconds (0 to 10 each;
    // both 0: none kept).
    int32_t FramesBeforeShot = 0;
    int32_t FramesAfterShot = 0;
    // Free space to keep on the pictures' drive, MB (0 to 1 TB; 0: no limit). Below it nothing
    // is saved there, while the camera still shoots.
    int32_t MinFreeDiskSpace = 0;
    // Everything as armed, except that neither the shutter nor the movie button is pressed.
    bool DryRun = false;
    // The folder EOS Utility transfers the camera's pictures into (with its day folders), as
    // typed; empty: no shot waits for its picture.
    std::string CameraPicturesFolder;
    // How long a shot waits for its picture before it counts as one without, seconds (1 to 120).
    int32_t CameraPictureWait = 0;
    // While the camera does not answer, auto shooting is switched off rather than kept on.
    bool PauseWhenCameraSilent = false;
    // While armed, one shot every so many minutes whatever the motion (0 to 1440; 0 is off).
    int32_t IntervalShots = 0;

    friend bool operator==(const ShootingParams&, const ShootingParams&) = default;
};

}  // namespace kv
