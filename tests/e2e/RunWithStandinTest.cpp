// kestrelview.exe against the EOS Utility stand-in, driven as a user would and watched from
// outside only: the state trace on the debugger output, the stand-in's event log, the
// pictures written and the registry. KV_EXPECT_LANG=de runs expect German texts (with
// LC_ALL=de_DE.UTF-8 and a stand-in with German window titles).
#include "EventLogLines.h"
#include "LabelFit.h"
#include "StandinRun.h"
#include "ui/win32/Screenshot.h"
#include "platform/win32/Utf.h"
#include "tests/tools/standin/StandinProcess.h"
#include "tools/eos-utility-standin/StandinOptions.h"
#include "ui/win32/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <commctrl.h>

#include <filesystem>
#include <functional>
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

// A white object of a quarter of the picture that visits every 6 s for 2.5 s, standing still:
// its arrival is one motion (a level of about 15 % against the default threshold of 5 %); it
// leaves before the background takes it in, so leaving is none. The first visit comes late
// enough for the program's first picture, which becomes its background, to be empty.
const std::string VisitingObject = "object at=8000 pos=120,80 size=240,160 until=10500 every=6000 color=ffffff";
constexpr auto FirstVisitWait = 20s;

TEST(RunWithStandin, ConnectsStabilizesAndArmsInTheUsersLanguage) {
    const SettingsPreset settings(ShootPhotoText, WorkDir("connect"));
    StandinProcess standin("connect", StandinArguments({}));
    ASSERT_TRUE(standin.WaitForWindow(ExpectedText(TextId::DefaultLiveViewWindowTitle)));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr) << "the main window with its versioned title";
    ExpectConnected(program);
    EXPECT_EQ(program.trace.All(), "Connecting, Stabilizing, Ready") << "no detour on the way";
    EXPECT_TRUE(program.Shows(ExpectedText(TextId::StateReady)));
    SaveDesktopPng("ready");

    const std::wstring arm = ExpectedText(TextId::ActivateAutoShooting);
    ASSERT_TRUE(program.Click(arm)) << "the auto-shoot button, enabled in Ready";
    EXPECT_TRUE(program.trace.Next("Monitoring", 5s)) << program.trace.All();
    EXPECT_TRUE(WaitUntil([&] { return program.Button(ExpectedText(TextId::AutoShootingActive)); }, 5s))
        << "the button tells that it is armed";
    EXPECT_EQ(WindowText(program.ModeComboBox()), ShootPhotoText);
    EXPECT_TRUE(program.Shows(ExpectedText(TextId::StateMonitoring)));
    SaveDesktopPng("monitoring");

    // Disarming returns to Ready.
    ASSERT_TRUE(program.Click(ExpectedText(TextId::AutoShootingActive)));
    EXPECT_TRUE(program.trace.Next("Ready", 5s)) << program.trace.All();
    EXPECT_TRUE(program.Close());
}

// The lines of a list box of another process.
std::vector<std::wstring> ListLines(HWND list) {
    std::vector<std::wstring> lines;
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring line(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        line.resize(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()))));
        lines.push_back(line);
    }
    return lines;
}

// The event column of each line of the day's event log in the pictures folder.
std::vector<std::string> LoggedEvents(const std::string& pictureRoot) {
    std::string day = Today();
    std::replace(day.begin(), day.end(), '_', '-');
    std::ifstream in(std::filesystem::path(pictureRoot) / ("kestrelview-events-" + day + ".csv"));
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find(',');
        events.push_back(line.substr(first + 1, line.find(',', first + 1) - first - 1));
    }
    return events;
}

// The first line of the list that tells of the event (after its time of day), or -1.
int ListedAt(const std::vector<std::wstring>& lines, TextId event) {
    const std::wstring text = ExpectedText(event);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(10, text.size(), text) == 0) return static_cast<int>(i);
    return -1;
}

TEST(RunWithStandin, AnArrivingObjectPressesTheShutterOnceForThePressDownTime) {
    std::filesystem::remove_all(WorkDir("shoot"));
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
    // As the stand-in stamped the two messages: each may reach it a millisecond later than sent.
    EXPECT_GE(ups[0].tick - downs[0].tick, static_cast<uint32_t>(PressDownMs - 2)) << "held for the press-down time";
    EXPECT_LT(ups[0].tick - downs[0].tick, static_cast<uint32_t>(PressDownMs + 3000)) << "and released soon after";
    EXPECT_GE(Events(standin, "shutter", "exposure", enter->tick).size(), 1u) << "the camera exposed";
    EXPECT_EQ(program.trace.Next("Before Shooting", 0ms), std::nullopt) << program.trace.All();

    // The window lists the run's events newest first, in the user's language, with the graph
    // of the levels beside them.
    const HWND list = FindDescendant(program.main, L"ListBox");
    ASSERT_NE(list, nullptr);
    const std::vector<std::wstring> listed = ListLines(list);
    const int shot = ListedAt(listed, TextId::EventShot), motion = ListedAt(listed, TextId::EventMotion),
              armed = ListedAt(listed, TextId::EventArmed);
    EXPECT_TRUE(shot >= 0 && shot < motion && motion < armed) << "shot " << shot << ", motion " << motion << ", armed " << armed;
    ui::win32::SaveWindowPng(program.main, ScreenshotPath("main-after-shot"));
    EXPECT_TRUE(program.Close());

    // The day's file has them too, with their English keys, from the start to the close.
    const std::vector<std::string> logged = LoggedEvents(WorkDir("shoot"));
    ASSERT_GE(logged.size(), 7u);
    EXPECT_EQ(logged.front(), "event") << "the header";
    EXPECT_EQ(logged[1], "program-started");
    EXPECT_EQ(logged.back(), "program-closed");
    auto next = logged.begin();
    for (const char* key : {"connected", "armed", "motion", "shot"}) {
        next = std::find(next, logged.end(), key);
        EXPECT_NE(next, logged.end()) << key << " in order";
    }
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
    const auto days = FolderNames(root);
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
    EXPECT_TRUE(program.Shows(ExpectedText(TextId::StateManualMovie)));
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
    EXPECT_TRUE(program.Shows(ExpectedText(TextId::StateAutoMovie)));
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
    EXPECT_TRUE(program.Shows(ExpectedText(TextId::StateConnecting)));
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
    EXPECT_TRUE(program.Shows(ExpectedText(TextId::StateShooting)));
    SaveDesktopPng("shooting");

    EXPECT_TRUE(program.Close());
    const auto up = WaitForEvent(standin, "shutter", "up", down->tick, 5s);
    ASSERT_TRUE(up) << "the shutter is not left pressed";
    EXPECT_LT(up->tick - down->tick, static_cast<uint32_t>(LongPressMs)) << "released by closing, not by the timer";
    EXPECT_EQ(program.trace.All().find("After Shooting"), std::string::npos) << program.trace.All();
    EXPECT_TRUE(program.trace.Next("Setup", 0ms)) << program.trace.All();
}

// A value of the wrong registry type is told in the status bar and the event log, never in a
// box that waits for a click: a program started unattended comes up and connects by itself.
TEST(RunWithStandin, AStoredValueOfTheWrongTypeIsReportedOnceAndTheProgramStillConnects) {
    const wchar_t* names[] = {L"ParamsFormShooting.TriggerButtonPressDownTimeEdit",
                              L"ParamsFormShooting.MaxExposuresPerRunMaskEdit", L"MotionThresholdValue",
                              L"FormMain.ModeComboBox"};
    StandinProcess standin("wrong-type", StandinArguments({}));
    ASSERT_TRUE(standin.WaitForWindow(ExpectedText(TextId::DefaultLiveViewWindowTitle)));
    std::filesystem::remove_all(WorkDir("wrong-type"));  // the event log of an earlier run
    for (const wchar_t* name : names) {
        SCOPED_TRACE(WideToUtf8(name));
        const SettingsPreset settings(ShootPhotoText, WorkDir("wrong-type"));
        StoreNumber(name, 5);
        ProgramProcess program(WindowsPath(KV_PROGRAM_PATH));
        StateTrace trace(program);
        HWND main = program.WaitForWindow(L"Kestrelview V 1.1.0.647", 20s);
        ASSERT_NE(main, nullptr) << "the program comes up; it is " << (program.Running() ? "running" : "gone");
        EXPECT_TRUE(trace.Next("Connecting", 20s)) << trace.All();
        EXPECT_TRUE(trace.Next("Ready", 20s)) << trace.All();
        EXPECT_EQ(program.FindWindowTitled(L"Kestrelview"), nullptr) << "no box";
        const std::string message = WideToUtf8(ExpectedText(TextId::InvalidDataType, name));
        const std::vector<LoggedEvent> notes = LinesOf(TodaysEventLog(WorkDir("wrong-type")), "note");
        EXPECT_EQ(std::ranges::count_if(notes, [&](const LoggedEvent& e) { return e.text == message; }), 1)
            << "told once in the event log";
        EXPECT_TRUE(StoredText(name).has_value()) << "replaced by its default, as text";

        PostMessageW(main, WM_CLOSE, 0, 0);
        const auto exitCode = program.WaitForExit(15s);
        ASSERT_TRUE(exitCode.has_value());
        EXPECT_EQ(*exitCode, 0u);
    }
}

// Visits every 2.5 s for 0.8 s: many shots in a short run.
const std::string FrequentVisitor = "object at=8000 pos=120,80 size=240,160 until=8800 every=2500 color=ffffff";

// Each shutter down in the log is followed by its up before the next down; the number of downs.
std::size_t ExpectEveryDownReleased(const StandinProcess& standin, uint32_t fromTick) {
    std::size_t downs = 0;
    bool down = false;
    for (const LogEntry& e : standin.Log()) {
        if (e.source != "shutter" || e.tick < fromTick) continue;
        if (e.event == "down") {
            EXPECT_FALSE(down) << "a second down at " << e.tick << " without the up of the one before";
            down = true;
            ++downs;
        } else if (e.event == "up") {
            down = false;
        }
    }
    EXPECT_FALSE(down) << "the last down has no up";
    return downs;
}

// The automatic shots of the trace: each Shooting that follows Before Shooting.
std::size_t AutomaticShots(const ProgramProcess& program) {
    std::size_t shots = 0;
    std::string previous;
    for (const StateChange& c : StateChanges(program)) {
        if (c.state == "Shooting" && previous == "Before Shooting") ++shots;
        previous = c.state;
    }
    return shots;
}

// The shutter held for the shortest time the settings allow (1 ms) while EOS Utility's
// remote-control window is being moved (its thread in the system's move loop, which takes any
// button-up from its queue as the end of the move): every down still has its up, and every
// down is a shot the program counted. Wine's move loop can also hold the thread for seconds
// without handling what is sent to it, and then drop it: a press sent then arrives neither
// down nor up, so the program may count more shots than arrived, never fewer.
TEST(RunWithStandin, TheShortestPressWhileEosUtilitysWindowIsMovedReleasesEveryPress) {
    const SettingsPreset settings(ShootPhotoText, WorkDir("drag"), 1);
    StandinProcess standin("drag", StandinArguments({"--scene", FrequentVisitor, "--shot-interval", "0"}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program, &standin);
    const HWND remote = standin.WaitForWindow(L"EOS 500D");
    ASSERT_NE(remote, nullptr);
    ASSERT_TRUE(program.Click(ExpectedText(TextId::ActivateAutoShooting)));
    const auto monitoring = program.trace.Next("Monitoring", 5s);
    ASSERT_TRUE(monitoring) << program.trace.All();

    // Moved again and again, as a user drags it about, for a few visits.
    const auto until = std::chrono::steady_clock::now() + 16s;
    while (std::chrono::steady_clock::now() < until) {
        PostMessageW(remote, WM_SYSCOMMAND, SC_MOVE, 0);
        WaitUntil([] { return false; }, 150ms);
    }
    PostMessageW(remote, WM_KEYDOWN, VK_ESCAPE, 0);
    WaitUntil([] { return false; }, 1500ms);
    EXPECT_TRUE(program.Close());
    // The move loop can hold the stand-in's thread for seconds; what was sent to it meanwhile
    // is handled when it comes out. Its log is read once it answers again.
    DWORD_PTR ignored = 0;
    EXPECT_NE(SendMessageTimeoutW(remote, WM_NULL, 0, 0, SMTO_NORMAL, 15000, &ignored), 0)
        << "the stand-in answers again once the moves are over";

    const std::size_t downs = ExpectEveryDownReleased(standin, monitoring->tick);
    EXPECT_GE(downs, 3u) << "shots while the window moved; states: " << program.trace.All();
    std::printf("%zu shutter downs, each with its up, while the remote-control window was moved\n", downs);
    std::string shutter;
    for (const LogEntry& e : standin.Log())
        if (e.source == "shutter") shutter += std::to_string(e.tick) + " " + e.event + "; ";
    EXPECT_LE(downs, AutomaticShots(program.process))
        << "each down a counted shot; states: " << program.trace.All() << "; shutter: " << shutter;
}

// A file stands where the picture folder should be: saving fails, the program says so and
// stays armed; once the file is gone the next visit saves the first picture of the day.
TEST(RunWithStandin, AFailedSaveKeepsWatchingAndTheNextVisitSavesOnceTheFolderCanBeMade) {
    const std::string root = WorkDir("blocked") + "/pictures";
    std::filesystem::remove_all(WindowsPath(WorkDir("blocked")));
    std::filesystem::create_directories(WindowsPath(WorkDir("blocked")));
    std::ofstream(std::filesystem::path(WindowsPath(root))) << "not a folder";
    const SettingsPreset settings(ExpectedText(TextId::ModeSavePicture), root);
    StandinProcess standin("blocked", StandinArguments({"--scene", FrequentVisitor}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program, &standin);
    ASSERT_TRUE(program.Click(ExpectedText(TextId::ActivateAutoShooting)));
    ASSERT_TRUE(program.trace.Next("Monitoring", 5s)) << program.trace.All();
    ASSERT_TRUE(program.trace.Next("Shooting", FirstVisitWait)) << program.trace.All();
    ASSERT_TRUE(program.trace.Next("Monitoring", 5s)) << "the failed save ends no watch: " << program.trace.All();
    ASSERT_TRUE(program.trace.Next("Shooting", 10s)) << "the next visit tries again: " << program.trace.All();
    EXPECT_EQ(program.process.FindWindowTitled(L"Kestrelview"), nullptr) << "no box waits for someone";

    std::filesystem::remove(std::filesystem::path(WindowsPath(root)));
    const std::filesystem::path dayFolder = std::filesystem::path(WindowsPath(root)) / Utf8ToWide(Today());
    EXPECT_TRUE(WaitUntil([&] { return !FileNames(dayFolder).empty(); }, 15s)) << program.trace.All();
    WaitUntil([] { return false; }, 500ms);
    const auto saved = FileNames(dayFolder);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved[0], "img_0000.jpg") << "numbering starts at the first picture, none skipped";
    for (std::size_t i = 0; i < saved.size(); ++i) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "img_%04zu.jpg", i);
        EXPECT_EQ(saved[i], expected);
    }
    const std::string states = program.trace.All();
    EXPECT_EQ(states.find("Setup"), std::string::npos) << states;
    EXPECT_EQ(states.find("Ready", states.find("Monitoring")), std::string::npos) << "never disarmed: " << states;
    EXPECT_TRUE(program.Close());
}

// EOS Utility closed and started again while armed: the program reconnects and goes on
// monitoring by itself (staying armed after reconnecting is on at the first start).
TEST(RunWithStandin, AnArmedRunGoesOnByItselfAfterEosUtilityIsStartedAgain) {
    const SettingsPreset settings(ShootPhotoText, WorkDir("rearm"));
    auto first = std::make_unique<StandinProcess>("rearm-1", StandinArguments({}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program);
    ASSERT_TRUE(program.Click(ExpectedText(TextId::ActivateAutoShooting)));
    ASSERT_TRUE(program.trace.Next("Monitoring", 5s)) << program.trace.All();

    first.reset();
    ASSERT_TRUE(program.trace.Next("Connecting", 10s)) << program.trace.All();
    EXPECT_TRUE(WaitUntil([&] { return program.Button(ExpectedText(TextId::ActivateAutoShooting)) != nullptr; }, 5s))
        << "the button shows auto shooting off while connecting";
    StandinProcess second("rearm-2", StandinArguments({}));
    EXPECT_TRUE(program.trace.Next("Stabilizing", 20s)) << program.trace.All();
    EXPECT_TRUE(program.trace.Next("Ready", 20s)) << program.trace.All();
    EXPECT_TRUE(program.trace.Next("Monitoring", 5s)) << "armed again without a click: " << program.trace.All();
    EXPECT_TRUE(WaitUntil([&] { return program.Button(ExpectedText(TextId::AutoShootingActive)) != nullptr; }, 5s));
    EXPECT_TRUE(program.Close());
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

// The text of a panel of the program's status bar. The panel's text is read into memory of
// the program's process, as the status bar writes it there.
std::wstring StatusPanelText(const RunningProgram& program, int panel) {
    const HWND bar = FindDescendant(program.main, L"msctls_statusbar32");
    const HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, program.process.ProcessId());
    if (bar == nullptr || process == nullptr) return L"<no status bar>";
    std::wstring text(512, L'\0');
    const std::size_t bytes = text.size() * sizeof(wchar_t);
    void* remote = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote != nullptr) {
        const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, panel, 0));
        if (length < text.size()) {
            SendMessageW(bar, SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(remote));
            ReadProcessMemory(process, remote, text.data(), bytes, nullptr);
            text.resize(length);
        }
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

// A window of this test's own, shown at a place of the desktop for its lifetime.
class CoveringWindow {
public:
    explicit CoveringWindow(RECT at)
        : window_(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"Covering window", WS_POPUP | WS_BORDER | WS_VISIBLE,
                                  at.left, at.top, at.right - at.left, at.bottom - at.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr)) {
        SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ~CoveringWindow() { DestroyWindow(window_); }
    CoveringWindow(const CoveringWindow&) = delete;
    CoveringWindow& operator=(const CoveringWindow&) = delete;

private:
    HWND window_;
};

RECT RectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Armed, saving and shooting: whatever keeps the live picture from showing the camera pauses
// the run in Stabilizing with the reason in the status bar; nothing is pressed or saved, even
// though the picture copied off the screen changes; once the picture is back, the run goes on
// armed.
TEST(RunWithStandin, AHiddenOffScreenMinimisedShrunkOrBlackLiveViewFiresNothing) {
    const std::string root = WorkDir("visibility");
    std::filesystem::remove_all(root);
    const SettingsPreset settings(ExpectedText(TextId::ModeSaveAndShoot), root);
    StandinProcess standin("visibility", StandinArguments({}));
    const HWND liveView = standin.WaitForWindow(ExpectedText(TextId::DefaultLiveViewWindowTitle));
    ASSERT_NE(liveView, nullptr);
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program);
    ASSERT_TRUE(program.Click(ExpectedText(TextId::ActivateAutoShooting)));
    ASSERT_TRUE(program.trace.Next("Monitoring", 5s)) << program.trace.All();
    const RECT home = RectOf(liveView), own = RectOf(program.main);
    const RECT picture = RectOf(standin.HandleFromStart("picture"));
    const RECT overPicture{picture.left + 40, picture.top + 40, picture.left + 240, picture.top + 160};

    std::unique_ptr<CoveringWindow> covering;
    struct Case {
        const char* name;
        std::wstring status;
        std::function<void()> hide, show;
    };
    const Case cases[] = {
        {"the program's own window over it", ExpectedText(TextId::LiveViewCovered, WindowText(program.main)),
         [&] { SetWindowPos(program.main, HWND_TOP, home.left + 40, home.top + 40, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE); },
         [&] { SetWindowPos(program.main, nullptr, own.left, own.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"another window over it", ExpectedText(TextId::LiveViewCovered, L"Covering window"),
         [&] { covering = std::make_unique<CoveringWindow>(overPicture); }, [&] { covering.reset(); }},
        {"partly off the screen", ExpectedText(TextId::LiveViewOffScreen),
         [&] { SetWindowPos(liveView, nullptr, -200, home.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); },
         [&] { SetWindowPos(liveView, nullptr, home.left, home.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"minimised", ExpectedText(TextId::LiveViewMinimised), [&] { ShowWindowAsync(liveView, SW_SHOWMINNOACTIVE); },
         [&] { ShowWindowAsync(liveView, SW_SHOWNOACTIVATE); }},
        {"shrunk", ExpectedText(TextId::LiveViewTooSmall), [&] { PostAction(liveView, standin::WindowActionKind::ResizePicture, 40, 30); },
         [&] { PostAction(liveView, standin::WindowActionKind::ResizePicture, 480, 320); }},
        {"black", ExpectedText(TextId::LiveViewNoPicture), [&] { PostAction(liveView, standin::WindowActionKind::BlackPicture); },
         [&] { PostAction(liveView, standin::WindowActionKind::LivePicture); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide();
        ASSERT_TRUE(program.trace.Next("Stabilizing", 5s)) << program.trace.All();
        EXPECT_TRUE(WaitUntil([&] { return StatusPanelText(program, 3) == c.status; }, 5s))
            << WideToUtf8(StatusPanelText(program, 3));
        if (std::string(c.name) == "another window over it") SaveDesktopPng("covered");
        WaitUntil([] { return false; }, 1500ms);  // a wrong shot would show meanwhile
        EXPECT_EQ(program.trace.Next("Before Shooting", 0ms), std::nullopt) << program.trace.All();
        c.show();
        ASSERT_TRUE(program.trace.Next("Monitoring", 10s)) << "armed still: " << program.trace.All();
        EXPECT_TRUE(program.Button(ExpectedText(TextId::AutoShootingActive))) << "the button tells that it is armed";
    }
    WaitUntil([] { return false; }, 1000ms);
    EXPECT_TRUE(program.Close());
    EXPECT_TRUE(Events(standin, "shutter", "down").empty()) << program.trace.All();
    EXPECT_TRUE(FolderNames(root).empty()) << "no picture saved, not even a day folder";
}

// On a first start the main window comes up where the system puts it, here over the live view:
// once connected, it goes beside it, and the live picture is the camera's.
TEST(RunWithStandin, WithoutAStoredPositionTheMainWindowGoesBesideTheLiveView) {
    const SettingsPreset settings(ShootPhotoText, WorkDir("beside"));
    for (const wchar_t* name : {L"FormMain.Left", L"FormMain.Top"})
        RegDeleteKeyValueW(HKEY_CURRENT_USER, SettingsKey, name);
    StandinProcess standin("beside", StandinArguments({}));
    const HWND liveView = standin.WaitForWindow(ExpectedText(TextId::DefaultLiveViewWindowTitle));
    ASSERT_NE(liveView, nullptr);
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program);
    EXPECT_EQ(program.trace.All(), "Connecting, Stabilizing, Ready") << "no pause on the way";
    const RECT live = RectOf(liveView), own = RectOf(program.main);
    RECT overlap{};
    EXPECT_FALSE(IntersectRect(&overlap, &live, &own))
        << "main " << own.left << "," << own.top << " " << own.right << "," << own.bottom << " over live view "
        << live.left << "," << live.top << " " << live.right << "," << live.bottom;
    EXPECT_EQ(own.left, live.right) << "right of it";
    EXPECT_TRUE(program.Shows(L"Ready"));
    SaveDesktopPng("beside");
    EXPECT_TRUE(program.Close());
}

// The main window once connected, and each dialog opened from its menu, at the screen's DPI
// (KV_DPI, set in Wine's registry for the program): every label and button shows its text whole, and
// each window leaves a screenshot "<lang>-<window>-<dpi>dpi.png".
TEST(RunWithStandin, EveryLabelShowsWholeInTheMainWindowAndEachDialog) {
    const UINT dpi = ExpectedDpi();
    const ScreenDpiSetting screenDpi(dpi);
    ReadWindowsInTheirOwnPixels();
    // A picture folder of a usual length, not the checkout's: the shooting settings show it.
    const SettingsPreset settings(ShootPhotoText, "C:\\users\\Public\\Pictures\\Kestrelview");
    // Hours by the sun at a place, so that the trigger rules show today's sun hours.
    StoreText(L"ParamsFormTriggerRules.HoursBySunCheckBox", L"1");
    StoreText(L"ParamsFormTriggerRules.LatitudeEdit", L"52.52");
    StoreText(L"ParamsFormTriggerRules.LongitudeEdit", L"13.405");
    // Enlarged by the DPI the window is placed and sized to stay within Wine's 1600 x 1000
    // desktop, right of the stand-in's windows (it covers 540 to 1590 at 144 DPI).
    if (dpi > 96) {
        StoreNumber(L"FormMain.Left", MulDiv(540, 96, static_cast<int>(dpi)));
        StoreNumber(L"FormMain.Width", 700);
        StoreNumber(L"FormMain.Height", 560);
    }
    StandinProcess standin("labels", StandinArguments({}));
    ASSERT_TRUE(standin.WaitForWindow(ExpectedText(TextId::DefaultLiveViewWindowTitle)));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    // Another process's DPI is not told across processes under Wine: the stored width tells it.
    RECT outer{};
    GetWindowRect(program.main, &outer);
    const int storedWidth = dpi > 96 ? 700 : 760;
    ASSERT_NEAR(outer.right - outer.left, MulDiv(storedWidth, static_cast<int>(dpi), 96), 2)
        << "the program runs at " << dpi << " DPI";
    ExpectConnected(program);
    ASSERT_TRUE(program.Shows(ExpectedText(TextId::StateReady)));
    const std::string suffix = "-" + std::to_string(dpi) + "dpi";
    const auto expectWhole = [&](HWND window, const std::string& name) {
        ui::win32::SaveWindowPng(window, ScreenshotPath(name + suffix));
        for (const std::string& cut : CutLabels(window, dpi)) ADD_FAILURE() << name << ": cut label " << cut;
    };
    expectWhole(program.main, "main");

    struct Dialog {
        const char* name;
        TextId menu, item, caption;
    };
    const Dialog dialogs[] = {
        {"about", TextId::HelpMenu, TextId::AboutMenuItem, TextId::AboutCaption},
        {"shooting-settings", TextId::SettingsMenu, TextId::ShootingMenuItem, TextId::ShootingSettingsCaption},
        {"trigger-rules", TextId::SettingsMenu, TextId::TriggerRulesMenuItem, TextId::TriggerRulesCaption},
        {"interface-settings", TextId::SettingsMenu, TextId::EosUtilityMenuItem, TextId::InterfaceSettingsCaption},
        {"camera-type", TextId::SettingsMenu, TextId::CameraTypeMenuItem, TextId::CameraTypeCaption},
    };
    for (const Dialog& d : dialogs) {
        HWND dialog = ChooseMenuItem(program.process, program.main, MenuKey(d.menu), MenuKey(d.item),
                                     ExpectedText(d.caption));
        ASSERT_NE(dialog, nullptr) << d.name;
        WaitUntil([] { return false; }, 300ms);  // painted
        expectWhole(dialog, d.name);
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(dialog); }, 5s)) << d.name << " closes";
    }
    EXPECT_TRUE(program.Close());
}

}  // namespace
}  // namespace kv::e2e
