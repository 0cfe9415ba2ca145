/*
 * Connects a folder watch to ShotConfirmation and turns its results into logged events and a
 * status for display. Configure sets the wait and makes a new source when the folder changes.
 * PressSent records a press only while a source exists. Each Poll first resets the day's counts on
 * a new date and reports any change in whether the folder can be read. It then feeds each new file
 * to PictureArrived, ends overdue presses with Advance, and copies the confirmation's state into
 * status_.
 */
#include "core/CameraPictureCheck.h"

#include "settings/ShootingParams.h"

#include <cstdio>

namespace kv {

namespace {

// For example, 1234 ms gives "1.2".
std::string Seconds(uint32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms / 1000.0);
    return text;
}

// The month stays below 13 and the day below 32, so different dates give different numbers. The
// value is only ever compared for a change.
int DayNumber(const platform::LocalDateTime& time) { return (time.year * 13 + time.month) * 32 + time.day; }

}  // namespace

CameraPictureCheck::CameraPictureCheck(platform::Clock& clock, const UserTexts& texts, SourceFactory makeSource)
    : clock_(clock), texts_(texts), makeSource_(std::move(makeSource)) {}

CameraPictureCheck::~CameraPictureCheck() = default;

void CameraPictureCheck::Configure(const ShootingParams& shooting) {
    // Seconds become milliseconds here. ShotConfirmation clamps the result, and presses already
    // waiting keep their own wait.
    confirmation_.SetWait(static_cast<uint32_t>(shooting.CameraPictureWait) * 1000);
    // With the same folder, the source, the problem already told and the on flag all stay as they
    // are.
    if (shooting.CameraPicturesFolder == folder_) return;
    folder_ = shooting.CameraPicturesFolder;
    // The old source goes before the new one is made. An empty folder leaves no source, which
    // switches the check off.
    source_.reset();
    if (!folder_.empty()) source_ = makeSource_(folder_);
    // After clearing, the next Poll compares against no problem: an unreadable new folder is told,
    // and a readable one is not.
    problemTold_.clear();
    status_.on = source_ != nullptr;
}

void CameraPictureCheck::PressSent(PressKind kind) {
    // Without a folder no press is counted or waited for, so no press can later end as NoPhoto.
    if (!source_) return;
    confirmation_.PressSent(clock_.TickCount(), kind);
    status_.today = confirmation_.Counts();
}

std::vector<RunEvent> CameraPictureCheck::Poll() {
    std::vector<RunEvent> events;
    if (!source_) return events;
    // One local time stamps every event of this poll, while pairing uses the tick counter, which
    // is read anew for each call.
    const platform::LocalDateTime now = clock_.Now();
    FollowTheDay(now);
    WatchProblem(events, now);
    std::vector<Confirmation> confirmations;
    // Each file gets a fresh tick. PictureArrived first ends the presses already due, so the
    // Advance that follows only ends presses that came due after the last file.
    for (const std::string& file : source_->TakeNewPictures())
        for (Confirmation& c : confirmation_.PictureArrived(clock_.TickCount(), file)) confirmations.push_back(std::move(c));
    for (Confirmation& c : confirmation_.Advance(clock_.TickCount())) confirmations.push_back(std::move(c));
    for (const Confirmation& c : confirmations) {
        // Only Photo entries go into the strip, including pictures that no press waited for (press
        // 0).
        if (c.kind == ConfirmationKind::Photo) Remember(c, now);
        events.push_back(EventOf(c, now));
    }
    // The status is copied after all confirmations, so the display matches the events returned.
    status_.silent = confirmation_.Silent();
    status_.missedInRow = confirmation_.MissedInRow();
    status_.today = confirmation_.Counts();
    return events;
}

RunEvent CameraPictureCheck::EventOf(const Confirmation& c, const platform::LocalDateTime& now) {
    RunEvent event;
    event.time = now;
    switch (c.kind) {
        case ConfirmationKind::Photo: {
            event.kind = EventKind::Photo;
            event.file = c.file;
            const std::string detail =
                c.press == 0 ? texts_.Text(TextId::PhotoWithoutPress)
                             : WithValues(texts_.Text(TextId::PhotoOfShot), {std::to_string(c.press), Seconds(c.delayMs.value_or(0))});
            event.text = texts_.Text(TextId::EventPhoto) + " (" + detail + ")";
            break;
        }
        case ConfirmationKind::NoPhoto: {
            event.kind = EventKind::NoPhoto;
            const std::string detail = WithValues(texts_.Text(TextId::NoPhotoOfShot),
                                                  {std::to_string(c.press), std::to_string(confirmation_.Wait() / 1000)});
            event.text = texts_.Text(TextId::EventNoPhoto) + " (" + detail + ")";
            break;
        }
        case ConfirmationKind::CameraSilent:
            event.kind = EventKind::CameraSilent;
            event.text = WithValue(texts_.Text(TextId::CameraSilentStatus), std::to_string(ShotConfirmation::SilentAfter));
            break;
        // CameraBack carries no text.
        case ConfirmationKind::CameraBack: event.kind = EventKind::CameraBack; break;
    }
    return event;
}

void CameraPictureCheck::Remember(const Confirmation& photo, const platform::LocalDateTime& now) {
    status_.recent.push_front({photo.file, now, photo.press});
    // The strip keeps at most RecentPictures entries, dropping the oldest from the back.
    if (status_.recent.size() > RecentPictures) status_.recent.pop_back();
}

// Counts and the strip are today's.
void CameraPictureCheck::FollowTheDay(const platform::LocalDateTime& now) {
    const int day = DayNumber(now);
    // day_ 0 means no poll yet, so the first poll sets the day without resetting anything.
    if (day_ != 0 && day != day_) {
        confirmation_.ResetCounts();
        status_.recent.clear();
    }
    day_ = day;
}

// A folder that cannot be read is told once, and again once it can be read again.
void CameraPictureCheck::WatchProblem(std::vector<RunEvent>& events, const platform::LocalDateTime& now) {
    // An empty problem means the folder can be read. Any change in the text is told, so a
    // different error while the folder is still unreadable gives a new Error event.
    const std::string problem = source_->Problem();
    if (problem == problemTold_) return;
    RunEvent note;
    note.time = now;
    note.kind = problem.empty() ? EventKind::Note : EventKind::Error;
    note.text = problem.empty() ? WithValue(texts_.Text(TextId::CameraFolderWatched), folder_)
                                : WithValues(texts_.Text(TextId::CameraFolderMissing), {folder_, problem});
    events.push_back(std::move(note));
    problemTold_ = problem;
}

}  // namespace kv
