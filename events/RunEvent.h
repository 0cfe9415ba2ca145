#pragma once

#include "platform/Clock.h"
#include "texts/Language.h"
#include "texts/TextId.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// What the run lets the user look back on.
enum class EventKind : uint8_t {
    ProgramStarted, ProgramClosed, Armed, Disarmed, ConnectionLost, Connected, LiveViewHidden, LiveViewClear,
    Motion, Shot, MovieStarted, MovieStopped, Error, ShotLimit, Note,
    // The camera's pictures: one arrived, a shot's wait ended without one, the camera does not
    // answer (told once), and answers again.
    Photo, NoPhoto, CameraSilent, CameraBack,
    // A shot taken because its interval came, whatever the motion.
    Interval
};

// One event with its local time and the details that belong to its kind; a detail that does
// not apply stays empty.
struct RunEvent {
    platform::LocalDateTime time;
    EventKind kind = EventKind::Note;
    // The sentence the user was told, in the user's language; empty when the kind says it all.
    std::string text;
    std::optional<double> level;      // fraction of change, 0.05 is 5 %
    std::optional<double> threshold;  // fraction
    std::string rule;                 // the trigger rule that fired
    std::string file;                 // the picture saved with a shot
    std::optional<double> shutterMs;  // from the tick that saw the motion to the shutter press sent
    std::optional<double> savedMs;    // from that tick to the picture written
};

// The kind's stable English key, as the CSV's event column has it ("shot", "armed", ...).
const char* EventKey(EventKind kind);
TextId EventTextId(EventKind kind);

// What happened and its details, in the given language; of a saved file only its name.
std::string EventDescription(const RunEvent& event, Language language);
// The event as one line of the window's list: time of day and description.
std::string EventDisplayLine(const RunEvent& event, Language language);

}  // namespace kv
