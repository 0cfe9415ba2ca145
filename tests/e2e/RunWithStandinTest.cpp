// kestrelview.exe against the EOS Utility stand-in, driven as a user would and watched from
// outside only: the state trace on the debugger output, the stand-in's event log, the
// pictures written and the registry. KV_EXPECT_LANG=de runs expect German texts (with
// LC_ALL=de_DE.UTF-8 and a stand-in with German window titles).
#include "ProgramDriver.h"
#include "platform/win32/Utf.h"
#include "tests/tools/standin/StandinProcess.h"
#include "ui/win32/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::e2e {
namespace {

using namespace std::chrono_literals;
using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;
using standin::test::LogEntry;
using standin::test::StandinProcess;

constexpr wchar_t SettingsKey[] = L"Software\\Quorvick\\Kestrelview";
constexpr int PressDownMs = 300;
constexpr int StopMovieMs = 1000;

std::string WorkDir(const std::string& name) { return std::string(KV_E2E_WORK_DIR) + "/" + name; }

void SaveDesktopPng(const std::string& state) {
    const std::string name = std::string(ExpectGerman() ? "e2e-de-" : "e2e-") + state + ".png";
    const std::wstring path = WindowsPath(std::string(KV_SCREENSHOT_DIR) + "/" + name);
    try {
        ui::win32::SaveWindowPng(GetDesktopWindow(), path);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "screenshot " << name << ": " << e.what();
    }
}

// The stand-in's windows on the left, the program's main window on the right, so that neither
// covers the other (the program finds the stand-in's buttons by what lies at a point).
std::vector<std::string> StandinArguments(std::vector<std::string> more) {
    std::vector<std::string> args{"--picture", "480x320", "--live-view-pos", "10,10", "--remote-pos", "10,540"};
    if (ExpectGerman()) args.push_back("--german");
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A white object of a quarter of the picture that visits every 6 s for 2.5 s, standing still:
// its arrival is one motion (a level of about 15 % against the default threshold of 5 %); it
// leaves before the background takes it in, so leaving is none. The first visit comes late
// enough for the program's first picture, which becomes its background, to be empty.
const std::string VisitingObject = "object at=8000 pos=120,80 size=240,160 until=10500 every=6000 color=ffffff";
constexpr auto FirstVisitWait = 20s;

// The settings of a user who has set the program up before: camera type known, a quick
// interval, short timings, pictures into a folder of the test.
class SettingsPreset {
public:
    SettingsPreset(const std::wstring& modeText, const std::string& pictureRoot, int pressDownMs = PressDownMs) {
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
        StoreText(L"ParamsFormShooting.StopMovieIdlePauseMaskEdit", std::to_wstring(StopMovieMs));
        StoreText(L"ParamsFormShooting.AfterMovieIdlePauseMaskEdit", L"500");
        StoreText(L"ParamsFormShooting.LivePictureRootPathEdit", WindowsPath(pictureRoot));
    }
    ~SettingsPreset() { RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey); }
    SettingsPreset(const SettingsPreset&) = delete;
    SettingsPreset& operator=(const SettingsPreset&) = delete;
};

// "ChangeState(Ready) at 12,345" (the tick with the locale's thousands separator).
struct StateChange {
    std::string state;
    uint32_t tick = 0;
};

std::optional<StateChange> ParseStateChange(const std::string& line) {
    const std::string head = "ChangeState(";
    const auto close = line.find(") at ");
    if (line.rfind(head, 0) != 0 || close == std::string::npos) return std::nullopt;
    StateChange change{line.substr(head.size(), close - head.size())};
    std::string digits;
    for (char c : line.substr(close + 5))
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    if (digits.empty()) return std::nullopt;
    change.tick = static_cast<uint32_t>(std::stoull(digits));
    return change;
}

std::vector<StateChange> StateChanges(const ProgramProcess& program) {
    std::vector<StateChange> changes;
    for (const std::string& line : program.DebugLines())
        if (auto change = ParseStateChange(line)) changes.push_back(*change);
    return changes;
}

std::string StateList(const std::vector<StateChange>& changes) {
    std::string list;
    for (const StateChange& c : changes) list += (list.empty() ? "" : ", ") + c.state;
    return list;
}

// Follows the program's state trace in order: each wait looks only at changes after the
// one the previous wait found.
class StateTrace {
public:
    explicit StateTrace(const ProgramProcess& program) : program_(program) {}

    // The next change into this state, within the timeout.
    std::optional<StateChange> Next(const std::string& state, std::chrono::milliseconds timeout) {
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
    std::string All() const { return StateList(StateChanges(program_)); }

private:
    const ProgramProcess& program_;
    std::size_t next_ = 0;
};

std::vector<LogEntry> Events(const StandinProcess& standin, const std::string& source, const std::string& event,
                             uint32_t fromTick = 0, uint32_t toTick = UINT32_MAX) {
    std::vector<LogEntry> found;
    for (const LogEntry& e : standin.Log())
        if (e.source == source && e.event == event && e.tick >= fromTick && e.tick <= toTick) found.push_back(e);
    return found;
}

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

// The program with its main window, found by its versioned title.
class RunningProgram {
public:
    RunningProgram() : process(WindowsPath(KV_PROGRAM_PATH)), trace(process) {
        WaitUntil([&] { return (main = MainWindow()) != nullptr; }, 20s);
    }

    HWND Button(const std::wstring& caption) const { return FindDescendant(main, L"Button", caption); }

    HWND ModeComboBox() const {
        return FindDescendantWhere(main, [](HWND window) {
            wchar_t name[64];
            GetClassNameW(window, name, 64);
            return _wcsicmp(name, L"ComboBox") == 0 && SendMessageW(window, CB_GETCOUNT, 0, 0) == 4;
        });
    }

    // Clicks a button as a mouse click would, once it is enabled.
    bool Click(const std::wstring& caption) const {
        HWND button = nullptr;
        if (!WaitUntil([&] { return (button = Button(caption)) != nullptr && IsWindowEnabled(button); }, 10s)) return false;
        PostMessageW(button, BM_CLICK, 0, 0);
        return true;
    }

    // Waits until the status bar names the state (its first panel, which WM_GETTEXT reads), so
    // that a screenshot shows the window as the state paints it.
    bool Shows(const std::wstring& state) const {
        return WaitUntil([&] { return WindowText(FindDescendant(main, L"msctls_statusbar32")) == state; }, 5s);
    }

    // Closes the main window as its close box does; true once the program has ended with 0.
    bool Close() {
        PostMessageW(main, WM_CLOSE, 0, 0);
        const auto exitCode = process.WaitForExit(15s);
        return exitCode && *exitCode == 0;
    }

    ProgramProcess process;
    StateTrace trace;
    HWND main = nullptr;

private:
    HWND MainWindow() const {
        struct Search {
            DWORD processId;
            HWND found = nullptr;
        } search{process.ProcessId()};
        EnumWindows(
            [](HWND window, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner != s->processId || !IsWindowVisible(window)) return TRUE;
                const std::wstring title = WindowText(window);
        if (title.compare(0, 14, L"Kestrelview V ") != 0) return TRUE;
                s->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
};

// Connecting, Stabilizing, Ready in this order; the tick of Ready.
uint32_t ExpectConnected(RunningProgram& program, const StandinProcess* visited = nullptr) {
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
    return ready ? ready->tick : 0;
}

// Width and height from the first baseline frame header of a JPEG file.
std::optional<std::pair<int, int>> JpegSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    for (std::size_t at = 2; at + 9 < bytes.size();) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const unsigned char marker = bytes[at + 1];
        const std::size_t length = bytes[at + 2] << 8 | bytes[at + 3];
        if (marker == 0xC0) return std::pair{bytes[at + 7] << 8 | bytes[at + 8], bytes[at + 5] << 8 | bytes[at + 6]};
        at += 2 + length;
    }
    return std::nullopt;
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y_%m_%d", std::localtime(&now));
    return text;
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(WideToUtf8(entry.path().filename().wstring()));
    std::ranges::sort(names);
    return names;
}

const std::wstring ShootPhotoText = ExpectedText(TextId::ModeShootPhoto);

TEST(RunWithStandin, ConnectsStabilizesAndArmsInTheUsersLanguage) {
    const SettingsPreset settings(ShootPhotoText, WorkDir("connect"));
    StandinProcess standin("connect", StandinArguments({}));
    ASSERT_TRUE(standin.WaitForWindow(ExpectedText(TextId::DefaultLiveViewWindowTitle)));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr) << "the main window with its versioned title";
    ExpectConnected(program);
    EXPECT_EQ(program.trace.All(), "Connecting, Stabilizing, Ready") << "no detour on the way";
    EXPECT_TRUE(program.Shows(L"Ready"));
    SaveDesktopPng("ready");

    const std::wstring arm = ExpectedText(TextId::ActivateAutoShooting);
    ASSERT_TRUE(program.Click(arm)) << "the auto-shoot button, enabled in Ready";
    EXPECT_TRUE(program.trace.Next("Monitoring", 5s)) << program.trace.All();
    EXPECT_TRUE(WaitUntil([&] { return program.Button(ExpectedText(TextId::AutoShootingActive)); }, 5s))
        << "the button tells that it is armed";
    EXPECT_EQ(WindowText(program.ModeComboBox()), ShootPhotoText);
    EXPECT_TRUE(program.Shows(L"Monitoring"));
    SaveDesktopPng("monitoring");

    // Disarming returns to Ready.
    ASSERT_TRUE(program.Click(ExpectedText(TextId::AutoShootingActive)));
    EXPECT_TRUE(program.trace.Next("Ready", 5s)) << program.trace.All();
    EXPECT_TRUE(program.Close());
}

TEST(RunWithStandin, AnArrivingObjectPressesTheShutterOnceForThePressDownTime) {
    const SettingsPreset settings(ShootPhotoText, WorkDir("shoot"));
    StandinProcess standin("shoot", StandinArguments({"--scene", VisitingObject}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program, &standin);
    ASSERT_TRUE(program.Click(ExpectedText(TextId::ActivateAutoShooting)));
    const auto monitoring = program.trace.Next("Monitoring", 5s);
    ASSERT_TRUE(monitoring) << program.trace.All();

    // The first arrival while armed.
    const auto enter = WaitForEvent(standin, "scene", "object-enter", monitoring->tick, FirstVisitWait);
    ASSERT_TRUE(enter) << "the object comes back";
    const auto before = program.trace.Next("Before Shooting", 5s);
    ASSERT_TRUE(before) << program.trace.All();
    EXPECT_GE(before->tick, enter->tick) << "the arrival is the motion";
    const auto shooting = program.trace.Next("Shooting", 5s);
    ASSERT_TRUE(shooting) << program.trace.All();
    EXPECT_TRUE(program.trace.Next("After Shooting", 5s)) << program.trace.All();
    EXPECT_TRUE(program.trace.Next("Monitoring", 5s)) << program.trace.All();

    // Until well after the object has left, nothing more.
    const auto leave = WaitForEvent(standin, "scene", "object-leave", enter->tick, 10s);
    ASSERT_TRUE(leave);
    WaitUntil([] { return false; }, 1500ms);  // let a wrong second shot show
    const auto downs = Events(standin, "shutter", "down", enter->tick);
    const auto ups = Events(standin, "shutter", "up", enter->tick);
    ASSERT_EQ(downs.size(), 1u) << "exactly one shutter press per arrival; states: " << program.trace.All();
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_GE(downs[0].tick, shooting->tick) << "pressed on entering Shooting";
    EXPECT_LT(downs[0].tick, leave->tick) << "while the object is there";
    EXPECT_GE(ups[0].tick - downs[0].tick, static_cast<uint32_t>(PressDownMs)) << "held for the press-down time";
    EXPECT_LT(ups[0].tick - downs[0].tick, static_cast<uint32_t>(PressDownMs + 3000)) << "and released soon after";
    EXPECT_GE(Events(standin, "shutter", "exposure", enter->tick).size(), 1u) << "the camera exposed";
    EXPECT_EQ(program.trace.Next("Before Shooting", 0ms), std::nullopt) << program.trace.All();
    EXPECT_TRUE(program.Close());
}

TEST(RunWithStandin, TheShotLimitDisarmsAndTellsTheUser) {
    const SettingsPreset settings(ShootPhotoText, WorkDir("limit"));
    StoreText(L"ParamsFormShooting.MaxExposuresPerRunMaskEdit", L"1");
    StandinProcess standin("limit", StandinArguments({"--scene", VisitingObject}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program, &standin);
    ASSERT_TRUE(program.Click(ExpectedText(TextId::ActivateAutoShooting)));
    ASSERT_TRUE(program.trace.Next("Monitoring", 5s)) << program.trace.All();
    ASSERT_TRUE(program.trace.Next("Shooting", FirstVisitWait)) << program.trace.All();
    ASSERT_TRUE(program.trace.Next("Monitoring", 5s)) << program.trace.All();
    EXPECT_TRUE(program.trace.Next("Ready", 5s)) << "the limit disarms: " << program.trace.All();

    const HWND box = program.process.WaitForWindow(L"Kestrelview", 10s);
    ASSERT_NE(box, nullptr) << "a message tells the user";
    EXPECT_NE(FindDescendant(box, L"Static", ExpectedText(TextId::ShotLimitReached, L"1")), nullptr);
    SaveDesktopPng("shot-limit");
    PostMessageW(FindDescendant(box, L"Button", L"OK"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(box); }, 5s));
    EXPECT_TRUE(WaitUntil([&] { return program.Button(ExpectedText(TextId::ActivateAutoShooting)) != nullptr; }, 5s))
        << "the auto-shoot button is up again";
    EXPECT_EQ(Events(standin, "shutter", "down").size(), 1u);
    EXPECT_TRUE(program.Close());
}

TEST(RunWithStandin, SaveModesWriteNumberedJpegsIntoTheDayFolder) {
    const std::string root = WorkDir("save");
    std::filesystem::remove_all(root);
    const SettingsPreset settings(ExpectedText(TextId::ModeSavePicture), root);
    StandinProcess standin("save", StandinArguments({}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    const std::string dayBefore = Today();
    ExpectConnected(program);

    // Save only: a picture, no shutter.
    ASSERT_TRUE(program.Click(ExpectedText(TextId::TriggerPhoto)));
    ASSERT_TRUE(program.trace.Next("Shooting", 5s)) << program.trace.All();
    ASSERT_TRUE(program.trace.Next("Ready", 5s)) << program.trace.All();
    EXPECT_TRUE(Events(standin, "shutter", "down").empty()) << "saving alone does not press the shutter";

    // Save and shoot, chosen in the mode box as a user would.
    const HWND mode = program.ModeComboBox();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(mode); }, 5s));
    SendMessageW(mode, CB_SETCURSEL, 2, 0);
    SendMessageW(GetParent(mode), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(mode), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(mode));
    EXPECT_EQ(StoredText(L"FormMain.ModeComboBox").value_or(L"<missing>"), ExpectedText(TextId::ModeSaveAndShoot))
        << "the choice is stored";
    ASSERT_TRUE(program.Click(ExpectedText(TextId::TriggerPhoto)));
    ASSERT_TRUE(program.trace.Next("Shooting", 5s)) << program.trace.All();
    ASSERT_TRUE(program.trace.Next("Ready", 5s)) << program.trace.All();
    const auto downs = Events(standin, "shutter", "down");
    ASSERT_EQ(downs.size(), 1u) << "and this time the shutter too";
    EXPECT_EQ(Events(standin, "shutter", "up", downs[0].tick).size(), 1u) << "released once";
    EXPECT_TRUE(program.Close());

    const std::string dayAfter = Today();
    const auto days = FileNames(root);
    ASSERT_EQ(days.size(), 1u) << "one day folder";
    EXPECT_TRUE(days[0] == dayBefore || days[0] == dayAfter) << days[0];
    const std::filesystem::path dayFolder = std::filesystem::path(WindowsPath(root)) / Utf8ToWide(days[0]);
    ASSERT_EQ(FileNames(dayFolder), (std::vector<std::string>{"img_0000.jpg", "img_0001.jpg"}));
    for (const char* name : {"img_0000.jpg", "img_0001.jpg"}) {
        const auto size = JpegSize(dayFolder / name);
        ASSERT_TRUE(size) << name << " is a baseline JPEG";
        EXPECT_EQ(*size, (std::pair{480, 320})) << name << " holds the whole live picture";
    }
}

TEST(RunWithStandin, MovieModeRecordsByHandAndWhileThereIsMotionUntilTheQuietTime) {
    const SettingsPreset settings(ExpectedText(TextId::RecordMovie), WorkDir("movie"));
    StandinProcess standin("movie", StandinArguments({"--scene", VisitingObject}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program, &standin);

    // By hand: the trigger button starts a recording and, clicked again, stops it.
    ASSERT_TRUE(program.Click(ExpectedText(TextId::RecordMovie)));
    ASSERT_TRUE(program.trace.Next("Manual movie", 5s)) << program.trace.All();
    const auto manualStart = WaitForEvent(standin, "movie", "record-start", 0, 5s);
    ASSERT_TRUE(manualStart) << "the record button was clicked";
    EXPECT_TRUE(program.Shows(L"Manual movie"));
    ASSERT_TRUE(program.Click(ExpectedText(TextId::RecordingMovie))) << "the trigger button tells that it records";
    EXPECT_TRUE(WaitForEvent(standin, "movie", "record-stop", manualStart->tick, 5s)) << "stopped by hand";
    ASSERT_TRUE(program.trace.Next("Ready", 5s)) << program.trace.All();

    ASSERT_TRUE(program.Click(ExpectedText(TextId::ActivateAutoMovie)));
    const auto monitoring = program.trace.Next("Monitoring", 5s);
    ASSERT_TRUE(monitoring) << program.trace.All();

    const auto enter = WaitForEvent(standin, "scene", "object-enter", monitoring->tick, FirstVisitWait);
    ASSERT_TRUE(enter);
    ASSERT_TRUE(program.trace.Next("Auto movie", 5s)) << program.trace.All();
    const auto start = WaitForEvent(standin, "movie", "record-start", enter->tick, 5s);
    ASSERT_TRUE(start) << "the record button was clicked";
    EXPECT_LT(start->tick - enter->tick, 2000u) << "on the arrival";
    EXPECT_TRUE(program.Shows(L"Auto movie"));
    SaveDesktopPng("auto-movie");
    ASSERT_TRUE(program.trace.Next("After movie", 10s)) << program.trace.All();
    const auto stop = WaitForEvent(standin, "movie", "record-stop", start->tick, 5s);
    ASSERT_TRUE(stop) << "and clicked again to stop";
    EXPECT_GE(stop->tick - start->tick, static_cast<uint32_t>(StopMovieMs - 100)) << "after the quiet time";
    EXPECT_LT(stop->tick - start->tick, static_cast<uint32_t>(StopMovieMs + 3000));
    EXPECT_TRUE(program.trace.Next("Monitoring", 5s)) << program.trace.All();
    EXPECT_EQ(Events(standin, "movie", "record-start", enter->tick).size(), 1u) << "one recording per arrival";
    EXPECT_TRUE(Events(standin, "shutter", "down").empty());
    EXPECT_TRUE(program.Close());
}

TEST(RunWithStandin, AVanishedLiveViewWindowLeadsToConnectingAndAReconnection) {
    const SettingsPreset settings(ShootPhotoText, WorkDir("vanish"));
    auto first = std::make_unique<StandinProcess>("vanish-1", StandinArguments({}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program);

    const HWND liveView = first->WaitForWindow(ExpectedText(TextId::DefaultLiveViewWindowTitle));
    ASSERT_NE(liveView, nullptr);
    PostMessageW(liveView, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.trace.Next("Connecting", 10s)) << program.trace.All();
    EXPECT_TRUE(program.Shows(L"Connecting"));
    SaveDesktopPng("connecting");
    WaitUntil([] { return false; }, 1500ms);  // a few failed attempts
    EXPECT_EQ(program.trace.Next("Stabilizing", 0ms), std::nullopt) << "no connection without the window";

    // EOS Utility started again.
    first.reset();
    StandinProcess second("vanish-2", StandinArguments({}));
    EXPECT_TRUE(program.trace.Next("Stabilizing", 20s)) << program.trace.All();
    EXPECT_TRUE(program.trace.Next("Ready", 20s)) << program.trace.All();
    EXPECT_TRUE(program.Close());
}

TEST(RunWithStandin, ClosingWhileShootingReleasesTheShutter) {
    constexpr int LongPressMs = 5000;
    const SettingsPreset settings(ShootPhotoText, WorkDir("close"), LongPressMs);
    StandinProcess standin("close", StandinArguments({}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program);
    ASSERT_TRUE(program.Click(ExpectedText(TextId::TriggerPhoto)));
    ASSERT_TRUE(program.trace.Next("Shooting", 5s)) << program.trace.All();
    const auto down = WaitForEvent(standin, "shutter", "down", 0, 5s);
    ASSERT_TRUE(down);
    EXPECT_TRUE(program.Shows(L"Shooting"));
    SaveDesktopPng("shooting");

    EXPECT_TRUE(program.Close());
    const auto up = WaitForEvent(standin, "shutter", "up", down->tick, 5s);
    ASSERT_TRUE(up) << "the shutter is not left pressed";
    EXPECT_LT(up->tick - down->tick, static_cast<uint32_t>(LongPressMs)) << "released by closing, not by the timer";
    EXPECT_EQ(program.trace.All().find("After Shooting"), std::string::npos) << program.trace.All();
    EXPECT_TRUE(program.trace.Next("Setup", 0ms)) << program.trace.All();
}

// A value of the wrong registry type is reported in a box that the user leaves open for a
// while: the program lives on meanwhile, and once the box is gone it comes up and connects,
// with nothing reported again.
TEST(RunWithStandin, AStoredValueOfTheWrongTypeIsReportedOnceAndTheProgramStillConnects) {
    const wchar_t* names[] = {L"ParamsFormShooting.TriggerButtonPressDownTimeEdit",
                              L"ParamsFormShooting.MaxExposuresPerRunMaskEdit", L"MotionThresholdValue",
                              L"FormMain.ModeComboBox"};
    StandinProcess standin("wrong-type", StandinArguments({}));
    ASSERT_TRUE(standin.WaitForWindow(ExpectedText(TextId::DefaultLiveViewWindowTitle)));
    for (const wchar_t* name : names) {
        SCOPED_TRACE(WideToUtf8(name));
        const SettingsPreset settings(ShootPhotoText, WorkDir("wrong-type"));
        StoreNumber(name, 5);
        ProgramProcess program(WindowsPath(KV_PROGRAM_PATH));
        StateTrace trace(program);
        HWND box = program.WaitForWindow(L"Kestrelview", 20s);
        ASSERT_NE(box, nullptr) << "an error box; the program is " << (program.Running() ? "running" : "gone");
        const std::wstring message = ExpectedText(TextId::InvalidDataType, name);
        EXPECT_NE(FindDescendant(box, L"Static", message), nullptr);
        WaitUntil([] { return false; }, 2s);  // as long as a user takes to read it; the timers run
        ASSERT_TRUE(program.Running()) << "the program outlives its report";
        ASSERT_TRUE(IsWindow(box));
        PostMessageW(FindDescendant(box, L"Button"), BM_CLICK, 0, 0);

        HWND main = program.WaitForWindow(L"Kestrelview V 1.1.0.647", 20s);
        ASSERT_NE(main, nullptr) << "the program comes up after the report";
        EXPECT_TRUE(trace.Next("Connecting", 20s)) << trace.All();
        EXPECT_TRUE(trace.Next("Ready", 20s)) << trace.All();
        EXPECT_EQ(program.FindWindowTitled(L"Kestrelview"), nullptr) << "reported once";
        EXPECT_TRUE(StoredText(name).has_value()) << "replaced by its default, as text";

        PostMessageW(main, WM_CLOSE, 0, 0);
        const auto exitCode = program.WaitForExit(15s);
        ASSERT_TRUE(exitCode.has_value());
        EXPECT_EQ(*exitCode, 0u);
    }
}

TEST(RunWithStandin, AShutterLeftPressedByAKilledProgramIsReleasedAtTheNextStart) {
    constexpr int LongPressMs = 5000;  // the longest there is
    const SettingsPreset settings(ShootPhotoText, WorkDir("killed"), LongPressMs);
    StandinProcess standin("killed", StandinArguments({}));
    uint32_t downTick = 0;
    {
        RunningProgram killed;
        ASSERT_NE(killed.main, nullptr);
        ExpectConnected(killed);
        ASSERT_TRUE(killed.Click(ExpectedText(TextId::TriggerPhoto)));
        ASSERT_TRUE(killed.trace.Next("Shooting", 5s)) << killed.trace.All();
        const auto down = WaitForEvent(standin, "shutter", "down", 0, 5s);
        ASSERT_TRUE(down);
        downTick = down->tick;
    }  // terminated while Shooting
    WaitUntil([] { return false; }, 500ms);
    ASSERT_TRUE(Events(standin, "shutter", "up", downTick).empty()) << "a killed program releases nothing";

    RunningProgram next;
    ASSERT_NE(next.main, nullptr);
    const auto connecting = next.trace.Next("Connecting", 20s);
    ASSERT_TRUE(connecting) << next.trace.All();
    const auto up = WaitForEvent(standin, "shutter", "up", downTick, 20s);
    ASSERT_TRUE(up) << "released at the next start; states: " << next.trace.All();
    EXPECT_GE(up->tick, connecting->tick);
    EXPECT_TRUE(next.trace.Next("Stabilizing", 20s)) << next.trace.All();
    WaitUntil([] { return false; }, 1000ms);
    EXPECT_EQ(Events(standin, "shutter", "up", downTick).size(), 1u) << "one release";
    EXPECT_TRUE(Events(standin, "shutter", "down", downTick + 1).empty()) << "and no shot";
    EXPECT_TRUE(next.Close());
}

}  // namespace
}  // namespace kv::e2e
