/*
 * Reads the day's event-log CSV back into rows and builds the texts that photo and no-photo lines
 * are expected to carry. It also checks that every shot in the log is paired with a later photo
 * line. Column positions come from the file's header, so column order does not matter.
 */
#include "EventLogLines.h"
#include "ProgramDriver.h"
#include "StandinRun.h"

#include "platform/win32/Utf.h"
#include "tests/support/CsvFields.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace kv::e2e {

namespace {

using platform::win32::WideToUtf8;

using test::CsvFields;

// A name missing from the header yields header.size(), which FieldOrEmpty turns into an empty
// field.
std::size_t ColumnOf(const std::vector<std::string>& header, const std::string& name) {
    return static_cast<std::size_t>(std::ranges::find(header, name) - header.begin());
}

std::string FieldOrEmpty(const std::vector<std::string>& fields, std::size_t column) {
    return column < fields.size() ? fields[column] : std::string();
}

}  // namespace

std::vector<LoggedEvent> TodaysEventLog(const std::string& pictureRoot) {
    std::string day = Today();
    // The file name uses hyphens where Today() uses underscores.
    std::ranges::replace(day, '_', '-');
    std::ifstream in(std::filesystem::path(pictureRoot) / ("kestrelview-events-" + day + ".csv"));
    std::string line;
    // A missing or empty file yields no rows.
    if (!std::getline(in, line)) return {};
    const std::vector<std::string> header = CsvFields(line);
    const std::size_t event = ColumnOf(header, "event"), file = ColumnOf(header, "file"),
                      text = ColumnOf(header, "text");
    std::vector<LoggedEvent> log;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = CsvFields(line);
        log.push_back({FieldOrEmpty(fields, event), FieldOrEmpty(fields, file), FieldOrEmpty(fields, text)});
    }
    return log;
}

std::vector<LoggedEvent> LinesOf(const std::vector<LoggedEvent>& log, const std::string& event) {
    std::vector<LoggedEvent> lines;
    std::ranges::copy_if(log, std::back_inserter(lines), [&](const LoggedEvent& e) { return e.event == event; });
    return lines;
}

std::string PhotoOfShotStart(int shot) {
    // The marker stands in for the delay argument. Cutting the text at it keeps everything before
    // the delay, with no closing parenthesis.
    const std::wstring marker = L"\x1f";  // stands for the delay, which varies
    const std::wstring detail = ExpectedText(TextId::PhotoOfShot, {std::to_wstring(shot), marker});
    return WideToUtf8(ExpectedText(TextId::EventPhoto) + L" (" + detail.substr(0, detail.find(marker)));
}

std::string NoPhotoOfShotText(int shot, int waitedSeconds) {
    return WideToUtf8(ExpectedText(TextId::EventNoPhoto) + L" (" +
                      ExpectedText(TextId::NoPhotoOfShot, {std::to_wstring(shot), std::to_wstring(waitedSeconds)}) +
                      L")");
}

std::string ShotsWithoutTheirPhoto(const std::vector<LoggedEvent>& log) {
    std::string missing;
    int shot = 0;
    std::size_t lastPhoto = 0;
    // Shots are numbered 1, 2, ... in log order. Each search starts at the later of the shot
    // itself and the previous match. For example, with shot, shot, photo of shot 2, photo of shot
    // 1, shot 1 matches index 3, so shot 2's search starts at 3 and it is reported.
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].event != "shot") continue;
        const std::string start = PhotoOfShotStart(++shot);
        const auto photo =
            std::find_if(log.begin() + static_cast<std::ptrdiff_t>(std::max(i, lastPhoto)), log.end(),
                         [&](const LoggedEvent& e) { return e.event == "photo" && e.text.starts_with(start); });
        if (photo == log.end())
            missing += "shot " + std::to_string(shot) + " has no photo line after it\n";
        else
            lastPhoto = static_cast<std::size_t>(photo - log.begin());
    }
    return missing;
}

}  // namespace kv::e2e
