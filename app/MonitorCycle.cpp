// One tick of the monitor timer: keep the connection, capture the live view, analyse it, and
// turn an armed motion into a shot sequence or an automatic movie.
#include "app/FormMain.h"
#include "app/ScopedFlag.h"
#include "motion/PictureProcessor.h"
#include "platform/Services.h"
#include "remote/EosUtility.h"
#include "settings/Language.h"

#include <exception>

namespace kv {

// A tick that comes while InMonitorCycle is still set returns at once, so two cycles never run
// inside each other. Any std::exception from the cycle ends in FallBackToSetup with its text.
void TFormMain::MonitorTimerTimer() {
    if (InMonitorCycle) return;
    const ScopedFlag inCycle(InMonitorCycle);
    try {
        RunMonitorCycle();
    } catch (const std::exception& e) {
        FallBackToSetup(e.what());
    }
}

void TFormMain::RunMonitorCycle() {
    // The flag is cleared on each tick, so only this tick's analysis can arm a shot or a movie.
    MotionDetected = false;
    switch (State_) {
        case RunState::Setup: return;
        case RunState::Connecting: {
            std::string error;
            if (EosUtility->Connect(ConnectionKindFor(Mode_), error)) {
                StatusText_ = ChooseText("Connected to EOS Utility Live View", "Mit EOS Utility Live View verbunden");
                ChangeState(RunState::Stabilizing);
            } else {
                StatusText_ = ChooseText("EOS Utility not in correct state: ", "EOS Utility im falschen Zustand: ") + error;
                // Staying in Connecting makes ChangeState return at once, since the state is
                // unchanged; only the status text shows the new error, and the next tick tries
                // again.
                ChangeState(RunState::Connecting);
            }
            break;
        }
        default:
            if (!EosUtility->CheckConnection()) ChangeState(RunState::Connecting);
            break;
    }
    // Setup and Connecting stop here. A cycle that has just connected is now in Stabilizing, so it
    // goes on to capture within the same tick.
    if (State_ <= RunState::Connecting) return;
    if (!EosUtility->CaptureLiveView(&LiveImageEnVect)) {
        StatusText_ = ChooseText("Could not capture Live View Window", "Kein Zugriff auf Live View Fenster");
        // A failed capture is treated like a lost connection, and the next tick reconnects.
        ChangeState(RunState::Connecting);
        return;
    }
    LiveImageEnVect.Repaint();
    // Nothing is analysed while shooting or while a manual movie runs, so MotionDetected stays
    // false there.
    if (State_ != RunState::Shooting && State_ != RunState::ManualMovie) AnalyseLivePicture();
    if (MotionDetected && State_ == RunState::Monitoring) {
        if (Mode_ == ShootMode::RecordMovie) {
            ChangeState(RunState::AutoMovie);
        } else {
            // The shot is counted when it is armed; CheckShotLimit compares this count with the
            // limit while in Monitoring.
            ++ShotCount_;
            ChangeState(RunState::BeforeShooting);
        }
    }
}

void TFormMain::AnalyseLivePicture() {
    MotionDetected = PictureProcessor->DetectMotion(LiveImageEnVect, MotionLevel, DiffImageEnVect.OwnPicture(),
                                                    MotionThreshold_);
    ConditionedImageEnVect.ShowExternal(&PictureProcessor->CurrentPicture());
    ConditionedImageEnVect.Repaint();
    DiffImageEnVect.Repaint();
    if (!MotionDetected) return;
    // Motion restarts the quiet time, which Stabilizing and AutoMovie measure through QuietTime.
    QuietSinceTick = platform::Platform().clock.TickCount();
    LastMotionTime = platform::Platform().clock.Now();
    MotionSeenSinceStart = true;
}

}  // namespace kv
