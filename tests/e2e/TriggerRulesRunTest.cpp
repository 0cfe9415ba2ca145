// The trigger rules in kestrelview.exe against the stand-in's scenes. The cloud scene: a cloud's
// shadow falls over the feeder and lifts again, then a sparrow lands; the plain threshold
// shoots the empty scene when the light changes, with the light-change rule on only the sparrow
// is shot. The foliage scene: leaves sway over most of the picture, then a sparrow lands on the
// feeder and stays; with the "Foliage in wind" preset the leaves shoot nothing and the sparrow
// is shot once, and the main window shows the busy leaves tinted and the sparrow outlined; each
// shot's picture from the camera arrives in the folder the program watches and is paired with it.
#include "EventLogLines.h"
#include "LabelFit.h"
#include "StandinRun.h"

#include "core/TriggerRuleSettings.h"
#include "motion/TriggerPresets.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32LocaleInfo.h"
#include "settings/SettingValues.h"
#include "ui/PictureScaling.h"
#include "ui/win32/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv::e2e {
namespace {

using namespace std::chrono_literals;

const std::string CloudScene = std::string(KV_STANDIN_SCENES_DIR) + "/cloud-and-sparrow.txt";

struct CloudCase {
    const char* name;
    bool lightVeto;
};

class CloudAndSparrow : public ::testing::TestWithParam<CloudCase> {};

TEST_P(CloudAndSparrow, TheLightChangeRuleKeepsTheCloudFromShootingAndTheSparrowIsShot) {
    const CloudCase& c = GetParam();
    const SettingsPreset settings(ShootPhotoText, WorkDir(std::string("cloud-") + c.name));
    StoreText(L"MotionThresholdValue", L"0.025");  // above the quiet scene, below the sparrow
    StoreText(L"ParamsFormTriggerRules.LightVetoCheckBox", c.lightVeto ? L"1" : L"0");
    StoreText(L"ParamsFormTriggerRules.LightVetoPercentEdit", L"25");
    StandinProcess standin(std::string("cloud-") + c.name, StandinArguments({"--scene-file", CloudScene}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program, &standin);
    ASSERT_TRUE(program.Click(ExpectedText(TextId::ActivateAutoShooting)));
    const auto monitoring = program.trace.Next("Monitoring", 5s);
    ASSERT_TRUE(monitoring) << program.trace.All();

    const auto cloud = WaitForEvent(standin, "scene", "object-enter", monitoring->tick, 15s);
    ASSERT_TRUE(cloud) << "the cloud comes while armed";
    ASSERT_EQ(cloud->detail, "object 1 size 720x480");
    const auto sparrow = WaitForEvent(standin, "scene", "object-enter", cloud->tick + 1, 20s);
    ASSERT_TRUE(sparrow) << "then the sparrow";
    const auto gone = WaitForEvent(standin, "scene", "object-leave", sparrow->tick, 10s);
    ASSERT_TRUE(gone);

    const auto cloudShots = Events(standin, "shutter", "down", cloud->tick, sparrow->tick);
    const auto sparrowShots = Events(standin, "shutter", "down", sparrow->tick, gone->tick);
    if (c.lightVeto) {
        EXPECT_TRUE(cloudShots.empty()) << cloudShots.size() << " shots of the cloud; states: " << program.trace.All();
        EXPECT_GE(sparrowShots.size(), 1u) << "the sparrow is shot; states: " << program.trace.All();
    } else {
        EXPECT_GE(cloudShots.size(), 1u) << "the plain threshold takes the cloud for motion: " << program.trace.All();
    }
    EXPECT_TRUE(program.Close());
}

INSTANTIATE_TEST_SUITE_P(Rules, CloudAndSparrow,
                         ::testing::Values(CloudCase{"plain_threshold", false}, CloudCase{"light_change_rule", true}),
                         [](const auto& info) { return std::string(info.param.name); });

const std::string FoliageScene = std::string(KV_STANDIN_SCENES_DIR) + "/foliage-feeder.txt";
constexpr ui::Size StandinPicture{480, 320};  // the picture of StandinArguments

// The "Foliage in wind" preset as its button in the trigger rules dialog sets it on a first
// start's rules, through the program's own mapping into the settings' units, stored under the
// settings' names.
void StoreFoliagePreset() {
    const platform::win32::Win32LocaleInfo locale;
    SettingValues values(locale);
    std::vector<SettingId> rules;
    for (const SettingRow& row : SettingsTable()) {
        if (!std::string_view(row.name).starts_with("ParamsFormTriggerRules.")) continue;
        values.SetText(row.id, row.defaultText);
        rules.push_back(row.id);
    }
    SettingsRecords records = values.Records();
    TriggerRuleParams& params = records.triggerRules;
    params = ParamsWithRules(params, WithFoliagePreset(TriggerRulesFrom(&params)));
    values.TakeNumbers(records, rules);
    for (const SettingId id : rules)
        StoreText(platform::win32::Utf8ToWide(SettingRowOf(id).name), platform::win32::Utf8ToWide(values.Text(id)));
}

// The share of a part of the live picture (in the stand-in's picture pixels) that the main
// window's live view shows in a colour for which `is` holds.
double ShareShown(const RunningProgram& program, const RECT& part, bool (*is)(int red, int green, int blue)) {
    const HWND view = FindDescendant(program.main, L"KvLiveImageView");
    RECT window{}, client{};
    POINT origin{0, 0};
    if (!view || !GetWindowRect(view, &window) || !GetClientRect(view, &client) || !ClientToScreen(view, &origin))
        return 0;
    const ui::Rect shown = ui::FitRect(StandinPicture, {client.right, client.bottom});
    const ui::win32::ScreenPicture screen = ui::win32::CaptureWindow(view);
    int matching = 0, all = 0;
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) {
            const uint32_t pixel = screen.At(origin.x - window.left + shown.left + x * shown.width / StandinPicture.width,
                                             origin.y - window.top + shown.top + y * shown.height / StandinPicture.height);
            matching += is(static_cast<int>(pixel >> 16), static_cast<int>((pixel >> 8) & 0xff),
                           static_cast<int>(pixel & 0xff));
            ++all;
        }
    return static_cast<double>(matching) / all;
}

// Under the busy areas' orange tint: in the stand-in's texture red exceeds blue by 15 to 55
// levels, under the tint by 89 to 117.
bool Tinted(int red, int, int blue) { return red - blue > 72; }
// The largest region's cyan outline.
bool Outlined(int red, int green, int blue) { return red < 40 && green > 200 && blue > 220; }

TEST(FoliageInWind, TheLeavesAloneShootNothingAndTheSparrowThatLandsIsShotOnce) {
    const std::string root = WorkDir("foliage"), cameraFolder = root + "/camera";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(cameraFolder);
    const SettingsPreset settings(ShootPhotoText, root);
    StoreFoliagePreset();
    StoreText(L"ParamsFormShooting.CameraPicturesFolderEdit", WindowsPath(cameraFolder));
    // Single-shot drive: one picture per press.
    StandinProcess standin("foliage",
                           StandinArguments({"--scene-file", FoliageScene, "--shot-interval", "0", "--camera-pictures",
                                             platform::win32::WideToUtf8(WindowsPath(cameraFolder))}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program);
    ASSERT_TRUE(program.Click(ExpectedText(TextId::ActivateAutoShooting)));
    const auto monitoring = program.trace.Next("Monitoring", 5s);
    ASSERT_TRUE(monitoring) << program.trace.All();

    // The places of the swaying leaves become busy: the live view tints most of the upper band of
    // leaves and none of the ground below it on the right, where there are none.
    const RECT leavesBand{0, 0, 480, 160}, clearGround{240, 175, 470, 210};
    ASSERT_TRUE(WaitUntil([&] { return ShareShown(program, leavesBand, Tinted) > 0.8; }, 10s))
        << "busy leaves tinted: " << ShareShown(program, leavesBand, Tinted);
    const uint32_t busy = standin::test::SystemTick();
    EXPECT_LT(ShareShown(program, clearGround, Tinted), 0.05);

    // Armed among the leaves until the sparrow comes: nothing is shot.
    const auto arrival = WaitForEvent(standin, "scene", "object-enter", monitoring->tick, 20s);
    ASSERT_TRUE(arrival) << "the sparrow comes while armed";
    ASSERT_EQ(arrival->detail, "object 2 size 72x50");
    ASSERT_GE(static_cast<int32_t>(arrival->tick - std::max(busy, monitoring->tick)), 3000)
        << "a quiet stretch of leaves alone, armed, after their places have become busy";
    const auto leavesShots = Events(standin, "shutter", "down", monitoring->tick, arrival->tick);
    EXPECT_TRUE(leavesShots.empty()) << leavesShots.size() << " shots of the leaves; states: " << program.trace.All();

    // The sparrow is shot as it arrives, lands and stays; the window outlines it where it sits.
    const auto shot = WaitForEvent(standin, "shutter", "down", arrival->tick, 5s);
    ASSERT_TRUE(shot) << "the sparrow is shot; states: " << program.trace.All();
    const auto landed = WaitForEvent(standin, "scene", "object-stop", arrival->tick, 5s);
    ASSERT_TRUE(landed);
    WaitUntil([] { return false; }, 1s);  // a few ticks of the sparrow sitting, painted
    const RECT aroundSparrow{336, 218, 416, 276};  // where it sits, and 4 pixels around
    EXPECT_GT(ShareShown(program, aroundSparrow, Outlined), 0.05) << "outlined where it sits";
    EXPECT_EQ(ShareShown(program, leavesBand, Outlined), 0) << "and nothing else";
    ui::win32::SaveWindowPng(program.main, ScreenshotPath("main-foliage-" + std::to_string(ExpectedDpi()) + "dpi"));
    WaitUntil([] { return false; }, 3s);  // let a further shot of the staying sparrow show
    // Its flight and its landing may each be a visitor's region (the flight's steps need not
    // overlap), but once it sits it is not shot again and again.
    const auto sparrowShots = Events(standin, "shutter", "down", arrival->tick);
    EXPECT_LE(sparrowShots.size(), 2u) << "states: " << program.trace.All();
    EXPECT_TRUE(Events(standin, "shutter", "down", landed->tick + 1000).empty())
        << "the sitting sparrow is shot once; states: " << program.trace.All();
    // Each shot's picture arrives from the camera and is told as that shot's; the last one's may
    // still be on its way.
    WaitUntil([&] { return ShotsWithoutTheirPhoto(TodaysEventLog(root)).empty(); }, 5s);
    EXPECT_TRUE(program.Close());
    const std::vector<LoggedEvent> log = TodaysEventLog(root);
    EXPECT_EQ(LinesOf(log, "shot").size(), Events(standin, "shutter", "down").size()) << "a shot line per press";
    EXPECT_EQ(ShotsWithoutTheirPhoto(log), "");
    for (const LoggedEvent& missing : LinesOf(log, "no-photo")) ADD_FAILURE() << missing.text;
}

// Hours by the sun at a place on the equator where it is night now, and at one where it is day
// now (the longitude of the present hour's midnight or noon): at night a visitor is not shot
// and the status bar says why; by day it is.
struct SunCase {
    const char* name;
    double solarHour;  // the place's solar time now
    bool shot;
};

class SunHours : public ::testing::TestWithParam<SunCase> {};

TEST_P(SunHours, AVisitorIsShotOnlyBetweenSunriseAndSunsetAtThePlace) {
    const SunCase& c = GetParam();
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    const double utcHours = utc.wHour + utc.wMinute / 60.0;
    double longitude = (c.solarHour - utcHours) * 15;
    while (longitude > 180) longitude -= 360;
    while (longitude < -180) longitude += 360;
    wchar_t place[32];
    swprintf(place, 32, L"%.4f", longitude);
    const SettingsPreset settings(ShootPhotoText, WorkDir(std::string("sun-") + c.name));
    StoreText(L"ParamsFormTriggerRules.HoursBySunCheckBox", L"1");
    StoreText(L"ParamsFormTriggerRules.LatitudeEdit", L"0");
    StoreText(L"ParamsFormTriggerRules.LongitudeEdit", place);
    StandinProcess standin(std::string("sun-") + c.name,
                           StandinArguments({"--scene", "object at=6000 pos=120,80 size=240,160 until=7500 every=3000 color=ffffff",
                                             "--shot-interval", "0"}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program, &standin);
    ASSERT_TRUE(program.Click(ExpectedText(TextId::ActivateAutoShooting)));
    const auto monitoring = program.trace.Next("Monitoring", 5s);
    ASSERT_TRUE(monitoring) << program.trace.All();
    const auto visit = WaitForEvent(standin, "scene", "object-enter", monitoring->tick, 15s);
    ASSERT_TRUE(visit) << "a visitor comes while armed";
    const auto gone = WaitForEvent(standin, "scene", "object-leave", visit->tick, 10s);
    ASSERT_TRUE(gone);
    const auto shots = Events(standin, "shutter", "down", visit->tick, gone->tick + 500);
    if (c.shot) {
        EXPECT_GE(shots.size(), 1u) << "longitude " << longitude << ": " << program.trace.All();
    } else {
        EXPECT_TRUE(shots.empty()) << "longitude " << longitude << ": " << program.trace.All();
        const std::wstring outside = ExpectedText(TextId::OutsideActiveHours).substr(0, 20);
        EXPECT_NE(program.StatusPanel(3).find(outside), std::wstring::npos)
            << platform::win32::WideToUtf8(program.StatusPanel(3));
        ui::win32::SaveWindowPng(program.main, ScreenshotPath("main-outside-sun-hours"));
    }
    EXPECT_TRUE(program.Close());
}

INSTANTIATE_TEST_SUITE_P(Place, SunHours,
                         ::testing::Values(SunCase{"night", 0.0, false}, SunCase{"day", 12.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::e2e
