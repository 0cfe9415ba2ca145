// The program's behaviour over time, as timelines: EOS Utility's windows on a fake desktop, the
// fake clock moved by the headless backend's timers.
#include "ProgramScenario.h"

#include "dialogs/FormParamsEosUtility.h"
#include "dialogs/FormQueryCameraType.h"
#include "dialogs/FormAbout.h"
#include "dialogs/FormParamsShooting.h"
#include "events/EventCsv.h"
#include "platform/FilePath.h"

#include <filesystem>
#include <fstream>

namespace kv::test {
namespace {

using Presses = std::vector<std::string>;

constexpr uint32_t RefreshPeriod = 200;

// Connected, stable and armed, with nothing in the picture.
class Armed : public ProgramScenario {
protected:
    void SetUp() override {
        StartProgram();
        ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
        Wait(RefreshPeriod);  // the refresh enables the controls of the new state
        Main().AutoShootSpeedButton.Click();
        ASSERT_TRUE(WaitForState(RunState::Monitoring, 300));
        desktop.ClearEvents();
    }
    // Typed into the shooting settings and taken by their OK, without the run's pause for a
    // dialog.
    void SetShooting(ui::Edit TParamsFormShooting::*edit, const std::string& text) {
        TParamsFormShooting& dialog = *windows->formParamsShooting;
        (dialog.*edit).SetText(text);
        dialog.OkButton.Click();
    }
    // The mode can be changed only while Ready: disarmed, changed, armed again.
    void ChooseMode(int item) {
        Main().AutoShootSpeedButton.Click();
        ASSERT_TRUE(WaitForState(RunState::Ready, 300));
        Wait(RefreshPeriod);
        Main().ModeComboBox.Select(item);
        Main().AutoShootSpeedButton.Click();
        ASSERT_TRUE(WaitForState(RunState::Monitoring, 300));
        desktop.ClearEvents();
    }
};

TEST_F(ProgramScenario, StartConnectsStabilisesAndWaitsUnarmed) {
    StartProgram();
    EXPECT_EQ(Main().State(), RunState::Connecting);
    EXPECT_FALSE(Main().PanelCenter.Visible()) << "the welcome text shows while not connected";
    ASSERT_TRUE(WaitForState(RunState::Stabilizing, 1500));
    EXPECT_EQ(Main().StatusText(), "Connected to EOS Utility Live View");
    EXPECT_EQ(Main().LiveImageEnVect.Displayed().Width(), 160) << "the live picture was captured";
    ASSERT_TRUE(WaitForState(RunState::Ready, 4000)) << "three quiet intervals of at most 1000 ms";
    Wait(300);
    EXPECT_TRUE(Main().PanelCenter.Visible());
    EXPECT_EQ(Main().Core().MonitorTimer.Interval(), 1000u) << "the user's interval, 1 sec";
    EXPECT_EQ(StatesEntered(), (std::vector<std::string>{"Connecting", "Stabilizing", "Ready"}));
    EXPECT_EQ(Main().StatusBar1.PanelText(2), "0/999");
    EXPECT_EQ(ButtonPresses(), Presses{"shutter up"}) << "a shutter left pressed is released once";
}

TEST_F(ProgramScenario, FirstStartAsksForTheCameraType) {
    std::vector<std::string> asked;
    backend.onModal = [&](ui::Form& form) {
        asked.push_back(form.Name());
        windows->formQueryCameraType->CameraTypeComboBox.Type(" EOS 500D ");
        windows->formQueryCameraType->OkButton.Click();
    };
    StartProgram("");
    EXPECT_EQ(asked, std::vector<std::string>{"QueryCameraTypeForm"});
    EXPECT_EQ(settings->Interface().RemoteControlWindowTitle, "EOS 500D");
    EXPECT_TRUE(WaitForState(RunState::Stabilizing, 1500));
}

// A window dragged over the live picture changes what is copied: no shot, the status bar says
// why, and once it is gone the run goes on armed after stabilising; coming and going are no
// motion.
TEST_F(Armed, AWindowOverTheLivePictureFiresNothingAndTheRunGoesOnArmedOnceItIsGone) {
    const platform::WindowHandle notepad = desktop.AddWindow(0, "Notepad", "Edit", {150, 150, 400, 300});
    Wait(1000);
    EXPECT_EQ(Main().State(), RunState::Stabilizing);
    EXPECT_EQ(Main().StatusText(), "Live view covered by \"Notepad\"");
    Wait(RefreshPeriod);
    EXPECT_EQ(Main().StatusBar1.PanelText(3), "Live view covered by \"Notepad\"");
    EXPECT_TRUE(Main().AutoShootSpeedButton.Down()) << "still armed";
    desktop.Get(notepad).pixels = Picture(250, 150);  // whatever it shows changes
    PutObjectInPicture(true);  // and the scene behind it too
    Wait(5000);
    EXPECT_EQ(Main().State(), RunState::Stabilizing);
    desktop.Close(notepad);
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 6000));
    EXPECT_EQ(Main().StatusText(), "Connected to EOS Utility Live View");
    EXPECT_TRUE(ButtonPresses().empty());
    PutObjectInPicture(true, 40);  // the object moves: a motion again
    ASSERT_TRUE(WaitForState(RunState::Shooting, 3000));
}

TEST_F(ProgramScenario, OnTheFirstStartTheMainWindowGoesBesideTheLiveView) {
    StartProgram();
    ASSERT_TRUE(WaitForState(RunState::Stabilizing, 1500));
    EXPECT_EQ(Main().Left(), 700) << "right of the live-view window";
    EXPECT_EQ(Main().Top(), 20);
}

TEST_F(ProgramScenario, AStoredPositionOverTheLiveViewIsMovedBesideItAndOneElsewhereKept) {
    for (const int32_t storedLeft : {100, 1100}) {
        SCOPED_TRACE(storedLeft);
        registry.Set(KestrelviewRegPath, "FormMain.Left", platform::RegistryValue::DWord(storedLeft));
        registry.Set(KestrelviewRegPath, "FormMain.Top", platform::RegistryValue::DWord(300));
        StartProgram();
        ASSERT_TRUE(WaitForState(RunState::Stabilizing, 1500));
        EXPECT_EQ(Main().Left(), storedLeft == 100 ? 700 : 1100);
        Main().Close();
    }
}

// At 144 DPI the live view's screen pixels are half as many again as the form's logical ones:
// the window goes right beside the live view on the screen, not half as far again.
TEST_F(ProgramScenario, AtAHigherDpiTheMainWindowGoesBesideTheLiveViewOnTheScreen) {
    backend.screenDpi = 144;
    backend.monitorWorkAreas = {backend.FromScreenPixels({0, 0, 1920, 1040})};
    registry.Set(KestrelviewRegPath, "FormMain.Left", platform::RegistryValue::DWord(100));
    registry.Set(KestrelviewRegPath, "FormMain.Top", platform::RegistryValue::DWord(100));
    StartProgram();
    ASSERT_TRUE(WaitForState(RunState::Stabilizing, 1500));
    const ui::Rect onScreen = backend.ToScreenPixels(Main().Bounds());
    // A logical pixel is one and a half screen pixels: within one of the edge.
    EXPECT_NEAR(onScreen.left, 700, 1) << "at the live view's right edge";
    EXPECT_NEAR(onScreen.top, 20, 1);
}

TEST_F(Armed, AMotionGivesOneShotHeldForThePressDownTime) {
    PutObjectInPicture(true);
    ASSERT_TRUE(WaitForState(RunState::Shooting, 1000)) << "no pause before the shot";
    EXPECT_EQ(Main().ShotCount(), 1) << "counted";
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 1000));
    ASSERT_EQ(ButtonPresses(), (Presses{"shutter down", "shutter up"}));
    const auto ticks = ButtonPressTicks();
    EXPECT_GT(ticks[1] - ticks[0], 100u) << "held longer than TriggerButtonPressDownTime";
    EXPECT_LE(ticks[1] - ticks[0], 300u) << "and released at the refresh after it";
    Wait(3000);
    EXPECT_EQ(ButtonPresses().size(), 2u) << "a picture that stays the same is no motion";
    EXPECT_EQ(Main().StatusBar1.PanelText(2), "1/999");
}

// At the shortest interval the shot starts in the tick that sees the motion, the shutter is held
// for the press-down time, not until a refresh, and the pause after lasts what was set.
TEST_F(Armed, AtATwentiethOfASecondTheShutterIsHeldForThePressDownTimeAndThePausesKeepTime) {
    SetShooting(&TParamsFormShooting::TriggerButtonPressDownTimeEdit, "100");
    SetShooting(&TParamsFormShooting::AfterTriggerIdlePauseEdit, "700");
    Main().AutoShootSpeedButton.Click();  // the interval can be chosen in Ready only
    ASSERT_TRUE(WaitForState(RunState::Ready, RefreshPeriod));
    Wait(RefreshPeriod);
    Main().MonitorIntervallComboBox.Select(0);
    ASSERT_EQ(Main().MonitorIntervallComboBox.Text(), "1/20 sec");
    Main().AutoShootSpeedButton.Click();
    ASSERT_TRUE(WaitForState(RunState::Monitoring, RefreshPeriod));
    Wait(RefreshPeriod);
    EXPECT_EQ(Main().Core().MonitorTimer.Interval(), 50u);
    desktop.ClearEvents();
    fakes.debugOutput.lines.clear();

    PutObjectInPicture(true);
    const uint32_t shown = Now();
    ASSERT_TRUE(WaitForState(RunState::Shooting, 100));
    EXPECT_LE(Now() - shown, 60u) << "pressed at the next tick";
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 1500));
    ASSERT_EQ(ButtonPresses(), (Presses{"shutter down", "shutter up"}));
    const auto ticks = ButtonPressTicks();
    EXPECT_GE(ticks[1] - ticks[0], 100u);
    EXPECT_LE(ticks[1] - ticks[0], 103u) << "held for the press-down time";
    EXPECT_EQ(StatesEntered(), (std::vector<std::string>{"Before Shooting", "Shooting", "After Shooting", "Monitoring"}));
    const auto enteredAt = [this](std::size_t i) {
        const std::string& line = fakes.debugOutput.lines.at(i);
        std::string digits;
        for (char c : line.substr(line.find(" at ") + 4))
            if (c != ',') digits += c;
        return static_cast<uint32_t>(std::stoul(digits));
    };
    EXPECT_EQ(enteredAt(0), enteredAt(1)) << "the shot starts in the tick that saw the motion";
    EXPECT_EQ(enteredAt(1), ticks[0]);
    EXPECT_EQ(enteredAt(2), ticks[1]);
    EXPECT_GE(enteredAt(3) - enteredAt(2), 700u);
    EXPECT_LE(enteredAt(3) - enteredAt(2), 703u) << "the pause after lasts what was set";
}

TEST_F(Armed, TheShotLimitDisarmsWithAMessage) {
    SetShooting(&TParamsFormShooting::MaxExposuresPerRunMaskEdit, "2");
    for (int32_t shift : {0, 40, -40}) {  // each picture differs from the last and the background
        PutObjectInPicture(true, shift);
        Wait(1500);
    }
    EXPECT_EQ(ButtonPresses(), (Presses{"shutter down", "shutter up", "shutter down", "shutter up"}));
    EXPECT_EQ(Main().State(), RunState::Ready);
    EXPECT_FALSE(Main().AutoShootSpeedButton.Down());
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].text, "Kestrelview: Limit of 2 pictures reached, auto shooting deactivated!");
}

TEST_F(Armed, AManualShotInMonitoringKeepsTheCountAndMonitoringGoesOn) {
    SetShooting(&TParamsFormShooting::AfterTriggerIdlePauseEdit, "500");
    PutObjectInPicture(true);
    ASSERT_TRUE(WaitForState(RunState::AfterShooting, 1500));
    Main().TriggerButton.Click();
    EXPECT_EQ(Main().State(), RunState::Shooting);
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 1000));
    EXPECT_EQ(Main().ShotCount(), 1);
    EXPECT_EQ(ButtonPresses().size(), 4u);
}

TEST_F(ProgramScenario, AManualShotInReadyReturnsToReady) {
    StartProgram();
    ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
    Wait(RefreshPeriod);
    Main().TriggerButton.Click();
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 1000));
    ASSERT_TRUE(WaitForState(RunState::Ready, 300)) << "the auto-shoot button is up";
    EXPECT_EQ(ButtonPresses(), (Presses{"shutter up", "shutter down", "shutter up"}));
    EXPECT_EQ(Main().ShotCount(), 0) << "the manual shot is not counted";
}

TEST_F(ProgramScenario, MovieModeRecordsUntilQuietAndStopsTheRecording) {
    StartProgram();
    ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
    Wait(RefreshPeriod);
    Main().ModeComboBox.Select(3);
    ASSERT_EQ(backend.Messages().size(), 1u) << "the camera must be switched too";
    EXPECT_EQ(Main().State(), RunState::Connecting);
    ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
    Wait(RefreshPeriod);
    Main().AutoShootSpeedButton.Click();
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 300));
    desktop.ClearEvents();

    PutObjectInPicture(true);
    ASSERT_TRUE(WaitForState(RunState::AutoMovie, 1500));
    EXPECT_EQ(ButtonPresses(), (Presses{"movie down", "movie up"})) << "the recording starts";
    const uint32_t lastMotion = Now();
    ASSERT_TRUE(WaitForState(RunState::AfterMovie, 5000));
    EXPECT_GT(Now() - lastMotion, 3000u) << "stopped once quiet for StopMovieIdlePause";
    EXPECT_EQ(ButtonPresses(), (Presses{"movie down", "movie up", "movie down", "movie up"}));
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 3500));
}

TEST_F(Armed, AVanishedWindowLeadsToConnectingAndBack) {
    CloseLiveViewWindow();
    ASSERT_TRUE(WaitForState(RunState::Connecting, 1500));
    Wait(1200);
    EXPECT_NE(Main().StatusText().find("EOS Utility not in correct state: "), std::string::npos);
    ReopenLiveViewWindow();
    ASSERT_TRUE(WaitForState(RunState::Stabilizing, 1500));
    ASSERT_TRUE(WaitForState(RunState::Ready, 4000)) << "re-armed only by the user";
}

TEST_F(Armed, AHiddenLiveViewWindowIsNoPictureAndLeadsToConnecting) {
    desktop.Get(liveViewWindow).visible = false;
    ASSERT_TRUE(WaitForState(RunState::Connecting, 1500));
    EXPECT_EQ(Main().StatusText(), "Could not capture Live View Window");
    PutObjectInPicture(true);
    Wait(3000);
    EXPECT_TRUE(ButtonPresses().empty()) << "nothing behind the hidden window is analysed";
}

TEST_F(Armed, ClosingWhileShootingReleasesTheShutter) {
    SetShooting(&TParamsFormShooting::TriggerButtonPressDownTimeEdit, "5000");
    PutObjectInPicture(true);
    ASSERT_TRUE(WaitForState(RunState::Shooting, 1500));
    EXPECT_EQ(ButtonPresses(), Presses{"shutter down"});
    Main().Close();
    EXPECT_EQ(ButtonPresses(), (Presses{"shutter down", "shutter up"}));
    EXPECT_EQ(Main().State(), RunState::Setup);
}

// The folder cannot be made (a file stands where it should be): the shot goes on, the failure
// is told once in the status bar with no box, the watch goes on, and once the file is gone the
// next motion saves the first picture of the day and says that saving works again.
TEST_F(Armed, AFailedSaveIsToldOnceAndTheWatchGoesOnUntilSavingWorksAgain) {
    const auto blocker = folder / "not-a-folder";
    std::ofstream(blocker) << "x";
    SetShooting(&TParamsFormShooting::LivePictureRootPathEdit, blocker.string());
    ChooseMode(2);  // save live view picture and shoot
    PutObjectInPicture(true);
    Wait(3000);
    EXPECT_EQ(Main().State(), RunState::Monitoring);
    EXPECT_TRUE(Main().AutoShootSpeedButton.Down()) << "still armed";
    EXPECT_EQ(ButtonPresses(), (Presses{"shutter down", "shutter up"})) << "the shot itself was taken";
    EXPECT_TRUE(backend.Messages().empty()) << "no box waits for someone";
    const std::string told = Main().StatusBar1.PanelText(3);
    EXPECT_NE(told.find("Saving the live picture failed, trying again at the next motion: "), std::string::npos) << told;

    PutObjectInPicture(false);
    Wait(3000);
    PutObjectInPicture(true);
    Wait(3000);
    EXPECT_EQ(Main().StatusBar1.PanelText(3), told) << "told once, not at every failure";
    EXPECT_EQ(Main().ShotCount(), 2) << "two shots, both counted";

    std::filesystem::remove(blocker);
    PutObjectInPicture(false);
    Wait(3000);
    PutObjectInPicture(true);
    Wait(3000);
    EXPECT_NE(Main().StatusBar1.PanelText(3).find("Saving the live picture works again"), std::string::npos)
        << Main().StatusBar1.PanelText(3);
    std::vector<std::string> saved;
    for (const auto& day : std::filesystem::directory_iterator(blocker))
        for (const auto& file : std::filesystem::directory_iterator(day.path())) saved.push_back(file.path().filename().string());
    EXPECT_EQ(saved, std::vector<std::string>{"img_0000.jpg"}) << "the first picture of the day, no number skipped";
    EXPECT_EQ(ButtonPresses().size(), 6u);
    EXPECT_TRUE(backend.Messages().empty());
}

// A look at the About box or a changed pause keeps the run armed.
TEST_F(Armed, DialogsPassThroughSetupAndBackWhileTicksRunNested) {
    std::vector<RunState> seen;
    backend.onModal = [&](ui::Form& form) {
        Wait(2500);  // timers keep firing while the About box is open
        seen.push_back(Main().State());
        static_cast<TFormAbout&>(form).Button1.Click();
    };
    PutObjectInPicture(true);
    Main().AboutMenuItem.Click();
    EXPECT_EQ(seen, std::vector<RunState>{RunState::Setup});
    EXPECT_TRUE(ButtonPresses().empty()) << "no shot while the dialog is open";
    EXPECT_EQ(Main().State(), RunState::Monitoring) << "back to the state before";
    EXPECT_TRUE(Main().AutoShootSpeedButton.Down());
    ASSERT_TRUE(WaitForState(RunState::Shooting, 1500)) << "still armed: the motion is shot once the box is gone";
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 1500));

    backend.onModal = [&](ui::Form&) {
        Wait(1000);
        SetShooting(&TParamsFormShooting::AfterTriggerIdlePauseEdit, "1000");
    };
    Main().ShootingMenuItem.Click();
    Wait(300);
    EXPECT_EQ(Main().State(), RunState::Monitoring) << "a changed pause keeps it armed too";
    EXPECT_TRUE(Main().AutoShootSpeedButton.Down());
    PutObjectInPicture(true, 20);  // the visitor moves
    ASSERT_TRUE(WaitForState(RunState::Shooting, 2000)) << "and the next motion shoots";
    EXPECT_EQ(ButtonPresses(), (Presses{"shutter down", "shutter up", "shutter down"}));
}

// Staying armed is on at the first start: EOS Utility closed and started again, the run goes on
// by itself and the status bar tells when and why.
TEST_F(Armed, ALostConnectionEndsInMonitoringAgainAndIsTold) {
    CloseLiveViewWindow();
    ASSERT_TRUE(WaitForState(RunState::Connecting, 1500));
    Wait(RefreshPeriod);
    EXPECT_FALSE(Main().AutoShootSpeedButton.Down());
    const std::string told = Main().StatusBar1.PanelText(3);
    EXPECT_NE(told.find("Auto shooting off: connection lost; on again once reconnected"), std::string::npos) << told;
    Wait(5000);
    ReopenLiveViewWindow();
    ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 300));
    Wait(RefreshPeriod);
    EXPECT_TRUE(Main().AutoShootSpeedButton.Down());
    EXPECT_NE(Main().StatusBar1.PanelText(3).find("Auto shooting on again after reconnecting"), std::string::npos);
    EXPECT_EQ(Main().Run().ResumedAfterReconnect(), 1);
    EXPECT_TRUE(backend.Messages().empty());
}

class AcrossTheWrap : public ProgramScenario {};

TEST_F(AcrossTheWrap, TheTickCounterWrappingMidSequenceChangesNothing) {
    fakes.clock.SetTickCount(0xFFFFFFFFu - 5500);
    StartProgram();
    ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
    Wait(RefreshPeriod);
    Main().AutoShootSpeedButton.Click();
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 300));
    PutObjectInPicture(true);
    ASSERT_TRUE(WaitForState(RunState::Shooting, 1500));
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 300));
    EXPECT_EQ(ButtonPresses(), (Presses{"shutter up", "shutter down", "shutter up"}));
    EXPECT_LT(Now(), 10000u) << "the counter has wrapped";
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The second field of a CSV line whose first two fields need no quotes.
std::string EventColumn(const std::string& line) {
    const std::size_t first = line.find(',');
    return line.substr(first + 1, line.find(',', first + 1) - first - 1);
}

// A run that shoots and saves, in English and then in German on the same day: each event is a
// line of the day's file in the pictures folder, under one header, with the English key; the
// window lists the run's events newest first in the user's language, and the status bar shows
// the last one.
TEST_F(ProgramScenario, ARunWritesItsEventsToTheDaysFileAndListsThemNewestFirst) {
    struct Case {
        uint16_t langId;
        std::vector<std::string> listed;  // the start of each line after its time of day, newest first
    };
    const Case cases[] = {
        {0x0409, {"Program closed", "Shot: ", "Motion: ", "Auto shooting on", "Connected", "Program started"}},
        {0x0407, {"Programm beendet", "Aufnahme: ", "Bewegung: ", "Auto-Aufnahme an", "Verbunden", "Programm gestartet"}},
    };
    std::filesystem::path logFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.langId);
        fakes.locale.langId = c.langId;
        StartProgram();
        // The stand-in's window keeps its English title.
        settings->SetText(SettingId::LiveViewWindowTitle, "Remote Live View window");
        settings->SetText(SettingId::MovieRecordButtonWindowTitle, "Remote Live View window");
        ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
        Wait(RefreshPeriod);
        Main().ModeComboBox.Select(2);  // save live view picture and shoot
        Main().AutoShootSpeedButton.Click();
        ASSERT_TRUE(WaitForState(RunState::Monitoring, 300));
        PutObjectInPicture(true);
        ASSERT_TRUE(WaitForState(RunState::Shooting, 1500));
        ASSERT_TRUE(WaitForState(RunState::Monitoring, 1500));
        Wait(RefreshPeriod);
        EXPECT_EQ(Main().StatusBar1.PanelText(4), Main().EventListBox.Items().front()) << "the last event";
        Main().Close();
        PutObjectInPicture(false);

        const auto& items = Main().EventListBox.Items();
        ASSERT_EQ(items.size(), c.listed.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].substr(10, c.listed[i].size()), c.listed[i]) << items[i];
        EXPECT_NE(items[1].find(": img_000"), std::string::npos) << "the shot names its file: " << items[1];
        logFile = platform::PathFromUtf8(settings->Shooting().LivePictureRootPath) /
                  EventLogFileName(fakes.clock.Now());
    }

    const std::vector<std::string> lines = ReadLines(logFile);
    std::vector<std::string> events;
    for (const std::string& line : lines) events.push_back(EventColumn(line));
    const std::vector<std::string> run = {"program-started", "connected", "armed", "motion", "shot", "program-closed"};
    std::vector<std::string> expected = {"event"};
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), run.begin(), run.end());
    EXPECT_EQ(events, expected) << "one header, both runs appended";
    for (const std::string& line : lines) EXPECT_TRUE(line.ends_with("\r")) << "CR LF: " << line;
    const std::string& shot = lines[5];
    EXPECT_NE(lines[4].find(",0.0500,threshold,"), std::string::npos) << "the level against the threshold: " << lines[4];
    EXPECT_NE(shot.find("2024_01_01"), std::string::npos) << "the file with its folder: " << shot;
    EXPECT_NE(shot.find("img_0000.jpg,"), std::string::npos) << shot;
}

}  // namespace
}  // namespace kv::test
