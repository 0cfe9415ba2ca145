// The camera's pictures in kestrelview.exe against the stand-in: each press of "Trigger photo"
// waits for its picture in the folder the program watches; three presses in a row without one
// tell that the camera does not answer, in the event log and in red in the status bar's last
// panel, until a picture comes again. "Find..." in the shooting settings takes the folder a
// press's picture arrives in.
#include "EventLogLines.h"
#include "StandinRun.h"

#include "platform/win32/Utf.h"
#include "ui/win32/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kv::e2e {
namespace {

using namespace std::chrono_literals;
using platform::win32::WideToUtf8;

// A short wait for each press's picture, for a quick run, yet twice what a picture takes to be
// seen here (written 0.3 s after the press, then two listings 0.5 s apart that find it unchanged).
constexpr int PictureWaitSeconds = 3;
constexpr int LastPanel = 4;           // the status bar's panel of the last event and the camera's alarm

// The alarm's red text, not the black of the others.
bool Red(int red, int green, int blue) { return red > 180 && green < 90 && blue < 90; }

// One press through "Trigger photo", from Ready back to Ready.
void TriggerPhoto(RunningProgram& program) {
    ASSERT_TRUE(program.Click(ExpectedText(TextId::TriggerPhoto)));
    ASSERT_TRUE(program.trace.Next("Shooting", 5s)) << program.trace.All();
    ASSERT_TRUE(program.trace.Next("Ready", 5s)) << program.trace.All();
}

bool WaitForLogLines(const std::string& root, const std::string& event, std::size_t count) {
    return WaitUntil([&] { return LinesOf(TodaysEventLog(root), event).size() >= count; }, 10s);
}

// The lines of the log about the camera's pictures, as "event: text".
std::vector<std::string> CameraLines(const std::vector<LoggedEvent>& log) {
    std::vector<std::string> lines;
    for (const LoggedEvent& e : log)
        if (e.event == "photo" || e.event == "no-photo" || e.event == "camera-silent" || e.event == "camera-back")
            lines.push_back(e.event + ": " + e.text);
    return lines;
}

TEST(CameraPictures, ThreeShotsWithoutAPictureTellThatTheCameraDoesNotAnswerUntilAPictureComes) {
    const std::string root = WorkDir("camera-silent"), cameraFolder = root + "/camera";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(cameraFolder);
    const SettingsPreset settings(ShootPhotoText, root);
    StoreText(L"ParamsFormShooting.CameraPicturesFolderEdit", WindowsPath(cameraFolder));
    StoreText(L"ParamsFormShooting.CameraPictureWaitEdit", std::to_wstring(PictureWaitSeconds));
    // Single-shot drive: one picture per press.
    StandinProcess standin("camera-silent", StandinArguments({"--shot-interval", "0", "--camera-pictures",
                                                              WideToUtf8(WindowsPath(cameraFolder))}));
    const HWND liveView = standin.WaitForWindow(ExpectedText(TextId::DefaultLiveViewWindowTitle));
    ASSERT_NE(liveView, nullptr);
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program);

    // The first press's picture arrives.
    ASSERT_NO_FATAL_FAILURE(TriggerPhoto(program));
    ASSERT_TRUE(WaitForLogLines(root, "photo", 1)) << program.trace.All();

    // The next three leave none: the camera does not answer, and the last panel says so in red.
    PostAction(liveView, standin::WindowActionKind::SkipPictures, 3);
    ASSERT_TRUE(standin.WaitForLog("action", "skip-pictures"));
    for (int press = 2; press <= 4; ++press) ASSERT_NO_FATAL_FAILURE(TriggerPhoto(program));
    ASSERT_TRUE(WaitForLogLines(root, "camera-silent", 1)) << program.trace.All();
    EXPECT_TRUE(WaitUntil([&] { return program.StatusPanelPixels(LastPanel, Red) > 20; }, 3s))
        << "red pixels in the last panel: " << program.StatusPanelPixels(LastPanel, Red);
    ui::win32::SaveWindowPng(program.main, ScreenshotPath("main-camera-silent"));

    // The fifth press's picture arrives: the camera answers again, the red text goes and the
    // panel shows the last event again.
    ASSERT_NO_FATAL_FAILURE(TriggerPhoto(program));
    ASSERT_TRUE(WaitForLogLines(root, "camera-back", 1)) << program.trace.All();
    EXPECT_TRUE(WaitUntil([&] { return program.StatusPanelPixels(LastPanel, Red) == 0; }, 3s));
    EXPECT_TRUE(
        WaitUntil([&] { return program.StatusPanel(LastPanel).ends_with(ExpectedText(TextId::EventCameraBack)); }, 3s))
        << WideToUtf8(program.StatusPanel(LastPanel));
    EXPECT_TRUE(program.Close());

    // Pictures and presses paired in order, the silence told once.
    const std::vector<LoggedEvent> log = TodaysEventLog(root);
    EXPECT_EQ(LinesOf(log, "shot").size(), 5u);
    const std::vector<std::string> expected{
        "photo: " + PhotoOfShotStart(1),
        "no-photo: " + NoPhotoOfShotText(2, PictureWaitSeconds),
        "no-photo: " + NoPhotoOfShotText(3, PictureWaitSeconds),
        "no-photo: " + NoPhotoOfShotText(4, PictureWaitSeconds),
        "camera-silent: " + WideToUtf8(ExpectedText(TextId::CameraSilentStatus, L"3")),
        "photo: " + PhotoOfShotStart(5),
        "camera-back: " + WideToUtf8(ExpectedText(TextId::EventCameraBack))};
    const std::vector<std::string> logged = CameraLines(log);
    ASSERT_EQ(logged.size(), expected.size()) << ::testing::PrintToString(logged);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(logged[i].starts_with(expected[i])) << logged[i] << "\n  expected to begin with\n" << expected[i];
    // The skipped presses left no file: the fifth press's picture is the camera's second.
    const std::vector<LoggedEvent> photos = LinesOf(log, "photo");
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_TRUE(photos[0].file.ends_with("IMG_0001.JPG")) << photos[0].file;
    EXPECT_TRUE(photos[1].file.ends_with("IMG_0002.JPG")) << photos[1].file;
}

// "Find..." in the shooting settings: it watches below the folder entered, presses the shutter
// once, and takes the folder of the picture that arrives (the one above its day folder).
TEST(CameraPictures, FindTakesTheFolderWhereThePressesPictureArrives) {
    const std::string root = WorkDir("camera-finder"), cameraFolder = root + "/Pictures/EOS";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/Pictures/Other");
    const SettingsPreset settings(ShootPhotoText, root);
    StandinProcess standin("camera-finder", StandinArguments({"--shot-interval", "0", "--camera-pictures",
                                                              WideToUtf8(WindowsPath(cameraFolder))}));
    ASSERT_NE(standin.WaitForWindow(ExpectedText(TextId::DefaultLiveViewWindowTitle)), nullptr);
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program);

    HWND dialog = ChooseMenuItem(program.process, program.main, MenuKey(TextId::SettingsMenu),
                                 MenuKey(TextId::ShootingMenuItem), ExpectedText(TextId::ShootingSettingsCaption));
    ASSERT_NE(dialog, nullptr) << "the shooting settings dialog";
    HWND find = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (find = FindDescendant(dialog, L"Button", ExpectedText(TextId::CameraPicturesFindButton))) != nullptr; },
        5s));
    // The folder's edit is the one on the button's row.
    RECT findRect;
    GetWindowRect(find, &findRect);
    const HWND folderEdit = FindDescendantWhere(dialog, [&](HWND window) {
        RECT rect;
        GetWindowRect(window, &rect);
        const LONG middle = (rect.top + rect.bottom) / 2;
        wchar_t className[32] = {};
        GetClassNameW(window, className, 32);
        return std::wstring(className) == L"Edit" && middle > findRect.top && middle < findRect.bottom;
    });
    ASSERT_NE(folderEdit, nullptr);
    EXPECT_EQ(WindowText(folderEdit), L"") << "no folder is set";
    const std::wstring searched = WindowsPath(root + "/Pictures");
    SendMessageW(folderEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(searched.c_str()));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(find) != FALSE; }, 5s)) << "Find... is enabled once connected";
    PostMessageW(find, BM_CLICK, 0, 0);

    const std::wstring found = WindowsPath(cameraFolder);
    const bool taken = WaitUntil([&] { return WindowText(folderEdit) == found; }, 20s);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog; }, 3s)) << "the press leaves the dialog in front";
    ui::win32::SaveWindowPng(dialog, ScreenshotPath("shooting-settings-found"));
    EXPECT_TRUE(taken) << "the edit holds " << WideToUtf8(WindowText(folderEdit));
    ASSERT_TRUE(standin.WaitForLog("shutter", "up"));
    PostMessageW(FindDescendant(dialog, L"Button", L"OK"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(dialog); }, 5s)) << "OK closes the dialog";
    EXPECT_EQ(StoredText(L"ParamsFormShooting.CameraPicturesFolderEdit"), found);
    EXPECT_TRUE(program.Close());
}

}  // namespace
}  // namespace kv::e2e
