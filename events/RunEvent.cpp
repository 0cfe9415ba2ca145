/*
 * Turns a run event into text for the window and the log. A table pairs each event kind with its
 * stable CSV key and its text id. EventDescription builds the sentence and a comma-separated list
 * of whichever details the event carries, and EventDisplayLine puts the time of day in front of
 * it. A motion event's rule is stored in English and translated part by part only when it is
 * shown.
 */
#include "events/RunEvent.h"

#include "texts/Texts.h"

#include <algorithm>
#include <cstdio>

namespace kv {

namespace {

// One table row: a kind, its CSV key and the id of its text.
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
    {EventKind::Interval, "interval", TextId::EventInterval},
    {EventKind::Note, "note", TextId::EventNote},
};

// Linear search; a kind with no row falls back to the last row, the Note entry, so EventKey never
// returns null.
const KindRow& RowOf(EventKind kind) {
    for (const KindRow& row : KindRows)
        if (row.kind == kind) return row;
    return KindRows[std::size(KindRows) - 1];
}

// One decimal place: 12.345 gives "12.3". snprintf truncates to the buffer, so the result has at
// most 31 characters.
std::string Fixed1(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A fraction as a percentage: 0.05 gives "5.0 %".
std::string Percent(double fraction) { return Fixed1(fraction * 100) + " %"; }

// The names a motion event's rule is made of, each followed by its value or nothing.
constexpr TextId RuleNames[] = {TextId::RulePerPixelBackground, TextId::RuleVisitorSize, TextId::RuleVisitorMax,
                                TextId::RuleBusyAreas, TextId::RuleLightVeto, TextId::RuleThreshold, TextId::RuleMinArea,
                                TextId::RuleConfirm, TextId::RulePersist, TextId::RuleHours, TextId::RuleBurst,
                                TextId::RuleSunHours};

// A rule's English names in the language shown; a part it does not know stays as it is.
std::string RuleShown(const std::string& rule, Language language) {
    // The rule is stored in English, so English needs no translation.
    if (language == Language::English) return rule;
    std::string shown;
    std::size_t start = 0;
    // Splits the rule on "; ". Using <= lets the last part (or the whole rule when there is no
    // separator) be handled; start = end + 2 then passes the size and ends the loop.
    while (start <= rule.size()) {
        const std::size_t end = std::min(rule.find("; ", start), rule.size());
        std::string part = rule.substr(start, end - start);
        for (TextId id : RuleNames) {
            const std::string english = Text(id, Language::English);
            // A part matches a name only as a whole word, that is the name followed by the end or
            // a space, so a longer word that begins with a name is left alone. The value after the
            // name is kept unchanged.
            if (part.starts_with(english) && (part.size() == english.size() || part[english.size()] == ' ')) {
                part = Text(id, language) + part.substr(english.size());
                break;
            }
        }
        // Rejoins the parts with the same "; " separator, with none before the first.
        shown += (shown.empty() ? "" : "; ") + part;
        start = end + 2;
    }
    return shown;
}

}  // namespace

const char* EventKey(EventKind kind) { return RowOf(kind).key; }

TextId EventTextId(EventKind kind) { return RowOf(kind).text; }

std::string EventDescription(const RunEvent& event, Language language) {
    // The stored sentence wins; the kind's generic text is used only when no sentence was
    // recorded.
    const std::string line = event.text.empty() ? Text(EventTextId(event.kind), language) : event.text;
    std::string details;
    auto add = [&details](const std::string& part) { details += (details.empty() ? "" : ", ") + part; };
    // Level 0.072 with threshold 0.05 gives "7.2 % > 5.0 %". A threshold without a level shows
    // nothing.
    if (event.level) add(Percent(*event.level) + (event.threshold ? " > " + Percent(*event.threshold) : ""));
    if (!event.rule.empty()) add(RuleShown(event.rule, language));
    // find_last_of returns npos when there is no separator, and npos + 1 wraps to 0, so a bare
    // name is kept whole; "C:\x\img_1.jpg" gives "img_1.jpg".
    if (!event.file.empty()) add(event.file.substr(event.file.find_last_of("\\/") + 1));
    if (event.shutterMs) add(WithValue(Text(TextId::EventShutterAfter, language), Fixed1(*event.shutterMs)));
    if (event.savedMs) add(WithValue(Text(TextId::EventSavedAfter, language), Fixed1(*event.savedMs)));
    // With no details the sentence stands alone; otherwise it reads "sentence: detail, detail".
    return details.empty() ? line : line + ": " + details;
}

std::string EventDisplayLine(const RunEvent& event, Language language) {
    char time[16];
    // Zero-padded hh:mm:ss, followed by two spaces before the description.
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", event.time.hour, event.time.minute, event.time.second);
    return std::string(time) + "  " + EventDescription(event, language);
}

}  // namespace kv
