// TEosUtility on the real desktop against the stand-in of EOS Utility, a separate process:
// its windows found by title and position, its picture copied, its buttons clicked, as the
// stand-in's event log shows.
#include "remote/EosUtility.h"

#include "platform/Services.h"
#include "tests/support/fakes/FakeLocaleInfo.h"
#include "tests/support/fakes/FakeDebugOutput.h"
#include "tests/support/fakes/FakeShell.h"
#include "tests/support/fakes/FakeDiskSpace.h"
#include "tests/support/fakes/FakeVersionInfo.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32Desktop.h"
#include "saving/PictureFileName.h"
#include "saving/PictureSaver.h"
#include "tests/saving/JpegInspection.h"
#include "tests/saving/TempFolder.h"
#include "tests/tools/standin/StandinProcess.h"
#include "tools/eos-utility-standin/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include <windows.h>

namespace kv {
namespace {

using namespace std::chrono_literals;
using standin::test::LogEntry;
using standin::test::StandinProcess;
using standin::test::SystemTick;
using standin::test::WaitUntil;

constexpr const char* StaticScene = "object at=0 pos=60,40 size=70,50 color=8a5a2b";

WindowHandle H(HWND window) { return reinterpret_cast<WindowHandle>(window); }

std::vector<LogEntry> ButtonEvents(const StandinProcess& standin) {
    std::vector<LogEntry> events;
    for (const LogEntry& e : standin.Log())
        if ((e.source == "shutter" || e.source == "movie") && (e.event == "down" || e.event == "up"))
            events.push_back(e);
    return events;
}

class EosUtilityStandinTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSW type{};
        type.lpfnWndProc = DefWindowProcW;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        type.lpszClassName = L"KvRemoteTestProgram";
        RegisterClassW(&type);
    }

    EosUtilityStandinTest() {
        GetCursorPos(&cursorBefore);
        // The program's own window, away from the stand-in's windows.
        program = CreateWindowExW(0, L"KvRemoteTestProgram", L"Kestrelview (test)", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  1300, 800, 250, 150, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        utility.SetProgramWindow(H(program));
        params.RemoteControlWindowTitle = "EOS 500D";
    }
    ~EosUtilityStandinTest() override {
        DestroyWindow(program);
        // A cursor left on a button would send it mouse moves in the next test's windows.
        SetCursorPos(cursorBefore.x, cursorBefore.y);
    }

    // Starts the stand-in and waits for both of its windows.
    std::unique_ptr<StandinProcess> Start(const std::string& name, std::vector<std::string> args) {
        auto standin = std::make_unique<StandinProcess>(name, args);
        EXPECT_TRUE(standin->WaitForWindow(L"Remote Live View window"));
        if (std::find(args.begin(), args.end(), "--no-remote") == args.end()) {
            EXPECT_TRUE(standin->WaitForWindow(L"EOS 500D"));
        }
        return standin;
    }

    bool Connect(ConnectionKind kind) {
        const ConnectResult result = utility.Connect(kind);
        EXPECT_EQ(result.error, "");
        return result.ok;
    }

    platform::win32::Win32Clock clock;
    platform::FakeLocaleInfo locale;
    platform::FakeDebugOutput debugOutput;
    platform::FakeShell shell;
    platform::FakeVersionInfo versionInfo;
    platform::FakeDiskSpace diskSpace;
    platform::Services services{clock, locale, debugOutput, shell, versionInfo, diskSpace};
    platform::win32::Win32Desktop desktop;
    UtilityInterfaceParams params;
    TEosUtility utility{desktop, services, params};
    HWND program = nullptr;
    POINT cursorBefore{};
};

TEST_F(EosUtilityStandinTest, ConnectsInEachKindAndRaisesTheProgramLast) {
    const auto standin = Start("connect", {"--picture", "320x200"});
    const auto liveView = H(standin->Window(L"Remote Live View window"));

    ASSERT_TRUE(Connect(ConnectionKind::LiveViewOnly));
    EXPECT_EQ(utility.LiveViewWindow, liveView);
    EXPECT_EQ(utility.LiveViewPicture, H(standin->HandleFromStart("picture")));
    EXPECT_EQ(utility.RemoteControlWindow, 0u);

    ASSERT_TRUE(Connect(ConnectionKind::Photo));
    EXPECT_EQ(utility.RemoteControlWindow, H(standin->Window(L"EOS 500D")));
    EXPECT_EQ(utility.ShutterButton, H(standin->HandleFromStart("shutter")));

    ASSERT_TRUE(Connect(ConnectionKind::Movie));
    EXPECT_EQ(utility.Kind, ConnectionKind::Movie);
    EXPECT_EQ(utility.MovieRecordWindow, liveView);
    EXPECT_EQ(utility.MovieRecordButton, H(standin->HandleFromStart("movie")));
    EXPECT_TRUE(utility.CheckConnection());

    // The program's window lies above EOS Utility's windows in the Z order.
    const auto top = desktop.TopLevelWindows();
    const auto position = [&](WindowHandle w) { return std::find(top.begin(), top.end(), w) - top.begin(); };
    EXPECT_LT(position(H(program)), position(liveView));
    EXPECT_LT(position(H(program)), position(H(standin->Window(L"EOS 500D"))));
}

TEST_F(EosUtilityStandinTest, EachFailureMessage) {
    const auto standin = Start("failures", {"--picture", "320x200"});
    const struct {
        ConnectionKind kind;
        void (*arrange)(UtilityInterfaceParams&);
        std::string english, german;
    } cases[] = {
        {ConnectionKind::LiveViewOnly, [](UtilityInterfaceParams& p) { p.LiveViewWindowTitle = "Remote Live View window2"; },
         "Live view window with title \"Remote Live View window2\" not found",
         "Live view window mit Titel \"Remote Live View window2\" nicht gefunden"},
        {ConnectionKind::LiveViewOnly, [](UtilityInterfaceParams& p) { p.LiveWindowPositionX = 20000; },
         "Picture window not found at 20000/200 in live view window",
         "Kein Bildfenster im Live View window bei 20000/200 gefunden"},
        {ConnectionKind::Photo, [](UtilityInterfaceParams& p) { p.RemoteControlWindowTitle = "EOS 7D"; },
         "Remote control window with title \"EOS 7D\" not found",
         "Fernaufnahme-Fenster mit Titel \"EOS 7D\" nicht gefunden"},
        {ConnectionKind::Photo, [](UtilityInterfaceParams& p) { p.ShutterButtonY = 20000; },
         "Trigger button not found at 200/20000 in remote control window",
         "Kein Ausl\xC3\xB6seknopf im Fernaufnahme-Fenster bei 200/20000 gefunden"},
        {ConnectionKind::Movie, [](UtilityInterfaceParams& p) { p.MovieRecordButtonWindowTitle = "Movie"; },
         "Movie record button window with title \"Movie\" not found",
         "Fenster mit Movie-Aufnahme-Knopf mit Titel \"Movie\" nicht gefunden"},
        {ConnectionKind::Movie, [](UtilityInterfaceParams& p) { p.MovieRecordButtonY = 20000; },
         "Movie record button not found at 90/20000 in remote control window",
         "Kein Movie-Aufnahme-Knopf im Fernaufnahme-Fenster bei 90/20000 gefunden"},
    };
    for (const auto& c : cases) {
        const UtilityInterfaceParams saved = params;
        c.arrange(params);
        for (const bool german : {false, true}) {
            locale = german ? platform::FakeLocaleInfo::German() : platform::FakeLocaleInfo::EnglishUs();
            const ConnectResult result = utility.Connect(c.kind);
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.error, german ? c.german : c.english);
        }
        params = saved;
    }
    EXPECT_EQ(utility.Kind, ConnectionKind::LiveViewOnly);
}

TEST_F(EosUtilityStandinTest, CaptureGivesExactlyThePixelsTheStandinDrew) {
    const auto standin = Start("capture", {"--picture", "320x200", "--noise", "0", "--no-remote", "--scene", StaticScene});
    Picture picture;
    EXPECT_FALSE(utility.CaptureLiveView(&picture));  // not connected yet
    ASSERT_TRUE(Connect(ConnectionKind::LiveViewOnly));
    ASSERT_TRUE(utility.CaptureLiveView(&picture));
    ASSERT_EQ(picture.Width(), 320);
    ASSERT_EQ(picture.Height(), 200);

    const standin::Scene scene({320, 200}, 1, 0, standin::ParseSceneScript(StaticScene, "test"));
    Picture drawn(320, 200);
    scene.Render(1000, drawn.Data(), drawn.RowBytes());
    EXPECT_EQ(testing_support::MaxByteDifference(picture, drawn), 0);
}

TEST_F(EosUtilityStandinTest, CaptureIncludesTheFrameAndFollowsAnEnlargedPicture) {
    const auto standin = Start("frame", {"--picture", "320x200", "--picture-frame", "--noise", "0", "--no-remote",
                                         "--scene", StaticScene, "--at", "3000:resize-picture:400x260"});
    ASSERT_TRUE(Connect(ConnectionKind::LiveViewOnly));
    Picture picture;
    ASSERT_TRUE(utility.CaptureLiveView(&picture));
    if (!standin->WaitForLog("action", "resize-picture", 0ms)) {
        ASSERT_EQ(picture.Width(), 322);  // the one-pixel frame included
        ASSERT_EQ(picture.Height(), 202);
        const standin::Scene scene({320, 200}, 1, 0, standin::ParseSceneScript(StaticScene, "test"));
        Picture drawn(320, 200);
        scene.Render(1000, drawn.Data(), drawn.RowBytes());
        Picture inside(320, 200);
        for (int32_t y = 0; y < 200; ++y) std::copy_n(picture.Row(y + 1) + 3, inside.RowBytes(), inside.Row(y));
        EXPECT_EQ(testing_support::MaxByteDifference(inside, drawn), 0);
    } else {
        std::printf("note: the stand-in came up late; the picture before the resize was not checked\n");
    }
    ASSERT_TRUE(standin->WaitForLog("action", "resize-picture", 10s));
    ASSERT_TRUE(WaitUntil([&] { return utility.CaptureLiveView(&picture) && picture.Width() == 402; }, 5s));
    EXPECT_EQ(picture.Height(), 262);
    EXPECT_TRUE(utility.CheckConnection());
}

TEST_F(EosUtilityStandinTest, PressReleaseAndMovieClickReachTheButtonsAtTheirTime) {
    const auto standin = Start("buttons", {"--picture", "320x200", "--shot-interval", "0"});
    ASSERT_TRUE(Connect(ConnectionKind::Photo));
    const uint32_t beforePress = SystemTick();
    utility.PressShutterButton();
    ASSERT_TRUE(standin->WaitForLog("shutter", "exposure"));
    std::this_thread::sleep_for(300ms);  // held down
    const uint32_t beforeRelease = SystemTick();
    utility.ReleaseShutterButton();
    ASSERT_TRUE(standin->WaitForLog("shutter", "up"));

    ASSERT_TRUE(Connect(ConnectionKind::Movie));
    const uint32_t beforeClick = SystemTick();
    utility.ClickMovieRecordButton();
    ASSERT_TRUE(standin->WaitForLog("movie", "record-start"));

    const auto events = ButtonEvents(*standin);
    ASSERT_EQ(events.size(), 4u);
    const struct {
        const char* source;
        const char* event;
        const char* detail;
        uint32_t notBefore;
    } expected[] = {{"shutter", "down", "wparam=1", beforePress},
                    {"shutter", "up", "wparam=0", beforeRelease},
                    {"movie", "down", "wparam=1", beforeClick},
                    {"movie", "up", "wparam=0", beforeClick + 150}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].source, expected[i].source);
        EXPECT_EQ(events[i].event, expected[i].event);
        EXPECT_EQ(events[i].x + "/" + events[i].y, "10/10");
        EXPECT_EQ(events[i].detail, expected[i].detail);
        // The two processes' ticks may differ by a millisecond.
        EXPECT_LE(static_cast<int32_t>(expected[i].notBefore - events[i].tick), 1) << "logged before it was sent";
        EXPECT_LE(static_cast<int32_t>(events[i].tick - expected[i].notBefore), 2000) << "arrived late";
    }
    // The log holds when the stand-in handled each message, which may be later than it was
    // posted; so the release and the movie button's up are checked against the earliest
    // moment they could have been posted: after the hold, and 150 ms into the click.
    EXPECT_EQ(GetForegroundWindow(), program);         // the foreground is handed back
}

TEST_F(EosUtilityStandinTest, CheckConnectionTurnsFalseWhenTheStandinClosesAWindow) {
    const auto standin = Start("close", {"--picture", "320x200", "--at", "2500:close-remote"});
    ASSERT_TRUE(Connect(ConnectionKind::Photo));
    EXPECT_TRUE(utility.CheckConnection());
    ASSERT_TRUE(standin->WaitForLog("remote", "closed", 10s));
    EXPECT_FALSE(utility.CheckConnection());
    ASSERT_TRUE(Connect(ConnectionKind::Movie));
    EXPECT_TRUE(utility.CheckConnection());  // a movie connection does not need the remote-control window
    const ConnectResult result = utility.Connect(ConnectionKind::Photo);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Remote control window with title \"EOS 500D\" not found");
}

TEST_F(EosUtilityStandinTest, ShowPositionGlidesTheCursorOntoTheShutterButton) {
    const auto standin = Start("glide", {"--picture", "320x200"});
    ASSERT_TRUE(Connect(ConnectionKind::Photo));
    SetCursorPos(5, 5);
    utility.ShowPosition(utility.ShutterButton, 100);
    RECT shutter;
    GetWindowRect(reinterpret_cast<HWND>(utility.ShutterButton), &shutter);
    POINT cursor;
    GetCursorPos(&cursor);
    // Under Wine the X server's pointer sometimes reports the warped position a pixel off.
    EXPECT_NEAR(cursor.x, shutter.left + 10, 1);
    EXPECT_NEAR(cursor.y, shutter.top + 10, 1);
    ASSERT_TRUE(WaitUntil([&] {
        const auto log = standin->Log();
        return std::any_of(log.begin(), log.end(), [](const LogEntry& e) {
            return e.source == "shutter" && e.event == "move" && e.x == "10" && e.y == "10";
        });
    }, 5s));
}

TEST_F(EosUtilityStandinTest, SavedPicturesGoToTheDayFolderAndNeverReplaceAHiddenOne) {
    const auto standin = Start("save", {"--picture", "320x200", "--noise", "0", "--no-remote", "--scene", StaticScene});
    ASSERT_TRUE(Connect(ConnectionKind::LiveViewOnly));
    Picture picture;
    ASSERT_TRUE(utility.CaptureLiveView(&picture));

    testing_support::TempFolder root;
    SYSTEMTIME today;
    GetLocalTime(&today);
    char day[16];
    std::snprintf(day, sizeof day, "%04u_%02u_%02u", today.wYear, today.wMonth, today.wDay);
    const std::filesystem::path folder = root.Path() / day;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "img_0000.jpg") << "hidden picture";
    SetFileAttributesW((folder / "img_0000.jpg").wstring().c_str(), FILE_ATTRIBUTE_HIDDEN);

    // The hidden file is not counted, so the name offered is the one it holds...
    EXPECT_EQ(MakePictureFileName(clock, UserLanguage(locale), root.Utf8(), "yyyy_mm_dd", "img_", "jpg"),
              root.Utf8() + "\\" + day + "\\img_0000.jpg");
    // ...but saving never replaces it.
    PictureSaver saver(services);
    const std::string first = saver.Save(picture, root.Utf8(), "img_");
    const std::string second = saver.Save(picture, root.Utf8(), "img_");
    EXPECT_EQ(first, root.Utf8() + "\\" + day + "\\img_0001.jpg");
    EXPECT_EQ(second, root.Utf8() + "\\" + day + "\\img_0002.jpg");
    std::string kept;
    std::getline(std::ifstream(folder / "img_0000.jpg"), kept);
    EXPECT_EQ(kept, "hidden picture");

    const Picture decoded = testing_support::DecodeJpeg(testing_support::ReadWholeFile(second));
    EXPECT_LE(testing_support::MaxByteDifference(decoded, picture), 3);
}

}  // namespace
}  // namespace kv
