#include "events/RunEvent.h"

#include "texts/Texts.h"

#include <cstdio>

namespace kv {

namespace {

struct KindRow {
    EventKind kind;
    const char* key;
    TextId text;
};

constexpr KindRow KindRows[] = {
    {EventKind::ProgramStarted, "program-started", TextId::EventProgramStarted},
    {EventKind::ProgramClosed, "program-closed", TextId::EventProgramClosed},
    {EventKind::Armed, "armed", TextId::EventArmed},
    {EventKind::Disarmed, "disarmed", TextId::EventDisarmed},
    {EventKind::ConnectionLost, "connection-lost", TextId::EventConnectionLost},
    {EventKind::Connected, "connected", TextId::EventConnected},
    {EventKind::LiveViewHidden, "live-view-hidden", TextId::EventLiveViewHidden},
    {EventKind::LiveViewClear, "live-view-clear", TextId::EventLiveViewClear},
    {EventKind::Motion, "motion", TextId::EventMotion},
    {EventKind::Shot, "shot", TextId::EventShot},
    {EventKind::MovieStarted, "movie-started", TextId::EventMovieStarted},
    {EventKind::MovieStopped, "movie-stopped", TextId::EventMovieStopped},
    {EventKind::Error, "error", TextId::EventError},
    {EventKind::ShotLimit, "shot-limit", TextId::EventShotLimit},
    {EventKind::Photo, "photo", TextId::EventPhoto},
    {EventKind::NoPhoto, "no-photo", TextId::EventNoPhoto},
    {EventKind::CameraSilent, "camera-silent", TextId::EventCameraSilent},
    {EventKind::CameraBack, "camera-back", TextId::EventCameraBack},
    {EventKind::Note, "note", TextId::EventNote},
};

const KindRow& RowOf(EventKind kind) {
    for (const KindRow& row : KindRows)
        if (row.kind == kind) return row;
    return KindRows[std::size(KindRows) - 1];
}

std::string Fixed1(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Percent(double fraction) { return Fixed1(fraction * 100) + " %"; }

}  // namespace

const char* EventKey(EventKind kind) { return RowOf(kind).key; }

TextId EventTextId(EventKind kind) { return RowOf(kind).text; }

std::string EventDescription(const RunEvent& event, Language language) {
    const std::string line = event.text.empty() ? Text(EventTextId(event.kind), language) : event.text;
    std::string details;
    auto add = [&details](const std::string& part) { details += (details.empty() ? "" : ", ") + part; };
    if (event.level) add(Percent(*event.level) + (event.threshold ? " > " + Percent(*event.threshold) : ""));
    if (!event.rule.empty()) add(event.rule);
    if (!event.file.empty()) add(event.file.substr(event.file.find_last_of("\\/") + 1));
    if (event.shutterMs) add(WithValue(Text(TextId::EventShutterAfter, language), Fixed1(*event.shutterMs)));
    if (event.savedMs) add(WithValue(Text(TextId::EventSavedAfter, language), Fixed1(*event.savedMs)));
    return details.empty() ? line : line + ": " + details;
}

std::string EventDisplayLine(const RunEvent& event, Language language) {
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", event.time.hour, event.time.minute, event.time.second);
    return std::string(time) + "  " + EventDescription(event, language);
}

}  // namespace kv
