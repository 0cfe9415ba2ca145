#pragma once

// The day's event log of a run read back from its CSV file, and the texts its lines about the
// camera's pictures have in the language the test expects.
#include <string>
#include <vector>

namespace kv::e2e {

// One line of the log: its event key (English), file and text columns.
struct LoggedEvent {
    std::string event, file, text;
};

// The lines of today's kestrelview-events-yyyy-mm-dd.csv in the picture folder, after its
// header; none if there is no such file.
std::vector<LoggedEvent> TodaysEventLog(const std::string& pictureRoot);
std::vector<LoggedEvent> LinesOf(const std::vector<LoggedEvent>& log, const std::string& event);

// How a photo line's text begins for a picture paired with the shot: "Camera picture (shot 3, after ".
std::string PhotoOfShotStart(int shot);
// A no-photo line's text: "No picture from the camera (shot 3, waited 2 s)".
std::string NoPhotoOfShotText(int shot, int waitedSeconds);

// What is wrong with the log's shots and their pictures: each shot is followed, in order, by a
// photo line that names its number. One line per shot without one; empty when all have theirs.
std::string ShotsWithoutTheirPhoto(const std::vector<LoggedEvent>& log);

}  // namespace kv::e2e
