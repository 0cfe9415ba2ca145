#pragma once

// What the tests of kestrelview.exe against the EOS Utility stand-in share: the preset
// settings, the program with its main window, its state trace, the stand-in's log and the
// pictures written. Windows only.
#include "ProgramDriver.h"
#include "tests/tools/standin/StandinProcess.h"
#include "tools/eos-utility-standin/StandinOptions.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv::e2e {

using standin::test::LogEntry;
using standin::test::StandinProcess;

inline constexpr wchar_t SettingsKey[] = L"Software\\Quorvick\\Kestrelview";
inline constexpr int PressDownMs = 300;
inline constexpr int StopMovieMs = 1000;

// <build tree>/tests/e2e/work/<name>.
std::string WorkDir(const std::string& name);
// The whole desktop into the screenshot folder as e2e[-de]-<state>.png.
void SaveDesktopPng(const std::string& state);

// The stand-in's windows on the left, the program's main window on the right, so that neither
// covers the other (the program finds the stand-in's buttons by what lies at a point).
std::vector<std::string> StandinArguments(std::vector<std::string> more);

// The settings of a user who has set the program up before: camera type known, a quick
// interval, short timings, pictures into a folder of the test. Removed at the end.
class SettingsPreset {
public:
    SettingsPreset(const std::wstring& modeText, const std::string& pictureRoot, int pressDownMs = PressDownMs);
    ~SettingsPreset();
    SettingsPreset(const SettingsPreset&) = delete;
    SettingsPreset& operator=(const SettingsPreset&) = delete;
};

// "ChangeState(Ready) at 12,345" (the tick with the locale's thousands separator).
struct StateChange {
    std::string state;
    uint32_t tick = 0;
};
std::optional<StateChange> ParseStateChange(const std::string& line);
std::vector<StateChange> StateChanges(const ProgramProcess& program);
std::string StateList(const std::vector<StateChange>& changes);

// Follows the program's state trace in order: each wait looks only at changes after the
// one the previous wait found.
class StateTrace {
public:
    explicit StateTrace(const ProgramProcess& program) : program_(program) {}

    // The next change into this state, within the timeout.
    std::optional<StateChange> Next(const std::string& state, std::chrono::milliseconds timeout);
    // The state the program is in, as its last change named it ("Setup" before any).
    std::string Current() const;
    std::string All() const { return StateList(StateChanges(program_)); }

private:
    const ProgramProcess& program_;
    std::size_t next_ = 0;
};

std::vector<LogEntry> Events(const StandinProcess& standin, const std::string& source, const std::string& event,
                             uint32_t fromTick = 0, uint32_t toTick = UINT32_MAX);
std::optional<LogEntry> WaitForEvent(const StandinProcess& standin, const std::string& source,
                                     const std::string& event, uint32_t fromTick, std::chrono::milliseconds timeout);
// Has one of the stand-in's windows run an action at once (low and high: lParam's halves).
void PostAction(HWND liveView, standin::WindowActionKind kind, int low = 0, int high = 0);

// The program with its main window, found by its versioned title.
class RunningProgram {
public:
    RunningProgram();

    HWND Button(const std::wstring& caption) const;
    HWND ModeComboBox() const;
    // Clicks a button as a mouse click would, once it is enabled.
    bool Click(const std::wstring& caption) const;
    // The status bar's first panel (the state), which WM_GETTEXT reads.
    std::wstring StatusText() const;
    // Any panel of the status bar, read through the program's memory (the last one holds the
    // run's messages).
    std::wstring StatusPanel(int panel) const;
    // The pixels of a status bar panel that the screen shows in a colour for which `is` holds
    // (an owner-drawn panel, as one in a colour of its own, has no text to read).
    int StatusPanelPixels(int panel, bool (*is)(int red, int green, int blue)) const;
    // Waits until the status bar names the state, so that a screenshot shows the window as
    // the state paints it.
    bool Shows(const std::wstring& state) const;
    // Closes the main window as its close box does; true once the program has ended with 0.
    bool Close();

    ProgramProcess process;
    StateTrace trace;
    HWND main = nullptr;

private:
    HWND MainWindow() const;
};

// Connecting, Stabilizing, Ready in this order; the tick of Ready.
uint32_t ExpectConnected(RunningProgram& program, const StandinProcess* visited = nullptr);

// Width and height from the first baseline frame header of a JPEG file.
std::optional<std::pair<int, int>> JpegSize(const std::filesystem::path& path);
// The local date as the day folders name it, yyyy_mm_dd.
std::string Today();
// The names in a folder, sorted; none if it cannot be read.
std::vector<std::string> FileNames(const std::filesystem::path& folder);
// The names of the folders in a folder (the day folders of a picture root, beside the event
// logs), sorted.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

extern const std::wstring ShootPhotoText;

}  // namespace kv::e2e
