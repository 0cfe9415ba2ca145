/*
 * Answers the run's prompts with the window's message boxes and the camera type dialog, with texts
 * read through the UserTexts base bound to the locale. Each Tell call shows a box on the backend.
 * Only TellShotLimitReached repaints through showRun_ first.
 */
#include "app/WindowPrompts.h"

#include "app/ProgramWindows.h"
#include "dialogs/FormQueryCameraType.h"
#include "platform/Services.h"
#include "settings/ProgramSettings.h"
#include "ui/Backend.h"
#include "ui/Event.h"

#include <cstdio>
#include <utility>

namespace kv {

WindowPrompts::WindowPrompts(ProgramWindows& windows, std::function<void()> showRun)
    : UserTexts(windows.services.locale), windows_(windows), showRun_(std::move(showRun)) {}

// The first start has no camera type yet.
void WindowPrompts::AskForCameraTypeIfUnknown() {
    // Any non-empty stored title means the camera type is known, so the dialog is skipped.
    if (!windows_.settings.Interface().RemoteControlWindowTitle.empty()) return;
    TQueryCameraTypeForm& query = *windows_.formQueryCameraType;
    // Starts the dialog blank. The setting is written only on Ok, so a cancel leaves it empty and
    // the next start asks again.
    query.CameraType.clear();
    if (query.ShowModal() == ui::ModalResult::Ok) windows_.settings.SetText(SettingId::RemoteControlWindowTitle, query.CameraType);
}

void WindowPrompts::TellShotLimitReached(int32_t limit) {
    // The callback may be empty, so it is checked before the call.
    if (showRun_) showRun_();
    char text[200];
    // The text serves as the format for limit; snprintf cuts a longer result to 199 bytes.
    std::snprintf(text, sizeof text, Text(TextId::ShotLimitReached).c_str(), limit);
    windows_.backend.ShowMessage(ui::MessageKind::Information, text);
}

void WindowPrompts::TellToSwitchCameraMode(bool toMovie) {
    windows_.backend.ShowMessage(ui::MessageKind::Information, toMovie ? Text(TextId::SwitchToMovieModeInstructions)
                                                                       : Text(TextId::SwitchToPhotoModeInstructions));
}

void WindowPrompts::ReportError(const std::string& message) { ui::ReportError(windows_.backend, message); }

void WindowPrompts::TellAreaNotSaved(const std::string& fileName) {
    windows_.backend.ShowMessage(ui::MessageKind::Error, WithValue(Text(TextId::SelectionFileNotSaved), fileName));
}

}  // namespace kv
