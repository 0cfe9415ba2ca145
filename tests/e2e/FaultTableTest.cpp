// Faults while kestrelview.exe runs unattended against the EOS Utility stand-in, made from
// outside: EOS Utility vanishing in each state of the run, the picture folder unwritable, the
// settings retyped or deleted, a damaged monitored-area file. Every row checks what must hold
// after any of them: the program lives on, no shutter press is left without its release, no
// picture is overwritten, and the program goes on by itself once the fault is gone.
#include "StandinRun.h"
#include "platform/win32/Utf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv::e2e {
namespace {

using namespace std::chrono_literals;
using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;
namespace fs = std::filesystem;

const std::wstring SaveAndShootText = ExpectedText(TextId::ModeSaveAndShoot);
const std::wstring SavePictureText = ExpectedText(TextId::ModeSavePicture);
const std::wstring MovieText = ExpectedText(TextId::RecordMovie);
const std::wstring ArmPhotoText = ExpectedText(TextId::ActivateAutoShooting);
const std::wstring ArmMovieText = ExpectedText(TextId::ActivateAutoMovie);
const std::wstring TriggerPhotoText = ExpectedText(TextId::TriggerPhoto);

// A white object of a quarter of the picture arriving every 3 s for 1.5 s, standing still:
// each arrival is one motion, soon after the program is armed.
const std::string Visits = "object at=4000 pos=120,80 size=240,160 until=5500 every=3000 color=ffffff";
constexpr auto VisitWait = 15s;

void Hold(std::chrono::milliseconds time) {
    WaitUntil([] { return false; }, time);
}

// What each picture under the root holds: a picture written again shows as changed bytes.
using PictureContents = std::map<std::wstring, std::string>;

PictureContents Pictures(const std::string& root) {
    PictureContents pictures;
    std::error_code error;
    for (fs::recursive_directory_iterator it(fs::path(WindowsPath(root)), error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        pictures[it->path().wstring()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return pictures;
}

// Every picture seen before is still there with its bytes.
void ExpectNoneOverwritten(const PictureContents& before, const PictureContents& after) {
    for (const auto& [path, bytes] : before) {
        const auto now = after.find(path);
        EXPECT_TRUE(now != after.end() && now->second == bytes) << WideToUtf8(path) << " was overwritten or removed";
    }
}

// Each shutter,down of the stand-ins, in the order they ran, is followed by a shutter,up before
// the next down and by the end; a release without a press (at a connection) is harmless.
std::string UnreleasedPresses(const std::vector<const StandinProcess*>& standins) {
    std::string unreleased;
    bool down = false;
    uint32_t downTick = 0;
    for (const StandinProcess* standin : standins) {
        for (const LogEntry& e : standin->Log()) {
            if (e.source != "shutter" || (e.event != "down" && e.event != "up")) continue;
            if (e.event == "down" && down) unreleased += " " + std::to_string(downTick);
            if (e.event == "down") downTick = e.tick;
            down = e.event == "down";
        }
    }
    if (down) unreleased += " " + std::to_string(downTick);
    return unreleased;
}

bool AllReleased(const std::vector<const StandinProcess*>& standins) { return UnreleasedPresses(standins).empty(); }

// A box the program shows (titled as the program), or nullptr.
HWND MessageBoxOf(const RunningProgram& program) { return program.process.FindWindowTitled(L"Kestrelview"); }

std::wstring BoxText(HWND box) {
    const HWND text = FindDescendantWhere(box, [](HWND window) {
        wchar_t name[16];
        GetClassNameW(window, name, 16);
        return _wcsicmp(name, L"Static") == 0 && !WindowText(window).empty();
    });
    return text ? WindowText(text) : L"";
}

void Dismiss(HWND box) {
    PostMessageW(FindDescendant(box, L"Button"), BM_CLICK, 0, 0);
    WaitUntil([&] { return !IsWindowVisible(box); }, 5s);
}

// ---- EOS Utility vanishing in each state of the run

// How a row brings the run into its state once the program runs.
enum class Reach : uint8_t {
    Connecting,   // the stand-in lacks the remote-control window: no connection
    Stabilizing,  // the first state after connecting, held by a slow monitor interval
    Ready,
    Arm,      // armed in Ready; the state follows (a visit starts a sequence)
    Trigger,  // the trigger button in Ready; the state follows
};

struct VanishRow {
    const char* name;
    const char* state;  // as the trace names it
    bool movie;
    Reach reach;
    std::vector<std::pair<std::wstring, std::wstring>> settings;  // stored before the start
    std::vector<std::string> standin;  // arguments of the stand-in that vanishes
    bool killed;                       // the stand-in is killed rather than closed
};

void PrintTo(const VanishRow& row, std::ostream* out) { *out << row.name; }

constexpr wchar_t BeforePause[] = L"ParamsFormShooting.BeforeTriggerIdlePauseMaskEdit";
constexpr wchar_t PressDown[] = L"ParamsFormShooting.TriggerButtonPressDownTimeEdit";
constexpr wchar_t AfterPause[] = L"ParamsFormShooting.AfterTriggerIdlePauseEdit";
constexpr wchar_t StopMovie[] = L"ParamsFormShooting.StopMovieIdlePauseMaskEdit";
constexpr wchar_t AfterMovie[] = L"ParamsFormShooting.AfterMovieIdlePauseMaskEdit";
constexpr wchar_t Interval[] = L"FormMain.MonitorIntervallComboBox";
// The longest pause there is for the shot sequence, and as long for the movie's.
constexpr wchar_t LongPause[] = L"5000";
constexpr wchar_t LongMoviePause[] = L"20000";

// Photo rows save and shoot, so that a shot both presses the shutter and writes a picture.
// Setup is not a run state of its own here: the program is in it only while one of its
// dialogs is open, and then it drives nothing.
const VanishRow PhotoRows[] = {
    {"Connecting", "Connecting", false, Reach::Connecting, {}, {"--no-remote"}, false},
    {"Stabilizing", "Stabilizing", false, Reach::Stabilizing, {{Interval, L"1 sec"}}, {}, false},
    {"Ready", "Ready", false, Reach::Ready, {}, {}, false},
    {"Monitoring", "Monitoring", false, Reach::Arm, {}, {}, true},
    {"BeforeShooting", "Before Shooting", false, Reach::Arm, {{BeforePause, LongPause}}, {"--scene", Visits}, false},
    {"Shooting", "Shooting", false, Reach::Trigger, {{PressDown, LongPause}}, {}, true},
    {"ShootingClosed", "Shooting", false, Reach::Trigger, {{PressDown, LongPause}}, {}, false},
    {"AfterShooting", "After Shooting", false, Reach::Trigger, {{AfterPause, LongPause}}, {}, false},
};
const VanishRow MovieRows[] = {
    {"ManualMovie", "Manual movie", true, Reach::Trigger, {}, {}, false},
    {"AutoMovie", "Auto movie", true, Reach::Arm, {{StopMovie, LongMoviePause}}, {"--scene", Visits}, true},
    {"AfterMovie", "After movie", true, Reach::Arm, {{StopMovie, L"300"}, {AfterMovie, LongMoviePause}},
     {"--scene", Visits}, false},
};

class EosUtilityVanishes : public ::testing::TestWithParam<VanishRow> {};

// Brings the program into the row's state with the first stand-in running.
void ReachState(RunningProgram& program, const VanishRow& row) {
    StateTrace& trace = program.trace;
    ASSERT_TRUE(trace.Next("Connecting", 20s)) << trace.All();
    if (row.reach == Reach::Connecting) {
        Hold(1500ms);  // a connection attempt or two, all failing
        ASSERT_EQ(trace.Current(), "Connecting") << trace.All();
        return;
    }
    ASSERT_TRUE(trace.Next("Stabilizing", 20s)) << trace.All();
    if (row.reach == Reach::Stabilizing) return;
    ASSERT_TRUE(trace.Next("Ready", 20s)) << trace.All();
    if (row.reach == Reach::Arm) {
        ASSERT_TRUE(program.Click(row.movie ? ArmMovieText : ArmPhotoText));
    } else if (row.reach == Reach::Trigger) {
        ASSERT_TRUE(program.Click(row.movie ? MovieText : TriggerPhotoText));
    }
    if (row.reach != Reach::Ready) {
        ASSERT_TRUE(trace.Next(row.state, VisitWait)) << trace.All();
    }
    ASSERT_EQ(trace.Current(), row.state) << "held long enough to vanish in: " << trace.All();
}

TEST_P(EosUtilityVanishes, TheProgramLivesOnAndConnectsAgainWhenItIsBack) {
    const VanishRow& row = GetParam();
    const std::string root = WorkDir(std::string("vanish-") + row.name);
    fs::remove_all(fs::path(WindowsPath(root)));
    const SettingsPreset preset(row.movie ? MovieText : SaveAndShootText, root);
    for (const auto& [name, value] : row.settings) StoreText(name, value);

    auto first = std::make_unique<StandinProcess>(std::string("vanish-") + row.name, StandinArguments(row.standin));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ReachState(program, row);
    if (HasFatalFailure()) return;
    if (row.state == std::string("Shooting")) {
        ASSERT_TRUE(WaitForEvent(*first, "shutter", "down", 0, 5s)) << "the shutter is held when it vanishes";
    }

    if (row.killed)
        first->Kill();
    else
        first->Close();
    if (row.reach != Reach::Connecting) {
        EXPECT_TRUE(program.trace.Next("Connecting", 10s)) << program.trace.All();
    }
    Hold(1200ms);  // a failed connection attempt
    ASSERT_TRUE(program.process.Running()) << "the program outlives EOS Utility";
    EXPECT_EQ(program.trace.Current(), "Connecting") << program.trace.All();
    const PictureContents before = Pictures(root);

    // EOS Utility started again.
    StandinProcess second(std::string("vanish-") + row.name + "-again", StandinArguments({}));
    ASSERT_TRUE(program.trace.Next("Stabilizing", 20s)) << program.trace.All();
    ASSERT_TRUE(program.trace.Next("Ready", 20s)) << program.trace.All();
    EXPECT_EQ(MessageBoxOf(program), nullptr) << "nothing to report: " << WideToUtf8(BoxText(MessageBoxOf(program)));
    if (row.movie) {
        EXPECT_TRUE(Events(second, "movie", "record-start").empty()) << "no recording started by itself";
    } else {
        // A shot in the new connection saves a new picture beside the earlier ones.
        ASSERT_TRUE(program.Click(TriggerPhotoText));
        EXPECT_TRUE(WaitUntil([&] { return Pictures(root).size() == before.size() + 1; }, 10s))
            << "one new picture; the states: " << program.trace.All();
        ExpectNoneOverwritten(before, Pictures(root));
    }
    EXPECT_TRUE(program.Close());
    EXPECT_TRUE(WaitUntil([&] { return AllReleased({first.get(), &second}); }, 5s))
        << "pressed without a release at ticks" << UnreleasedPresses({first.get(), &second});
}

std::string RowName(const ::testing::TestParamInfo<VanishRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(PhotoStates, EosUtilityVanishes, ::testing::ValuesIn(PhotoRows), RowName);
INSTANTIATE_TEST_SUITE_P(MovieStates, EosUtilityVanishes, ::testing::ValuesIn(MovieRows), RowName);

}  // namespace
}  // namespace kv::e2e
