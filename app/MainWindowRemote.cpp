// What the run asks of the outside, carried out by the main window: EOS Utility through the
// connection, the live picture captured into the program's live view and analysed, and the
// messages and questions for the user.
#include "app/FormMain.h"
#include "app/ProgramWindows.h"
#include "motion/PictureProcessor.h"
#include "motion/UniformPicture.h"
#include "platform/Services.h"
#include "remote/EosUtility.h"
#include "dialogs/FormParamsEosUtility.h"
#include "dialogs/FormQueryCameraType.h"
#include "dialogs/FormParamsShooting.h"
#include "texts/Texts.h"
#include "ui/Backend.h"
#include "ui/Event.h"
#include "settings/ProgramSettings.h"

#include <algorithm>
#include <cstdio>

namespace kv {

ConnectResult TFormMain::Connect(ConnectionKind kind) {
    const ConnectResult connected = EosUtility->Connect(kind);
    if (connected.ok && !placedBesideLiveView_) PlaceBesideLiveView();
    return connected;
}

// The window must not hide the live view it copies: on a first start, and when the stored
// position lies over the live-view window, it goes beside it. The live view is measured in
// screen pixels, the form in logical ones.
void TFormMain::PlaceBesideLiveView() {
    placedBesideLiveView_ = true;
    if (GetWindowState() != ui::WindowState::Normal) return;
    const ui::Rect onScreen = FormBackend().ToScreenPixels(Bounds());
    const platform::ScreenRect own{onScreen.left, onScreen.top, onScreen.Right(), onScreen.Bottom()};
    const FormGeometry& stored = windows_.settings.MainWindow().Window;
    const auto liveView = desktop_.WindowRect(EosUtility->LiveViewWindow);
    if (stored.Left && stored.Top && liveView && !Overlap(own, *liveView)) return;
    if (const auto place = EosUtility->PlaceBesideLiveView(own)) {
        const ui::Rect logical = FormBackend().FromScreenPixels({place->left, place->top, place->Width(), place->Height()});
        SetBounds({logical.left, logical.top, Width(), Height()});
    }
}

LiveViewVerdict TFormMain::CheckLiveView() { return EosUtility->CheckLiveView(); }

bool TFormMain::LivePictureIsUniform() { return PictureIsUniform(LiveView_.LivePicture()); }

bool TFormMain::ConnectionAlive() { return EosUtility->CheckConnection(); }

bool TFormMain::CaptureLivePicture() {
    const bool captured = EosUtility->CaptureLiveView(&LiveView_.PictureToFill());
    if (captured) Frames_->Captured(LiveView_.LivePicture(), Run_->MonitorInterval(), Run_->DiskLow());
    if (captured) Recording_->Captured(LiveView_.LivePicture());
    if (captured && LiveView_.ClipAreaToPicture()) {
        LiveImageEnVect.AreaReplaced();
        Run_->Tell(Text(TextId::AreaClippedToPicture));
    }
    LiveViewPaint.Ask();
    return captured;
}

MotionResult TFormMain::AnalyseLivePicture() {
    const MotionResult result = PictureProcessor->DetectMotion(LiveView_, MotionThreshold_);
    History_.Add(windows_.services.clock.TickCount(), result.level);
    AnalysisViewsPaint.Ask();
    return result;
}

void TFormMain::SetNoiseFloor(int32_t levels) { PictureProcessor->SetNoiseFloor(levels); }

void TFormMain::RetakeBackground() { PictureProcessor->RetakeBackground(); }

void TFormMain::PressShutter() { EosUtility->PressShutterButton(); }

void TFormMain::ReleaseShutter() { EosUtility->ReleaseShutterButton(); }

void TFormMain::ClickMovieRecord() { EosUtility->ClickMovieRecordButton(); }

void TFormMain::SaveLivePicture() {
    LastSavedPicture_.clear();
    LastSavedPicture_ = EosUtility->SaveLiveViewPicture(LiveView_.LivePicture(), Shooting());
    Frames_->PictureSaved(LastSavedPicture_);
}

void TFormMain::KeepFramesOfShot() { Frames_->Shot(); }

// What the frames' writer could not do is told as the run's other news are.
void TFormMain::TellFramesNews() {
    for (const std::string& text : Frames_->TakeNews()) Run_->Tell(text);
}

// The first start has no camera type yet.
void TFormMain::AskForCameraTypeIfUnknown() {
    if (!windows_.settings.Interface().RemoteControlWindowTitle.empty()) return;
    TQueryCameraTypeForm& query = *windows_.formQueryCameraType;
    query.CameraType.clear();
    if (query.ShowModal() == ui::ModalResult::Ok) windows_.settings.SetText(SettingId::RemoteControlWindowTitle, query.CameraType);
}

// The auto-shoot button shows up before the message does.
void TFormMain::TellShotLimitReached(int32_t limit) {
    ShowToggleStates();
    char text[200];
    std::snprintf(text, sizeof text, Text(TextId::ShotLimitReached).c_str(), limit);
    FormBackend().ShowMessage(ui::MessageKind::Information, text);
}

void TFormMain::TellToSwitchCameraMode(bool toMovie) {
    FormBackend().ShowMessage(ui::MessageKind::Information, toMovie ? Text(TextId::SwitchToMovieModeInstructions)
                                                                    : Text(TextId::SwitchToPhotoModeInstructions));
}

void TFormMain::ReportError(const std::string& message) { ui::ReportError(FormBackend(), message); }

// A deadline already passed fires at the next message-loop turn.
void TFormMain::ScheduleDeadline(std::optional<uint32_t> tick) {
    DeadlineTimer.SetEnabled(false);
    if (!tick) return;
    const auto wait = static_cast<int32_t>(*tick - windows_.services.clock.TickCount());
    DeadlineTimer.SetInterval(static_cast<uint32_t>(std::max(wait, 1)));
    DeadlineTimer.SetEnabled(true);
}

}  // namespace kv
