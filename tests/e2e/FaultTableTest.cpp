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
#include <functional>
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

// A white object of a quarter of the picture arriving every 5 s for 1 s, standing still: each
// arrival is one motion. The first comes once the program is ready, and the quiet between two
// is longer than the three intervals of at most 1 s that stabilising waits for.
const std::string Visits = "object at=7000 pos=120,80 size=240,160 until=8000 every=5000 color=ffffff";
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
        if (!it->is_regular_file(error) || it->path().extension() != L".jpg") continue;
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
    Stabilizing,  // just connected: three quiet intervals of 1 s before Ready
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
// The longest pause there is for the shot sequence, and as long for the movie's.
constexpr wchar_t LongPause[] = L"5000";
constexpr wchar_t LongMoviePause[] = L"20000";

// Photo rows save and shoot, so that a shot both presses the shutter and writes a picture.
// Setup is not a run state of its own here: the program is in it only while one of its
// dialogs is open, and then it drives nothing.
const VanishRow PhotoRows[] = {
    {"Connecting", "Connecting", false, Reach::Connecting, {}, {"--no-remote"}, false},
    {"Stabilizing", "Stabilizing", false, Reach::Stabilizing, {}, {}, false},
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

// ---- The picture folder refusing pictures

// A report naming this text, shown either in a box (then dismissed) or in the status bar's
// message panel; what was shown, also when it does not name it.
std::wstring WaitForReport(const RunningProgram& program, const std::wstring& naming) {
    std::wstring report;
    WaitUntil(
        [&] {
            if (HWND box = MessageBoxOf(program)) {
                report = BoxText(box);
                Dismiss(box);
                return true;
            }
            report = program.StatusPanel(3);
            return report.find(naming) != std::wstring::npos;
        },
        10s);
    return report;
}

// Armed again if the fault disarmed it: from Setup a dialog that reconnects brings it back to
// Ready, as a user would.
void ArmAgainIfNeeded(RunningProgram& program) {
    if (program.trace.Current() == "Setup") {
        const HWND dialog = ChooseMenuItem(program.process, program.main, MenuKey(TextId::SettingsMenu),
                                           MenuKey(TextId::EosUtilityMenuItem), ExpectedText(TextId::InterfaceSettingsCaption));
        ASSERT_NE(dialog, nullptr) << "the interface settings";
        PostMessageW(FindDescendant(dialog, L"Button", L"OK"), BM_CLICK, 0, 0);
        ASSERT_TRUE(program.trace.Next("Ready", 20s)) << program.trace.All();
    }
    if (program.trace.Current() == "Ready") {
        ASSERT_TRUE(program.Click(ArmPhotoText));
    }
}

struct FolderFault {
    const char* name;
    bool onSmallDisk;  // at the file system the test command mounts, if it could
    // Makes the fault at the picture root; an empty text when it can, else why not.
    std::function<std::string(const std::string& root)> make;
    std::function<void(const std::string& root)> clear;
    // The free space to keep, MB, when not the first start's: 0 lets the write itself fail.
    const wchar_t* minFreeMb = nullptr;
};

std::string FileInsteadOfFolder(const std::string& root) {
    fs::remove_all(fs::path(WindowsPath(root)));
    fs::create_directories(fs::path(WindowsPath(root)).parent_path());
    std::ofstream(fs::path(WindowsPath(root))) << "not a folder";
    return {};
}

// A tmpfs mounted at the root by the test command (tests/e2e/with-full-disk.sh), emptied of
// what an earlier case left there and filled up to its last byte by a file beside the pictures.
std::string FillDisk(const std::string& root) {
    if (!std::getenv("KV_FULL_DISK_ROOT"))
        return "no small file system mounted for the picture folder (the test command mounts one when it may)";
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fs::path(WindowsPath(root)), ignored)) fs::remove_all(entry.path(), ignored);
    std::ofstream filler(fs::path(WindowsPath(root + "/filler")), std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
    return {};
}

const FolderFault FolderFaults[] = {
    {"FileInsteadOfFolder", false, FileInsteadOfFolder, [](const std::string& root) { fs::remove(fs::path(WindowsPath(root))); }},
    {"FullDisk", true, FillDisk, [](const std::string& root) { fs::remove(fs::path(WindowsPath(root + "/filler"))); }, L"0"},
    // The same disk with 1 MB to keep free: the program sees it full before writing, and again
    // that it has room.
    {"FullDiskBelowTheSpaceToKeep", true, FillDisk,
     [](const std::string& root) { fs::remove(fs::path(WindowsPath(root + "/filler"))); }, L"1"},
};

class PictureFolderRefuses : public ::testing::TestWithParam<FolderFault> {};

void PrintTo(const FolderFault& fault, std::ostream* out) { *out << fault.name; }

TEST_P(PictureFolderRefuses, TheFailureIsReportedAndSavingGoesOnOnceTheFolderTakesPicturesAgain) {
    const FolderFault& fault = GetParam();
    const char* mounted = std::getenv("KV_FULL_DISK_ROOT");
    const std::string root =
        fault.onSmallDisk && mounted ? std::string(mounted) : WorkDir(std::string("folder-") + fault.name);
    const SettingsPreset preset(SavePictureText, root);
    if (fault.minFreeMb) StoreText(L"ParamsFormShooting.MinFreeDiskSpaceEdit", fault.minFreeMb);
    if (const std::string why = fault.make(root); !why.empty()) GTEST_SKIP() << why;

    StandinProcess standin(std::string("folder-") + fault.name, StandinArguments({"--scene", Visits}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ASSERT_TRUE(program.trace.Next("Ready", 20s)) << program.trace.All();
    ASSERT_TRUE(program.Click(ArmPhotoText));
    ASSERT_TRUE(program.trace.Next("Shooting", VisitWait)) << "a save at a visit: " << program.trace.All();

    const std::wstring report = WaitForReport(program, WindowsPath(root));
    EXPECT_NE(report.find(WindowsPath(root)), std::wstring::npos)
        << "the report names the picture: \"" << WideToUtf8(report) << "\"";
    ASSERT_TRUE(program.process.Running());
    EXPECT_TRUE(Pictures(root).empty()) << "no picture where none can be written";

    fault.clear(root);
    ArmAgainIfNeeded(program);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil([&] { return Pictures(root).size() >= 1; }, VisitWait))
        << "saving goes on; the states: " << program.trace.All();
    const PictureContents first = Pictures(root);
    EXPECT_TRUE(WaitUntil([&] { return Pictures(root).size() >= 2; }, VisitWait)) << program.trace.All();
    ExpectNoneOverwritten(first, Pictures(root));
    EXPECT_TRUE(Events(standin, "shutter", "down").empty()) << "saving alone presses nothing";
    EXPECT_TRUE(program.Close());
}

std::string FaultName(const ::testing::TestParamInfo<FolderFault>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Faults, PictureFolderRefuses, ::testing::ValuesIn(FolderFaults), FaultName);

// ---- The settings changed under the running program

std::optional<DWORD> StoredNumber(const wchar_t* name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, SettingsKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// The threshold as the program stores it, a fraction of 0 .. 10 % in the user's notation.
std::optional<double> StoredThreshold() {
    const auto text = StoredText(L"MotionThresholdValue");
    if (!text) return std::nullopt;
    std::string number = WideToUtf8(*text);
    for (char& c : number)
        if (c == ',') c = '.';
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (end == number.c_str() || *end != '\0' || value < 0 || value > 0.1) return std::nullopt;
    return value;
}

struct SettingsFault {
    const char* what;
    std::function<void()> make;
};

TEST(SettingsChangedWhileRunning, RetypedOrDeletedValuesAreWrittenSoundAgain) {
    const SettingsPreset preset(ShootPhotoText, WorkDir("settings"));
    StandinProcess standin("settings", StandinArguments({}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ASSERT_TRUE(program.trace.Next("Ready", 20s)) << program.trace.All();
    ASSERT_TRUE(WaitUntil([] { return StoredNumber(L"FormMain.Left").has_value(); }, 5s));
    const DWORD left = *StoredNumber(L"FormMain.Left");
    const DWORD height = *StoredNumber(L"FormMain.Height");

    const SettingsFault faults[] = {
        {"the window's left edge retyped as text", [] { StoreText(L"FormMain.Left", L"left"); }},
        {"the window's height deleted", [] { RegDeleteKeyValueW(HKEY_CURRENT_USER, SettingsKey, L"FormMain.Height"); }},
        {"the threshold retyped as a number", [] { StoreNumber(L"MotionThresholdValue", 7); }},
        {"the whole key deleted", [] { RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey); }},
    };
    for (const SettingsFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        fault.make();
        // The geometry at the next refresh, the threshold when the user changes it.
        EXPECT_TRUE(WaitUntil([] { return StoredNumber(L"FormMain.Left").has_value(); }, 5s));
        EXPECT_TRUE(WaitUntil([] { return StoredNumber(L"FormMain.Height").has_value(); }, 5s));
        EXPECT_EQ(StoredNumber(L"FormMain.Left"), left);
        EXPECT_EQ(StoredNumber(L"FormMain.Height"), height);
        ASSERT_TRUE(program.Click(L"+"));
        EXPECT_TRUE(WaitUntil([] { return StoredThreshold().has_value(); }, 5s))
            << "stored as " << WideToUtf8(StoredText(L"MotionThresholdValue").value_or(L"<no text>"));
        if (HWND box = MessageBoxOf(program)) {
            ADD_FAILURE() << "a box while running unattended: " << WideToUtf8(BoxText(box));
            Dismiss(box);
        }
        ASSERT_TRUE(program.process.Running());
        EXPECT_EQ(program.trace.Current(), "Ready") << program.trace.All();
    }
    EXPECT_TRUE(program.Close());
}

// ---- A damaged monitored-area file

// The monitored area's file in the user's application-data folder, put aside for the test.
class AreaFileAside {
public:
    AreaFileAside() {
        wchar_t appData[MAX_PATH] = {};
        GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH);
        file_ = fs::path(appData) / L"Kestrelview" / L".selection";
        aside_ = file_;
        aside_ += L".aside";
        std::error_code ignored;
        fs::create_directories(file_.parent_path(), ignored);
        fs::rename(file_, aside_, ignored);
    }
    ~AreaFileAside() {
        std::error_code ignored;
        fs::remove(file_, ignored);
        fs::rename(aside_, file_, ignored);
    }
    AreaFileAside(const AreaFileAside&) = delete;
    AreaFileAside& operator=(const AreaFileAside&) = delete;
    const fs::path& File() const { return file_; }

private:
    fs::path file_, aside_;
};

TEST(DamagedAreaFile, IsReportedAndTheWholePictureIsMonitored) {
    const AreaFileAside area;
    // The right header, then a polygon cut off after its first corner, as a write that was
    // interrupted would leave it.
    const int32_t cutOff[] = {1, 480, 320, 4, 10, 10};  // version, picture size, 4 corners, the first
    std::ofstream file(area.File(), std::ios::binary);
    file << "KVAREA\r\n";
    file.write(reinterpret_cast<const char*>(cutOff), sizeof cutOff);
    file.close();
    const SettingsPreset preset(ShootPhotoText, WorkDir("area"));
    // Visits in a corner of the picture, far from its centre.
    StandinProcess standin("area", StandinArguments({"--scene",
                                                     "object at=7000 pos=0,0 size=160,110 until=8000 every=5000 color=ffffff"}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ASSERT_TRUE(program.trace.Next("Stabilizing", 20s)) << program.trace.All();
    const std::wstring report = WaitForReport(program, L"selection");
    EXPECT_NE(report.find(L"selection"), std::wstring::npos) << "reported: \"" << WideToUtf8(report) << "\"";
    ASSERT_TRUE(program.trace.Next("Ready", 20s)) << program.trace.All();
    ASSERT_TRUE(program.Click(ArmPhotoText));
    EXPECT_TRUE(program.trace.Next("Before Shooting", VisitWait)) << "a visit in the corner counts: " << program.trace.All();
    ASSERT_TRUE(program.process.Running());
    EXPECT_TRUE(program.Close());
}

}  // namespace
}  // namespace kv::e2e
