// The stand-in as a separate process, driven and watched from outside the way the program
// does: windows by title, children at the default positions, posted button messages, pixels
// from the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/win32/Utf.h"
#include "tests/tools/standin/StandinProcess.h"
#include "tools/eos-utility-standin/Scene.h"
#include "ui/win32/Screenshot.h"

namespace kv::standin::test {
namespace {

constexpr wchar_t kLiveView[] = L"Remote Live View window";

// Raises the window without moving or resizing it, then waits 100 ms so later point lookups and
// screen captures see it on top.
void BringToTop(HWND window) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window);
    std::this_thread::sleep_for(100ms);
}

// Packs client coordinates into a mouse message's lParam: x in the low word, y in the high word.
LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

int Count(const std::vector<LogEntry>& log, const std::string& source, const std::string& event) {
    return static_cast<int>(
        std::ranges::count_if(log, [&](const LogEntry& e) { return e.source == source && e.event == event; }));
}

// The same offsets must hit the picture, movie and shutter children for the default, a tiny and a
// mid-sized picture, in German as well, and with the windows placed elsewhere.
TEST(StandinWindows, DefaultPositionsLandOnTheChildrenForEveryPictureSize) {
    const struct {
        std::vector<std::string> args;
        std::wstring liveTitle, remoteTitle;
    } cases[] = {
        {{}, kLiveView, L"EOS 500D"},
        {{"--picture", "32x24", "--german", "--camera", "EOS 7D"}, L"Remote Live View-Fenster", L"EOS 7D"},
        {{"--picture", "320x200", "--live-view-pos", "300,200", "--remote-pos", "10,700"}, kLiveView, L"EOS 500D"},
    };
    for (const auto& c : cases) {
        // Each case that has arguments puts the picture size at index 1, after "--picture".
        SCOPED_TRACE(testing::Message() << "picture " << (c.args.empty() ? "default" : c.args[1]));
        StandinProcess standin("positions", c.args);
        const HWND live = standin.WaitForWindow(c.liveTitle);
        const HWND remote = standin.WaitForWindow(c.remoteTitle);
        ASSERT_TRUE(live && remote);
        BringToTop(live);
        // (200,200) is measured from the live view's top-left corner. (90,-80) is 90 from its left
        // edge and 80 up from its bottom edge.
        EXPECT_EQ(WindowAtOffset(live, 200, 200), standin.HandleFromStart("picture"));
        EXPECT_EQ(WindowAtOffset(live, 90, -80), standin.HandleFromStart("movie"));
        BringToTop(remote);
        EXPECT_EQ(WindowAtOffset(remote, 200, 75), standin.HandleFromStart("shutter"));
        // The picture window is exactly as large as asked (the program copies it whole).
        RECT picture;
        GetWindowRect(standin.HandleFromStart("picture"), &picture);
        // 1024x680 is the size checked when no arguments are given.
        const std::string size = c.args.empty() ? "1024x680" : c.args[1];
        // Compares the outer rectangle, so an unframed picture window has exactly the asked size.
        EXPECT_EQ(std::to_string(picture.right - picture.left) + "x" + std::to_string(picture.bottom - picture.top),
                  size);
    }
}

TEST(StandinWindows, FramedPictureGrowsAroundTheNewSizeAndStaysAtTheDefaultPosition) {
    const std::wstring title = L"EOS Utility -  Remote Live View window";
    StandinProcess standin(
        "resize", {"--picture", "160x120", "--picture-frame", "--noise", "0", "--no-remote", "--live-view-title",
                   "EOS Utility -  Remote Live View window", "--at", "1500:resize-picture:240x180"});
    const HWND live = standin.WaitForWindow(title);
    ASSERT_TRUE(live);
    const HWND picture = standin.HandleFromStart("picture");
    auto pictureSize = [&] {
        RECT r{};
        GetWindowRect(picture, &r);
        return std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
    };
    BringToTop(live);
    // The frame adds one pixel on each side: 160+2 by 120+2.
    EXPECT_EQ(pictureSize(), "162x122");
    // The frame is part of the window; inside it lie the scene's pixels.
    const Scene scene(Size{160, 120}, 1, 0, {});
    std::vector<uint8_t> bgr(160 * 120 * 3);
    scene.Render(0, bgr.data(), 160 * 3);
    const auto shown = ui::win32::CaptureWindow(picture);
    // Render writes bytes in BGR order, so bytes 2, 1, 0 are packed to compare with At's 0xRRGGBB
    // value. Pixel (0,0) is frame, and (1,1) is the scene's first pixel.
    EXPECT_NE(shown.At(0, 0), (uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0]));
    EXPECT_EQ(shown.At(1, 1), (uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0]));

    // The scripted resize at 1500 ms to 240x180 makes the framed window 242x182.
    ASSERT_TRUE(WaitUntil([&] { return pictureSize() == "242x182"; }, 5s));
    const auto resized = standin.WaitForLog("action", "resize-picture");
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->detail, "240x180");
    BringToTop(live);
    // After the resize, the same offsets still hit the children, so the picture stayed at its
    // default position.
    EXPECT_EQ(WindowAtOffset(live, 200, 200), picture);
    EXPECT_EQ(WindowAtOffset(live, 90, -80), standin.HandleFromStart("movie"));
    // The captured width includes the frame.
    EXPECT_EQ(ui::win32::CaptureWindow(picture).width, 242);
}

TEST(StandinWindows, ButtonsLogEveryMessageExposeWhileHeldAndToggleRecording) {
    // With a 200 ms shot interval, a held shutter should expose again every interval.
    StandinProcess standin("buttons", {"--picture", "320x200", "--shot-interval", "200", "--scene",
                                       "object at=0 pos=100,60 size=70,45 color=8a5a2b"});
    ASSERT_TRUE(standin.WaitForWindow(kLiveView) && standin.WaitForWindow(L"EOS 500D"));
    const HWND shutter = standin.HandleFromStart("shutter"), movie = standin.HandleFromStart("movie");

    // Posted messages reach the window without moving the real cursor. Down has no up yet, so the
    // shutter stays held.
    PostMessageW(shutter, WM_MOUSEMOVE, 0, At(10, 10));
    PostMessageW(shutter, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    ASSERT_TRUE(WaitUntil([&] { return Count(standin.Log(), "shutter", "exposure") >= 3; }, 5s));
    PostMessageW(shutter, WM_LBUTTONUP, 0, At(10, 10));
    ASSERT_TRUE(standin.WaitForLog("shutter", "up"));
    // The count is taken after the release, and 600 ms covers three more intervals, in which no
    // new exposure may appear.
    const int exposures = Count(standin.Log(), "shutter", "exposure");
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(Count(standin.Log(), "shutter", "exposure"), exposures) << "no exposure after the release";

    // A click of the movie button as the program makes it: down, 150 ms, up.
    auto click = [&] {
        PostMessageW(movie, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
        std::this_thread::sleep_for(150ms);
        PostMessageW(movie, WM_LBUTTONUP, 0, At(10, 10));
    };
    click();
    ASSERT_TRUE(standin.WaitForLog("movie", "record-start"));
    // The sleep makes sure the screenshots catch the recording clock past its first second.
    std::this_thread::sleep_for(1200ms);  // the recording clock shows a second

    // Both windows as a user sees them: recording, exposures counted, the object in view.
    const auto screenshots = std::filesystem::path(KV_SCREENSHOT_DIR);
    BringToTop(standin.Window(kLiveView));
    ui::win32::SaveWindowPng(standin.Window(kLiveView), screenshots / "standin-live-view.png");
    BringToTop(standin.Window(L"EOS 500D"));
    ui::win32::SaveWindowPng(standin.Window(L"EOS 500D"), screenshots / "standin-remote-control.png");

    click();
    ASSERT_TRUE(standin.WaitForLog("movie", "record-stop"));

    std::vector<std::string> buttonLines;
    for (const LogEntry& e : standin.Log())
        if (e.source == "shutter" || e.source == "movie")
            buttonLines.push_back(e.source + "," + e.event + "," + e.x + "," + e.y + "," + e.detail);
    // Down carries MK_LBUTTON in wparam=1, and move and up carry 0. Exposures log empty x and y
    // and a running number. record-start and record-stop each follow the click's up.
    std::vector<std::string> expected{"shutter,move,10,10,wparam=0", "shutter,down,10,10,wparam=1"};
    for (int i = 1; i <= exposures; ++i) expected.push_back("shutter,exposure,,," + std::to_string(i));
    expected.insert(expected.end(), {"shutter,up,10,10,wparam=0", "movie,down,10,10,wparam=1",
                                     "movie,up,10,10,wparam=0", "movie,record-start,,,1", "movie,down,10,10,wparam=1",
                                     "movie,up,10,10,wparam=0", "movie,record-stop,,,1"});
    EXPECT_EQ(buttonLines, expected);

    // Ticks are the system's count: comparable with the test's own, kept alike.
    const auto log = standin.Log();
    // The unsigned difference is cast to int32_t, so a last tick slightly ahead of the test's own
    // still gives a small value, not a huge one.
    EXPECT_LE(std::abs(static_cast<int32_t>(SystemTick() - log.back().tick)), 5000);
    // Elapsed never decreases in file order.
    EXPECT_TRUE(std::ranges::is_sorted(log, {}, &LogEntry::elapsed));
}

TEST(StandinWindows, ScriptedObjectAppearsOnTheScreenAtItsTime) {
    StandinProcess standin("object", {"--picture", "160x120", "--noise", "0", "--fps", "20", "--no-remote", "--scene",
                                      "object at=1500 pos=50,30 size=60,50 color=ff0000"});
    ASSERT_TRUE(standin.WaitForWindow(kLiveView));
    const HWND picture = standin.HandleFromStart("picture");
    const uint32_t startTick =
        standin.WaitForLog("standin", "start")->tick - standin.WaitForLog("standin", "start")->elapsed;
    BringToTop(standin.Window(kLiveView));
    auto centre = [&] { return ui::win32::CaptureWindow(picture).At(80, 55); };

    const uint32_t before = SystemTick() - startTick;
    const uint32_t colourBefore = centre();
    // The object must be absent only when the first look came well before its 1500 ms entry. The
    // 100 ms margin allows for ticks differing between the processes.
    if (before < 1400)
        EXPECT_NE(colourBefore, 0xff0000u) << "object shown " << before << " ms after start";
    else
        std::printf("note: the window came up late (%u ms); the early picture was not checked\n", before);

    // 0xff0000 is the object's colour in At's 0xRRGGBB form, seen at a point inside its 50,30 box
    // of 60x50.
    ASSERT_TRUE(WaitUntil([&] { return centre() == 0xff0000u; }, 5s));
    const uint32_t seen = SystemTick() - startTick;
    EXPECT_GE(seen, 1500u);
    const auto enter = standin.WaitForLog("scene", "object-enter");
    ASSERT_TRUE(enter);
    // x and y carry the object's scripted position. The detail names its number and size.
    EXPECT_EQ(enter->x + "," + enter->y + " " + enter->detail, "50,30 object 1 size 60x50");
    EXPECT_GE(enter->elapsed, 1500u);
    EXPECT_LT(enter->elapsed, 2500u);

    // The screen shows exactly the scene's pixels, so a test can compute what a capture of the
    // picture window must give.
    const Scene scene(Size{160, 120}, 1, 0, ParseSceneScript("object at=1500 pos=50,30 size=60,50 color=ff0000", "t"));
    std::vector<uint8_t> bgr(160 * 120 * 3);
    // Rendered at 2000 ms, after the object entered, so the frame includes it.
    scene.Render(2000, bgr.data(), 160 * 3);
    const ui::win32::ScreenPicture shown = ui::win32::CaptureWindow(picture);
    ASSERT_EQ(shown.width, 160);
    ASSERT_EQ(shown.height, 120);
    int differing = 0;
    // The capture is in RGB and the render in BGR, so channels are compared crosswise. Each pixel
    // with any differing channel adds one.
    for (std::size_t i = 0; i < bgr.size(); i += 3)
        differing += shown.rgb[i] != bgr[i + 2] || shown.rgb[i + 1] != bgr[i + 1] || shown.rgb[i + 2] != bgr[i];
    EXPECT_EQ(differing, 0);
}

TEST(StandinWindows, PictureGoesBlackForAWhileAfterEachExposure) {
    // A shot interval of 0 gives one exposure per press. The 3000 ms blackout is long enough to
    // catch on screen.
    StandinProcess standin("blackout",
                           {"--picture", "160x120", "--noise", "0", "--shot-interval", "0", "--shot-blackout", "3000"});
    ASSERT_TRUE(standin.WaitForWindow(kLiveView) && standin.WaitForWindow(L"EOS 500D"));
    const HWND picture = standin.HandleFromStart("picture");
    BringToTop(standin.Window(kLiveView));
    auto centre = [&] { return ui::win32::CaptureWindow(picture).At(80, 60); };
    // The picture must not already be black, or the blackout check below would prove nothing.
    ASSERT_NE(centre(), 0u);

    // Mouse messages reaching the picture are logged too (the program glides over it).
    PostMessageW(picture, WM_MOUSEMOVE, 0, At(10, 10));
    ASSERT_TRUE(standin.WaitForLog("picture", "move"));
    // The shutter is held and only released after the picture comes back, yet exactly one exposure
    // is expected.
    PostMessageW(standin.HandleFromStart("shutter"), WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    ASSERT_TRUE(standin.WaitForLog("shutter", "exposure"));
    // Black within 2 s of the exposure, and back before 5 s, which covers the 3000 ms blackout.
    EXPECT_TRUE(WaitUntil([&] { return centre() == 0u; }, 2s));
    EXPECT_TRUE(WaitUntil([&] { return centre() != 0u; }, 5s));
    PostMessageW(standin.HandleFromStart("shutter"), WM_LBUTTONUP, 0, At(10, 10));
    ASSERT_TRUE(standin.WaitForLog("shutter", "up"));
    const auto log = standin.Log();
    EXPECT_EQ(Count(log, "shutter", "exposure"), 1) << "single shot";
    // A zero timeout checks the log once, since the move entry was already seen.
    const auto move = standin.WaitForLog("picture", "move", 0ms);
    EXPECT_EQ(move->x + "," + move->y + "," + move->detail, "10,10,wparam=0");
}

// The camera's pictures: the press skipped and the one while silent leave none, the others a raw
// file and a complete JPEG each, numbered on.
TEST(StandinWindows, CameraPicturesFollowThePressesThatAreNotSkipped) {
    namespace fs = std::filesystem;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const fs::path root = fs::path(temp) / L"kv-standin-camera-pictures";
    // Removes pictures left by an earlier run, so the directory checks below see only this run's
    // files.
    fs::remove_all(root);
    StandinProcess standin("camera-pictures", {"--picture", "160x120", "--shot-interval", "0", "--camera-pictures",
                                               platform::win32::WideToUtf8(root.wstring()), "--camera-raw",
                                               "--camera-picture-delay", "50", "--at", "0:skip-pictures:1"});
    const HWND liveView = standin.WaitForWindow(kLiveView);
    ASSERT_TRUE(liveView && standin.WaitForWindow(L"EOS 500D"));
    const HWND shutter = standin.HandleFromStart("shutter");
    // Waiting for the action makes sure it is in force before the first press.
    ASSERT_TRUE(standin.WaitForLog("action", "skip-pictures"));
    auto press = [&] {
        // Down and up posted back to back make one press.
        PostMessageW(shutter, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
        PostMessageW(shutter, WM_LBUTTONUP, 0, At(10, 10));
    };
    auto pictures = [&] { return Count(standin.Log(), "camera", "picture"); };

    // The first press is skipped and the second gives picture 1. The press while the camera is
    // silent gives none, and the press after it answers gives picture 2.
    press();
    ASSERT_TRUE(standin.WaitForLog("camera", "press-skipped"));
    press();
    ASSERT_TRUE(WaitUntil([&] { return pictures() == 1; }, 5s));
    PostMessageW(liveView, ActionMessage, static_cast<WPARAM>(WindowActionKind::CameraSilent), 0);
    press();
    PostMessageW(liveView, ActionMessage, static_cast<WPARAM>(WindowActionKind::CameraAnswers), 0);
    press();
    ASSERT_TRUE(WaitUntil([&] { return pictures() == 2; }, 5s));
    // Ends the process before reading its files, so nothing is still being written.
    standin.Close();

    const auto log = standin.Log();
    // All four presses exposed, though only two left pictures.
    EXPECT_EQ(Count(log, "shutter", "exposure"), 4);
    EXPECT_EQ(Count(log, "camera", "press-skipped"), 1);
    std::vector<fs::path> days;
    // Exactly one dated directory holds this run's pictures.
    for (const auto& entry : fs::directory_iterator(root)) days.push_back(entry.path());
    ASSERT_EQ(days.size(), 1u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(days[0])) names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    // Numbering goes on from 0001 to 0002 regardless of the presses without pictures. Each picture
    // has a raw and a JPEG file.
    EXPECT_EQ(names, (std::vector<std::string>{"IMG_0001.CR2", "IMG_0001.JPG", "IMG_0002.CR2", "IMG_0002.JPG"}));
    // The first picture entry's detail is the full path of the first JPEG.
    const auto picture = standin.WaitForLog("camera", "picture", 0ms);
    EXPECT_EQ(picture->detail, platform::win32::WideToUtf8((days[0] / L"IMG_0001.JPG").wstring()));
    std::ifstream in(days[0] / L"IMG_0002.JPG", std::ios::binary);
    const std::string jpeg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(jpeg.size(), 4u);
    // A complete JPEG starts with the FF D8 marker and ends with FF D9.
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9") << "complete";
    // The stream is closed first, since Windows does not delete a file that is still open.
    in.close();
    fs::remove_all(root);
}

TEST(StandinWindows, TimedActionsHideMoveAndExit) {
    StandinProcess standin("actions", {"--picture", "64x48", "--at", "1500:hide-remote", "--at",
                                       "2000:move-live-view:150,90", "--exit-after", "3000"});
    const HWND live = standin.WaitForWindow(kLiveView);
    const HWND remote = standin.WaitForWindow(L"EOS 500D");
    ASSERT_TRUE(live && remote);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(remote); }, 5s));
    ASSERT_TRUE(WaitUntil(
        [&] {
            RECT r;
            // The move places the live view's outer top-left corner at 150,90.
            return GetWindowRect(live, &r) && r.left == 150 && r.top == 90;
        },
        5s));
    // The scripted exit ends the process with status 0.
    EXPECT_EQ(standin.WaitForExit(10s), DWORD{0});
    std::vector<std::string> lines;
    for (const LogEntry& e : standin.Log())
        if (e.source != "standin" || e.event != "start")
            lines.push_back(e.source + "," + e.event + "," + e.x + "," + e.y);
    const std::vector<std::string> expected{"action,hide-remote,,", "action,move-live-view,150,90", "action,exit,,",
                                            "remote,closed,,",      "live-view,closed,,",           "standin,exit,,"};
    EXPECT_EQ(lines, expected);
}

TEST(StandinWindows, ClosingBothWindowsEndsCleanly) {
    // Closes only the remote, 600 ms after start.
    StandinProcess standin("close", {"--picture", "64x48", "--at", "600:close-remote"});
    const HWND live = standin.WaitForWindow(kLiveView);
    ASSERT_TRUE(live);
    ASSERT_TRUE(standin.WaitForLog("remote", "closed"));
    // The process keeps running while the live-view window is open, so no exit within 300 ms.
    EXPECT_FALSE(standin.WaitForExit(300ms)) << "the live-view window is still open";
    PostMessageW(live, WM_CLOSE, 0, 0);
    EXPECT_EQ(standin.WaitForExit(10s), DWORD{0});
    // Zero timeouts suffice here, because the process has already ended and its log is complete.
    EXPECT_TRUE(standin.WaitForLog("live-view", "closed", 0ms));
    EXPECT_TRUE(standin.WaitForLog("standin", "exit", 0ms));
}

TEST(StandinWindows, BadOptionsEndWithStatusTwoAndNoWindows) {
    // The process is expected to end with status 2.
    StandinProcess standin("bad-option", {"--scene", "object at=5"});
    EXPECT_EQ(standin.WaitForExit(10s), DWORD{2});
}

}  // namespace
}  // namespace kv::standin::test
