/*
 * Drives TEosUtility against a fake desktop with a live-view window and a remote-control window
 * beside the program's own window. A fake clock makes every wait show up as a tick difference.
 * Connect must succeed for a kind before the press, click, capture and visibility operations have
 * windows to work on. It fills the handle fields from window titles and from offsets resolved
 * inside the windows found, and on failure it returns a message in the locale current at that
 * call. The tests compare the recorded desktop events, cursor placements and ticks with the
 * expected order and timing.
 */
#include "remote/EosUtility.h"

#include "tests/support/fakes/FakeDesktop.h"
#include "tests/support/fakes/FakeServices.h"
#include "motion/LiveView.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kv {
namespace {

using platform::FakeDesktop;
using platform::ScreenPoint;
using platform::ScreenRect;
using EventKind = FakeDesktop::EventKind;

// EOS Utility's windows as the fake desktop shows them, beside the program's window.
class EosUtilityTest : public testing::Test {
public:
    // The offsets in the notes land inside their windows. 200/200 in the live view is (300, 300),
    // in the picture. 90/-80 counts back from the bottom to (190, 620), in the movie button.
    // 200/75 in the remote window is (1200, 175), in the shutter button. The clock starts at 5000,
    // so event ticks are absolute.
    EosUtilityTest() {
        fakes.clock.SetTickCount(5000);
        program = desktop.AddWindow(0, "Kestrelview 1.1", "TFormMain", {0, 0, 500, 400});
        liveView = desktop.AddWindow(0, "Remote Live View window", "Frame", {100, 100, 900, 700});
        picture = desktop.AddWindow(liveView, "", "Picture", {110, 130, 750, 554});  // 640 x 424, holds 200/200
        movieButton = desktop.AddWindow(liveView, "", "Button", {180, 610, 260, 640});  // holds 90/-80
        remote = desktop.AddWindow(0, "EOS 500D", "Frame", {1000, 100, 1400, 400});
        shutter = desktop.AddWindow(remote, "", "Button", {1180, 160, 1260, 190});  // holds 200/75
        params.RemoteControlWindowTitle = "EOS 500D";
        utility.SetProgramWindow(program);
    }

    // Checks that the error text is empty exactly when the connect succeeded, so every call
    // through this helper also verifies that pairing.
    bool Connect(ConnectionKind kind) {
        const ConnectResult result = utility.Connect(kind);
        EXPECT_EQ(result.error.empty(), result.ok) << result.error;
        return result.ok;
    }

    // Returns the failure text and fails the test if the connect succeeds instead.
    std::string ConnectError(ConnectionKind kind) {
        const ConnectResult result = utility.Connect(kind);
        EXPECT_FALSE(result.ok);
        return result.error;
    }

    platform::FakeServices fakes;
    FakeDesktop desktop{&fakes.clock};
    // Tests change params after utility is built, and the next Connect uses the changed values.
    UtilityInterfaceParams params;
    TEosUtility utility{desktop, fakes.Get(), params};
    WindowHandle program, liveView, picture, movieButton, remote, shutter;
};

TEST_F(EosUtilityTest, ConnectFindsTheWindowsEachKindNeeds) {
    // A Photo connect needs the live view, its picture, the remote-control window and the shutter
    // button; it does not look for a movie window, which stays 0.
    ASSERT_TRUE(Connect(ConnectionKind::Photo));
    EXPECT_EQ(utility.Kind, ConnectionKind::Photo);
    EXPECT_EQ(utility.LiveViewWindow, liveView);
    EXPECT_EQ(utility.LiveViewPicture, picture);
    EXPECT_EQ(utility.RemoteControlWindow, remote);
    EXPECT_EQ(utility.ShutterButton, shutter);
    EXPECT_EQ(utility.MovieRecordWindow, 0u);

    ASSERT_TRUE(Connect(ConnectionKind::Movie));
    EXPECT_EQ(utility.Kind, ConnectionKind::Movie);
    EXPECT_EQ(utility.MovieRecordWindow, liveView);  // by default the live-view window holds the button
    EXPECT_EQ(utility.MovieRecordButton, movieButton);
    EXPECT_EQ(utility.ShutterButton, shutter);  // kept from before
}

TEST_F(EosUtilityTest, LiveViewOnlyNeverTouchesTheButtonFields) {
    // Distinct values, so any write by a live-view-only connect would show in the comparison
    // below.
    utility.RemoteControlWindow = 11;
    utility.ShutterButton = 12;
    utility.MovieRecordWindow = 13;
    utility.MovieRecordButton = 14;
    ASSERT_TRUE(Connect(ConnectionKind::LiveViewOnly));
    EXPECT_EQ(utility.Kind, ConnectionKind::LiveViewOnly);
    EXPECT_EQ(utility.LiveViewPicture, picture);
    EXPECT_EQ((std::vector<WindowHandle>{utility.RemoteControlWindow, utility.ShutterButton, utility.MovieRecordWindow,
                                         utility.MovieRecordButton}),
              (std::vector<WindowHandle>{11, 12, 13, 14}));
}

TEST_F(EosUtilityTest, ConnectRaisesTheLiveViewLooksAfterAPauseAndRaisesTheProgramLast) {
    ASSERT_TRUE(Connect(ConnectionKind::LiveViewOnly));
    // The live view is raised and made foreground at 5000. Its picture is then looked up at (300,
    // 300), and the program is brought to the top at 5100, with no other event in between.
    const std::vector<FakeDesktop::Event> expected = {
        {EventKind::BringToTop, liveView, 0, 0, 0, {}, 5000},
        {EventKind::SetForeground, liveView, 0, 0, 0, {}, 5000},
        {EventKind::BringToTop, program, 0, 0, 0, {}, 5100},
    };
    EXPECT_EQ(desktop.Events(), expected);
    EXPECT_EQ(desktop.PointQueries(), (std::vector<ScreenPoint>{{300, 300}}));  // 200/200 inside, after 100 ms
    EXPECT_EQ(desktop.ZOrder().front(), program);
}

TEST_F(EosUtilityTest, EveryFailureRaisesTheProgramAndKeepsTheKind) {
    ASSERT_TRUE(Connect(ConnectionKind::Photo));
    // With the remote window closed, the next Photo connect fails at the remote-control search.
    desktop.Close(remote);
    desktop.ClearEvents();
    ConnectError(ConnectionKind::Photo);
    // A failed connect leaves Kind as it was.
    EXPECT_EQ(utility.Kind, ConnectionKind::Photo);
    EXPECT_EQ(utility.RemoteControlWindow, 0u);  // assigned even though the search found nothing
    EXPECT_EQ(utility.ShutterButton, shutter);   // later fields keep their values
    EXPECT_EQ(desktop.Events().back().kind, EventKind::BringToTop);
    EXPECT_EQ(desktop.Events().back().window, program);
    EXPECT_EQ(desktop.ZOrder().front(), program);
    EXPECT_NO_THROW(utility.PressShutterButton());  // the mode check follows the last success
}

// One failing connect. arrange changes the fixture's params before the attempt, and the two texts
// are the messages expected under an English and a German locale.
struct FailureCase {
    const char* name;
    ConnectionKind kind;
    std::function<void(EosUtilityTest&)> arrange;
    const char* english;
    const char* german;
};

// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ConnectFailureTest : public EosUtilityTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ConnectFailureTest, NamesTheMissingWindowInTheUsersLanguage) {
    // The same failure is provoked twice, with the locale switched in between, so the message
    // language is picked at each call, not when utility is built.
    GetParam().arrange(*this);
    EXPECT_EQ(ConnectError(GetParam().kind), GetParam().english);
    fakes.locale = platform::FakeLocaleInfo::German();
    EXPECT_EQ(ConnectError(GetParam().kind), GetParam().german);
    // No case has a successful connect, and Kind still reads LiveViewOnly even after failed Photo
    // and Movie attempts.
    EXPECT_EQ(utility.Kind, ConnectionKind::LiveViewOnly);
}

// Each case breaks one lookup. "Remote  Live view " folds its doubled blank but differs from the
// real title in the case of "view". "   " normalises to nothing. 500/75 in the remote window is
// (1500, 175), right of its edge at 1400. 90/700 is (190, 800), below the live view's bottom at
// 700.
INSTANTIATE_TEST_SUITE_P(
    Messages, ConnectFailureTest,
    testing::Values(
        FailureCase{"NoLiveView", ConnectionKind::LiveViewOnly,
                    [](EosUtilityTest& t) { t.params.LiveViewWindowTitle = "Remote  Live view "; },
                    "Live view window with title \"Remote  Live view \" not found",
                    "Live view window mit Titel \"Remote  Live view \" nicht gefunden"},
        FailureCase{"BlankLiveViewTitle", ConnectionKind::Photo,
                    [](EosUtilityTest& t) { t.params.LiveViewWindowTitle = "   "; },
                    "Live view window with title \"   \" not found",
                    "Live view window mit Titel \"   \" nicht gefunden"},
        FailureCase{"NothingAtPicturePosition", ConnectionKind::LiveViewOnly,
                    [](EosUtilityTest& t) {
                        // -2000 counts back from the live view's right edge: 800 - 2000 = -1200.
                        // The point is therefore (100 - 1200, 110), and the message shows the
                        // resolved -1200.
                        t.params.LiveWindowPositionX = -2000;
                        t.params.LiveWindowPositionY = 10;
                    },
                    "Picture window not found at -1200/10 in live view window",
                    "Kein Bildfenster im Live View window bei -1200/10 gefunden"},
        FailureCase{"EmptyCameraType", ConnectionKind::Photo,
                    [](EosUtilityTest& t) { t.params.RemoteControlWindowTitle = ""; },
                    "Remote control window with title \"\" not found",
                    "Fernaufnahme-Fenster mit Titel \"\" nicht gefunden"},
        FailureCase{"NothingAtShutterPosition", ConnectionKind::Photo,
                    [](EosUtilityTest& t) { t.params.ShutterButtonX = 500; },
                    "Trigger button not found at 500/75 in remote control window",
                    "Kein Ausl\xC3\xB6seknopf im Fernaufnahme-Fenster bei 500/75 gefunden"},
        FailureCase{"NoMovieWindow", ConnectionKind::Movie,
                    [](EosUtilityTest& t) { t.params.MovieRecordButtonWindowTitle = "Movie"; },
                    "Movie record button window with title \"Movie\" not found",
                    "Fenster mit Movie-Aufnahme-Knopf mit Titel \"Movie\" nicht gefunden"},
        FailureCase{"NothingAtMoviePosition", ConnectionKind::Movie,
                    [](EosUtilityTest& t) { t.params.MovieRecordButtonY = 700; },
                    "Movie record button not found at 90/700 in remote control window",
                    "Kein Movie-Aufnahme-Knopf im Fernaufnahme-Fenster bei 90/700 gefunden"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The live view and its picture are found and stored before the remote-control title is tried, so
// an empty camera type fails only at that later step.
TEST_F(EosUtilityTest, EmptyCameraTypeFailsAfterFindingTheLiveViewAndItsPicture) {
    params.RemoteControlWindowTitle.clear();
    ConnectError(ConnectionKind::Photo);
    EXPECT_EQ(utility.LiveViewWindow, liveView);
    EXPECT_EQ(utility.LiveViewPicture, picture);
}

TEST_F(EosUtilityTest, AnyWindowAtThePositionCountsEvenAnotherProgramsOne) {
    // A window of another program lies over the spot where the picture window is.
    const auto other = desktop.AddWindow(0, "Notepad", "Edit", {290, 290, 310, 310});
    // Connect puts the live view on top first, so the picture window is found after all...
    ASSERT_TRUE(Connect(ConnectionKind::LiveViewOnly));
    EXPECT_EQ(utility.LiveViewPicture, picture);
    // ...unless the other window is a child of the live view lying above the picture.
    const auto overlay = desktop.AddWindow(liveView, "", "Overlay", {290, 290, 310, 310});
    ASSERT_TRUE(Connect(ConnectionKind::LiveViewOnly));
    // The lookup takes whichever window lies at the point, whatever its class.
    EXPECT_EQ(utility.LiveViewPicture, overlay);
    (void)other;
}

TEST_F(EosUtilityTest, CheckConnectionTestsTheWindowsOfTheCurrentKind) {
    EXPECT_FALSE(utility.CheckConnection());  // nothing found yet
    ASSERT_TRUE(Connect(ConnectionKind::Photo));
    EXPECT_TRUE(utility.CheckConnection());
    desktop.Close(shutter);
    // Closing the shutter button breaks a Photo connection.
    EXPECT_FALSE(utility.CheckConnection());

    ASSERT_TRUE(Connect(ConnectionKind::Movie));
    desktop.Close(remote);
    EXPECT_TRUE(utility.CheckConnection());  // a movie connection ignores the remote-control window
    desktop.Close(picture);
    // A Movie connection still depends on the picture window.
    EXPECT_FALSE(utility.CheckConnection());
}

// Connect raises the program's window, which here lies over the live picture.
TEST_F(EosUtilityTest, TheLivePictureCountsAsVisibleOnlyUncoveredWhollyOnTheScreenAndNotMinimised) {
    using V = LiveViewVisibility;
    EXPECT_TRUE(utility.CheckLiveView().Visible()) << "nothing to judge before a connection";
    ASSERT_TRUE(Connect(ConnectionKind::Photo));
    // The program's window {0, 0, 500, 400} overlaps the picture {110, 130, 750, 554}, so the
    // verdict names the program's title.
    EXPECT_EQ(utility.CheckLiveView(), (LiveViewVerdict{V::Covered, "Kestrelview 1.1"}));
    desktop.Get(program).rect = {0, 0, 105, 400};  // over the live-view window's frame only
    // Its right edge at 105 stops short of the picture's left edge at 110.
    EXPECT_TRUE(utility.CheckLiveView().Visible());

    const WindowHandle other = desktop.AddWindow(0, "Notepad", "Edit", {700, 500, 1000, 800});
    // The new window overlaps the picture's bottom right corner, from (700, 500) to (750, 554).
    EXPECT_EQ(utility.CheckLiveView(), (LiveViewVerdict{V::Covered, "Notepad"}));
    const std::pair<const char*, std::function<void(FakeDesktop::Window&)>> harmless[] = {
        {"hidden", [](auto& w) { w.visible = false; }},
        {"minimised", [](auto& w) { w.minimised = true; }},
        {"cloaked", [](auto& w) { w.cloaked = true; }},
    };
    // Each change is undone after its check, so the next one starts again from a covering window.
    for (const auto& [name, change] : harmless) {
        FakeDesktop::Window& window = desktop.Get(other);
        const FakeDesktop::Window before = window;
        change(window);
        EXPECT_TRUE(utility.CheckLiveView().Visible()) << name;
        window = before;
    }
    desktop.BringToTop(liveView);
    EXPECT_TRUE(utility.CheckLiveView().Visible()) << "a window below covers nothing";

    // A single monitor starting at x 200 leaves the picture's left edge at 110 off the screen. A
    // second monitor reaching x 200 from the left closes the gap.
    desktop.SetMonitors({{{200, 0, 1920, 1080}, {200, 0, 1920, 1040}}});
    EXPECT_EQ(utility.CheckLiveView().visibility, V::OffScreen);
    desktop.SetMonitors({{{200, 0, 1920, 1080}, {200, 0, 1920, 1040}}, {{-1080, 0, 200, 1024}, {-1080, 0, 200, 1024}}});
    EXPECT_TRUE(utility.CheckLiveView().Visible()) << "across two monitors";

    desktop.Get(liveView).rect = {100, 100, 400, 300};
    // With the live view at {100, 100, 400, 300}, only 110..400 by 130..300 of the picture shows,
    // which is OffScreen rather than TooSmall. At {100, 100, 160, 400} only 50 pixels of width
    // remain.
    EXPECT_EQ(utility.CheckLiveView().visibility, V::OffScreen) << "clipped by its own window";
    desktop.Get(liveView).rect = {100, 100, 160, 400};
    EXPECT_EQ(utility.CheckLiveView().visibility, V::TooSmall) << "shrunk to a sliver";
    desktop.Get(liveView).minimised = true;
    EXPECT_EQ(utility.CheckLiveView().visibility, V::Minimised);
}

TEST_F(EosUtilityTest, TheProgramsWindowIsPlacedBesideTheLiveViewWindow) {
    EXPECT_FALSE(utility.PlaceBesideLiveView({0, 0, 760, 600})) << "no live view yet";
    ASSERT_TRUE(Connect(ConnectionKind::LiveViewOnly));
    // The 760 x 600 window goes right of the live view, from 900 to 1660, with its top level at
    // 100.
    EXPECT_EQ(utility.PlaceBesideLiveView({0, 0, 760, 600}), (ScreenRect{900, 100, 1660, 700}));
    desktop.SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}, {{-1920, 0, 0, 1080}, {-1920, 0, 0, 1040}}});
    desktop.Get(liveView).rect = {-1000, 100, -200, 700};
    // On the right it would span -200 to 560, past the live view's monitor, whose right edge is 0.
    // So it goes left: -1000 - 760 = -1760.
    EXPECT_EQ(utility.PlaceBesideLiveView({0, 0, 760, 600}), (ScreenRect{-1760, 100, -1000, 700}))
        << "on the live view's monitor, left of it where the right has no room";
}

TEST_F(EosUtilityTest, CaptureCopiesThePictureWindowAtItsCurrentSize) {
    Picture target(2, 2);
    target.Data()[0] = 77;
    const Picture before = target;
    EXPECT_FALSE(utility.CaptureLiveView(&target));  // no picture window yet
    EXPECT_EQ(target, before);

    ASSERT_TRUE(Connect(ConnectionKind::LiveViewOnly));
    // A null target is refused even once a picture window is known.
    EXPECT_FALSE(utility.CaptureLiveView(static_cast<Picture*>(nullptr)));
    desktop.Get(picture).fillRed = 200;
    // target is resized from 2 x 2 to the picture window's 640 x 424 in 3-byte pixels.
    ASSERT_TRUE(utility.CaptureLiveView(&target));
    EXPECT_EQ(target.Width(), 640);
    EXPECT_EQ(target.Height(), 424);
    EXPECT_EQ(target.Format(), PixelFormat::Rgb24);
    // The third byte of the last pixel of the last row carries the red fill.
    EXPECT_EQ(target.Row(423)[3 * 639 + 2], 200);

    desktop.Get(picture).rect = {110, 130, 1134, 810};  // EOS Utility enlarges its picture
    LiveView live;
    // The capture fills the LiveView's own picture, sized to the window's new 1024 x 680.
    ASSERT_TRUE(utility.CaptureLiveView(&live.PictureToFill()));
    EXPECT_EQ(live.LivePicture().Width(), 1024);
    EXPECT_EQ(live.LivePicture().Height(), 680);

    // Kept to show that the failing captures below leave target as the last good capture.
    const Picture captured = target;
    desktop.Get(picture).rect = {110, 130, 110, 500};  // empty
    EXPECT_FALSE(utility.CaptureLiveView(&target));
    desktop.Get(picture).rect = {110, 130, 750, 554};
    desktop.Get(picture).captureFails = true;
    // A capture failure reported by the desktop also returns false.
    EXPECT_FALSE(utility.CaptureLiveView(&target));
    EXPECT_EQ(target, captured);
}

// Sent, not posted: a window of EOS Utility being dragged would take a posted up from its queue.
TEST_F(EosUtilityTest, PressAndReleaseAreSentToTheShutterButtonsPoint10_10AndHandTheForegroundBack) {
    ASSERT_TRUE(Connect(ConnectionKind::Photo));
    desktop.ClearEvents();
    utility.PressShutterButton();
    utility.ReleaseShutterButton();
    // Both offsets of 10 go into one value, one in the high and one in the low 16 bits, as the
    // press and release messages carry a point.
    const intptr_t point = (10 << 16) | 10;
    // For each call, the button is made active, the message is sent with 1 for the press and 0 for
    // the release, and then active and foreground go back to the program. Every event happens at
    // tick 5200, so neither call waits.
    const std::vector<FakeDesktop::Event> expected = {
        {EventKind::SetActive, shutter, 0, 0, 0, {}, 5200},
        {EventKind::Send, shutter, 0x0201, 1, point, {}, 5200},
        {EventKind::SetActive, program, 0, 0, 0, {}, 5200},
        {EventKind::SetForeground, program, 0, 0, 0, {}, 5200},
        {EventKind::SetActive, shutter, 0, 0, 0, {}, 5200},
        {EventKind::Send, shutter, 0x0202, 0, point, {}, 5200},
        {EventKind::SetActive, program, 0, 0, 0, {}, 5200},
        {EventKind::SetForeground, program, 0, 0, 0, {}, 5200},
    };
    EXPECT_EQ(desktop.Events(), expected);
}

TEST_F(EosUtilityTest, MovieClickIsDownThen150MsThenUp) {
    ASSERT_TRUE(Connect(ConnectionKind::Movie));
    desktop.ClearEvents();
    utility.ClickMovieRecordButton();
    const auto posts = desktop.EventsOf(EventKind::Send);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].window, movieButton);
    EXPECT_EQ(posts[0].message, 0x0201u);
    EXPECT_EQ(posts[1].window, movieButton);
    EXPECT_EQ(posts[1].message, 0x0202u);
    // The 150 ms wait between down and up shows as the tick difference.
    EXPECT_EQ(posts[1].tick - posts[0].tick, 150u);
    // After the click, the foreground goes back to the program.
    EXPECT_EQ(desktop.Events().back().kind, EventKind::SetForeground);
    EXPECT_EQ(desktop.Events().back().window, program);
}

// A press made from one of the program's dialogs leaves the dialog in front.
TEST_F(EosUtilityTest, APressFromADialogHandsTheForegroundBackToTheDialog) {
    ASSERT_TRUE(Connect(ConnectionKind::Photo));
    const WindowHandle dialog = desktop.AddWindow(0, "Shooting settings", "TForm", {50, 50, 400, 500});
    // The program's last active popup is the window that active and foreground are handed back to.
    desktop.Get(program).lastActivePopup = dialog;
    utility.PressShutterButton();
    EXPECT_EQ(desktop.Foreground(), dialog);
    EXPECT_EQ(desktop.Active(), dialog);
    utility.ReleaseShutterButton();
    EXPECT_EQ(desktop.Foreground(), dialog);
}

TEST_F(EosUtilityTest, PressOperationsRefuseAConnectionOfTheWrongKind) {
    const struct {
        ConnectionKind kind;
        void (TEosUtility::*operation)();
        const char* english;
        const char* german;
    } cases[] = {
        {ConnectionKind::Movie, &TEosUtility::PressShutterButton, "EOS Utility not in Live View Foto mode!",
         "EOS Utility ist nicht im Live View Foto Modus!"},
        {ConnectionKind::LiveViewOnly, &TEosUtility::PressShutterButton, "EOS Utility not in Live View Foto mode!",
         "EOS Utility ist nicht im Live View Foto Modus!"},
        {ConnectionKind::Movie, &TEosUtility::ReleaseShutterButton, "EOS Utility not in Live View FOTO mode!",
         "EOS Utility ist nicht im Live View FOTO-Modus!"},
        {ConnectionKind::LiveViewOnly, &TEosUtility::ReleaseShutterButton, "EOS Utility not in Live View FOTO mode!",
         "EOS Utility ist nicht im Live View FOTO-Modus!"},
        {ConnectionKind::Photo, &TEosUtility::ClickMovieRecordButton, "EOS Utility not in Live View MOVIE  mode!",
         "EOS Utility ist nicht im Live View MOVIE-Modus!"},
        {ConnectionKind::LiveViewOnly, &TEosUtility::ClickMovieRecordButton,
         "EOS Utility not in Live View MOVIE  mode!", "EOS Utility ist nicht im Live View MOVIE-Modus!"},
    };
    // Each pair connects the wrong kind first. The locale is reset to English at the top because
    // the inner loop leaves it German.
    for (const auto& c : cases) {
        fakes.locale = platform::FakeLocaleInfo::EnglishUs();
        ASSERT_TRUE(Connect(c.kind));
        desktop.ClearEvents();
        // The operation runs once per language and must throw before touching the desktop, which
        // the empty event list confirms.
        for (const char* message : {c.english, c.german}) {
            try {
                (utility.*c.operation)();
                ADD_FAILURE() << "no error for " << message;
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), message);
            }
            fakes.locale = platform::FakeLocaleInfo::German();
        }
        EXPECT_TRUE(desktop.Events().empty()) << c.english;
    }
}

TEST_F(EosUtilityTest, ShowPositionGlidesInStepsOntoPoint10_10) {
    ASSERT_TRUE(Connect(ConnectionKind::Photo));
    // The target is the button's top left plus 10, (1190, 170), and 500 ms gives 10 steps, step k
    // at (1160 + 3k, 150 + 2k). Step 6, (1178, 162), lies left of the button's edge at 1180. Step
    // 7, (1181, 164), is the first inside.
    desktop.SetCursorPosition({1160, 150});  // inside the remote window, left of and above the button
    desktop.ClearEvents();
    const uint32_t start = fakes.clock.TickCount();
    utility.ShowPosition(shutter, 500);

    // Steps 1 to 6 lie left of or above the button: for them only the 5 ms wait happens.
    const auto cursor = desktop.EventsOf(EventKind::SetCursor);
    ASSERT_EQ(cursor.size(), 6u);  // steps 7 to 10, one pixel short, the target
    EXPECT_EQ(cursor[0].point, (ScreenPoint{1181, 164}));
    EXPECT_EQ(cursor[3].point, (ScreenPoint{1190, 170}));
    EXPECT_EQ(cursor[4].point, (ScreenPoint{1189, 169}));
    EXPECT_EQ(cursor[5].point, (ScreenPoint{1190, 170}));
    const auto moves = desktop.EventsOf(EventKind::Post);
    // Each cursor placement is paired with a posted move to the button, the last one at its point
    // 10/10.
    EXPECT_EQ(moves.size(), cursor.size());
    EXPECT_EQ(moves.back().window, shutter);
    EXPECT_EQ(moves.back().message, 0x0200u);
    EXPECT_EQ(moves.back().lParam, (10 << 16) | 10);
    // The ten steps wait 5 ms each. The four inside steps add 100 ms each, and the short point and
    // the target add 105 ms each.
    EXPECT_EQ(fakes.clock.TickCount() - start, 10u * 5u + 4u * 100u + 2u * 105u);  // 100 ms per point inside
    EXPECT_EQ(desktop.Foreground(), remote);  // the foreground is not handed back
}

TEST_F(EosUtilityTest, ShowPositionMovesOnlyOnStepsInsideTheWindow) {
    ASSERT_TRUE(Connect(ConnectionKind::Photo));
    desktop.SetCursorPosition({0, 0});
    desktop.ClearEvents();
    utility.ShowPosition(shutter, 100);  // 2 steps: (595, 85) lies outside the button
    const auto cursor = desktop.EventsOf(EventKind::SetCursor);
    // Only step 2, the target, lies inside; then come the short point and the target again.
    ASSERT_EQ(cursor.size(), 3u);
    EXPECT_EQ(cursor[0].point, (ScreenPoint{1190, 170}));
    EXPECT_EQ(cursor[1].point, (ScreenPoint{1189, 169}));
}

TEST_F(EosUtilityTest, ShowPositionWithoutAWindowDoesNothing) {
    desktop.ClearEvents();
    utility.ShowPosition(0, 500);
    // Neither handle 0 nor a handle no window has produces any desktop event.
    utility.ShowPosition(0x7777, 500);
    EXPECT_TRUE(desktop.Events().empty());
}

}  // namespace
}  // namespace kv
