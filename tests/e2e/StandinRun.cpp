#include "StandinRun.h"
#include "tests/support/ProcessWindows.h"

#include "platform/win32/Utf.h"
#include "ui/win32/Screenshot.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>

namespace kv::e2e {

using namespace std::chrono_literals;
using platform::win32::WideToUtf8;

// KV_E2E_WORK_DIR comes from the build, so each test's folder lies under the build tree.
std::string WorkDir(const std::string& name) { return std::string(KV_E2E_WORK_DIR) + "/" + name; }

void SaveDesktopPng(const std::string& state) {
    // The German run gets its own prefix so that both language runs can write into one screenshot
    // folder without overwriting each other.
    const std::string name = std::string(ExpectGerman() ? "e2e-de-" : "e2e-") + state + ".png";
    const std::wstring path = WindowsPath(std::string(KV_SCREENSHOT_DIR) + "/" + name);
    // A failed capture is reported with ADD_FAILURE instead of being thrown, so the test goes on
    // to its remaining checks.
    try {
        ui::win32::SaveWindowPng(GetDesktopWindow(), path);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "screenshot " << name << ": " << e.what();
    }
}

std::vector<std::string> StandinArguments(std::vector<std::string> more) {
    std::vector<std::string> args{"--picture", "480x320", "--live-view-pos", "10,10", "--remote-pos", "10,540"};
    if (ExpectGerman()) args.push_back("--german");
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

SettingsPreset::SettingsPreset(const std::wstring& modeText, const std::string& pictureRoot, int pressDownMs) {
    // The whole key is removed first so that nothing from an earlier run or a crashed test leaks
    // into this one; the destructor removes it again.
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
    StoreNumber(L"FormMain.WindowState", 0);
    StoreNumber(L"FormMain.Visible", 1);
    StoreNumber(L"FormMain.Left", 820);
    StoreNumber(L"FormMain.Top", 10);
    StoreNumber(L"FormMain.Width", 760);
    StoreNumber(L"FormMain.Height", 600);
    StoreText(L"FormMain.MonitorIntervallComboBox", L"1/4 sec");
    StoreText(L"FormMain.ModeComboBox", modeText);
    StoreText(L"ParamsFormEosUtility.RemoteControlWindowTitleEdit", L"EOS 500D");
    StoreText(L"ParamsFormShooting.TriggerButtonPressDownTimeEdit", std::to_wstring(pressDownMs));
    // Numbers are stored as text, the way the program stores these edit fields.
    StoreText(L"ParamsFormShooting.StopMovieIdlePauseMaskEdit", std::to_wstring(StopMovieMs));
    StoreText(L"ParamsFormShooting.AfterMovieIdlePauseMaskEdit", L"500");
    StoreText(L"ParamsFormShooting.LivePictureRootPathEdit", WindowsPath(pictureRoot));
}

SettingsPreset::~SettingsPreset() { RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey); }

// Example: "ChangeState(Ready) at 12,345" gives state "Ready" and tick 12345, because every
// non-digit after ") at " (5 characters), separators included, is dropped.
std::optional<StateChange> ParseStateChange(const std::string& line) {
    const std::string head = "ChangeState(";
    const auto close = line.find(") at ");
    // rfind(head, 0) only matches at position 0, so the line must start with "ChangeState(".
    if (line.rfind(head, 0) != 0 || close == std::string::npos) return std::nullopt;
    StateChange change{line.substr(head.size(), close - head.size())};
    std::string digits;
    for (char c : line.substr(close + 5))
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    // A line with no digits after ") at " is not taken as a state change.
    if (digits.empty()) return std::nullopt;
    change.tick = static_cast<uint32_t>(std::stoull(digits));
    return change;
}

// Lines of the program's debug output that do not parse are skipped, so the result holds only
// state changes, oldest first.
std::vector<StateChange> StateChanges(const ProgramProcess& program) {
    std::vector<StateChange> changes;
    for (const std::string& line : program.DebugLines())
        if (auto change = ParseStateChange(line)) changes.push_back(*change);
    return changes;
}

// Joins the states with ", ", e.g. "Connecting, Stabilizing, Ready", for failure messages.
std::string StateList(const std::vector<StateChange>& changes) {
    std::string list;
    for (const StateChange& c : changes) list += (list.empty() ? "" : ", ") + c.state;
    return list;
}

// Each poll re-reads the whole debug output but starts at next_. On a match next_ moves past it,
// so after Next("Ready") finds index 2, a later Next looks only from index 3 on. On timeout next_
// is unchanged and the result is empty.
std::optional<StateChange> StateTrace::Next(const std::string& state, std::chrono::milliseconds timeout) {
    std::optional<StateChange> found;
    WaitUntil(
        [&] {
            const auto changes = StateChanges(program_);
            for (std::size_t i = next_; i < changes.size(); ++i) {
                if (changes[i].state != state) continue;
                found = changes[i];
                next_ = i + 1;
                return true;
            }
            return false;
        },
        timeout);
    return found;
}

std::string StateTrace::Current() const {
    const auto changes = StateChanges(program_);
    // Before any change has been logged, the state is taken to be "Setup".
    return changes.empty() ? "Setup" : changes.back().state;
}

// Both tick bounds are inclusive; results stay in log order.
std::vector<LogEntry> Events(const StandinProcess& standin, const std::string& source, const std::string& event,
                             uint32_t fromTick, uint32_t toTick) {
    std::vector<LogEntry> found;
    for (const LogEntry& e : standin.Log())
        if (e.source == source && e.event == event && e.tick >= fromTick && e.tick <= toTick) found.push_back(e);
    return found;
}

void PostAction(HWND liveView, standin::WindowActionKind kind, int low, int high) {
    PostMessageW(liveView, standin::ActionMessage, static_cast<WPARAM>(kind), MAKELPARAM(low, high));
}

// Returns the earliest matching entry at or after fromTick, polling the log until one appears or
// the timeout passes.
std::optional<LogEntry> WaitForEvent(const StandinProcess& standin, const std::string& source,
                                     const std::string& event, uint32_t fromTick, std::chrono::milliseconds timeout) {
    std::optional<LogEntry> found;
    WaitUntil(
        [&] {
            const auto events = Events(standin, source, event, fromTick);
            if (!events.empty()) found = events.front();
            return found.has_value();
        },
        timeout);
    return found;
}

// The header declares process before trace, so process is built first and trace can safely keep a
// reference to it.
RunningProgram::RunningProgram() : process(WindowsPath(KV_PROGRAM_PATH)), trace(process) {
    // If no main window shows within 20 seconds, main stays null; callers assert on that.
    WaitUntil([&] { return (main = MainWindow()) != nullptr; }, 20s);
}

HWND RunningProgram::Button(const std::wstring& caption) const { return FindDescendant(main, L"Button", caption); }

HWND RunningProgram::ModeComboBox() const {
    // Matches a combo box whose list holds exactly 4 items; the class name comparison ignores
    // case.
    return FindDescendantWhere(main, [](HWND window) {
        wchar_t name[64];
        GetClassNameW(window, name, 64);
        return _wcsicmp(name, L"ComboBox") == 0 && SendMessageW(window, CB_GETCOUNT, 0, 0) == 4;
    });
}

bool RunningProgram::Click(const std::wstring& caption) const {
    HWND button = nullptr;
    // Returns false if the button has not existed and been enabled at once within 10 seconds.
    if (!WaitUntil([&] { return (button = Button(caption)) != nullptr && IsWindowEnabled(button); }, 10s)) return false;
    // BM_CLICK is posted, so the click is handled after this returns.
    PostMessageW(button, BM_CLICK, 0, 0);
    return true;
}

std::wstring RunningProgram::StatusText() const { return WindowText(FindDescendant(main, L"msctls_statusbar32")); }

std::wstring RunningProgram::StatusPanel(int panel) const { return StatusBarPanel(process, main, panel); }

// Counts the pixels of one status bar part for which the predicate holds; 0 if the bar, its part
// rectangle or its position cannot be read.
int RunningProgram::StatusPanelPixels(int panel, bool (*is)(int red, int green, int blue)) const {
    const HWND bar = FindDescendant(main, L"msctls_statusbar32");
    RECT part{};
    RECT window{};
    POINT origin{0, 0};
    // SB_GETRECT writes a RECT, which SendFilling gets through the program's process id, since the
    // bar lives in the program's process.
    if (!bar || !SendFilling(process.ProcessId(), bar, SB_GETRECT, panel, &part, sizeof part) ||
        !GetWindowRect(bar, &window) || !ClientToScreen(bar, &origin))
        return 0;
    const ui::win32::ScreenPicture screen = ui::win32::CaptureWindow(bar);
    int matching = 0;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) {
            // The part's rectangle is in client coordinates, while the capture covers the whole
            // window, so the client origin's offset from the window's corner is added.
            const uint32_t pixel = screen.At(origin.x - window.left + x, origin.y - window.top + y);
            // Each pixel is read as 0x00RRGGBB: bits 16 to 23 red, 8 to 15 green, 0 to 7 blue.
            matching += is(static_cast<int>(pixel >> 16), static_cast<int>((pixel >> 8) & 0xff),
                           static_cast<int>(pixel & 0xff));
        }
    return matching;
}

bool RunningProgram::Shows(const std::wstring& state) const {
    return WaitUntil([&] { return StatusText() == state; }, 5s);
}

bool RunningProgram::Close() {
    PostMessageW(main, WM_CLOSE, 0, 0);
    // A missing exit code within 15 seconds counts as failure, as does any code other than 0.
    const auto exitCode = process.WaitForExit(15s);
    return exitCode && *exitCode == 0;
}

HWND RunningProgram::MainWindow() const {
    return test::FindProcessWindowWhere(process.ProcessId(), [](const std::wstring& title) {
        // Matches any title that starts with the 14-character versioned prefix, whatever version
        // follows.
        return title.compare(0, 14, L"Kestrelview V ") == 0;
    });
}

uint32_t ExpectConnected(RunningProgram& program, const StandinProcess* visited) {
    // The three Next calls share the trace's position, so Stabilizing must come after Connecting
    // and Ready after Stabilizing.
    EXPECT_TRUE(program.trace.Next("Connecting", 20s)) << program.trace.All();
    const auto stabilizing = program.trace.Next("Stabilizing", 20s);
    EXPECT_TRUE(stabilizing) << program.trace.All();
    if (visited && stabilizing) {
        const auto enter = Events(*visited, "scene", "object-enter");
        EXPECT_TRUE(enter.empty() || enter.front().tick > stabilizing->tick)
            << "connected only after the first visit: the program took the object for the background";
    }
    const auto ready = program.trace.Next("Ready", 20s);
    EXPECT_TRUE(ready) << program.trace.All();
    // Returns 0 when Ready never came, after the expectation above has already failed.
    return ready ? ready->tick : 0;
}

std::optional<std::pair<int, int>> JpegSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A JPEG must start with the bytes 0xFF 0xD8.
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    // at + 9 < size keeps every read up to at + 8 inside the file.
    for (std::size_t at = 2; at + 9 < bytes.size();) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const unsigned char marker = bytes[at + 1];
        // The big-endian segment length counts its own two bytes but not the marker, so the next
        // segment starts at at + 2 + length; a length of 17 moves on by 19.
        const std::size_t length = bytes[at + 2] << 8 | bytes[at + 3];
        // In the frame header, height is at at+5..6 and width at at+7..8; the pair is returned as
        // width, height.
        if (marker == 0xC0) return std::pair{bytes[at + 7] << 8 | bytes[at + 8], bytes[at + 5] << 8 | bytes[at + 6]};
        at += 2 + length;
    }
    return std::nullopt;
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    // The local time, formatted as year_month_day with zero-padded fields, which fits the
    // 16-character buffer with its terminator.
    std::strftime(text, sizeof text, "%Y_%m_%d", std::localtime(&now));
    return text;
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overload makes an unreadable or missing folder yield an empty list instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(WideToUtf8(entry.path().filename().wstring()));
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_directory(error)) names.push_back(WideToUtf8(entry.path().filename().wstring()));
    std::ranges::sort(names);
    return names;
}

// Computed once, when the program starts up, so that tests can pass it as the mode text of a
// SettingsPreset.
const std::wstring ShootPhotoText = ExpectedText(TextId::ModeShootPhoto);

}  // namespace kv::e2e
