// The main window's own controls and the monitored area, on a connected program.
#include "ProgramScenario.h"

#include "platform/FilePath.h"
#include "settings/SettingsTable.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

namespace kv::test {
namespace {

// Tests wait this many ms after an action so that a refresh has run before they check its effect.
constexpr uint32_t RefreshPeriod = 200;

// Starts the program, waits up to 8 s for Ready and one refresh more, then clears the backend
// messages so each test sees only the boxes its own steps cause.
class Connected : public ProgramScenario {
protected:
    void SetUp() override {
        StartProgram();
        ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
        Wait(RefreshPeriod);
        backend.ClearMessages();
    }
    // The fallback "none" tells a missing value apart from any value the window writes.
    std::string StoredThreshold() { return store.ReadStr("MotionThresholdValue", "none"); }
    std::filesystem::path SelectionFile() { return platform::PathFromUtf8(Main().SelectionFileName()); }
};

// Trace: a click at the left edge gives 0, and decrement stays at 0. Dragging past the right edge
// clamps to 0.1 (10 %), and increment stays there. A move without the button held does nothing.
// Half the width gives 0.05, and one increment adds 0.001, giving 0.051. That value is stored as
// "0.051", shown as "5.1%" and set as bar position 51, so the bar runs 0..100 for 0..10 %.
TEST_F(Connected, ThresholdControlsStayWithinZeroAndTenPercent) {
    ui::ProgressBar& bar = Main().MotionThresholdProgressBar;
    bar.MouseDown(ui::MouseButton::Left, {0, 5});
    EXPECT_EQ(Main().MotionThreshold(), 0.0) << "the left edge is 0";
    Main().MotionThresholdDecrementButton.Click();
    EXPECT_EQ(Main().MotionThreshold(), 0.0);
    bar.MouseMove({bar.Width() * 3, 5}, true);
    EXPECT_EQ(Main().MotionThreshold(), 0.1) << "dragged beyond the bar";
    Main().MotionThresholdIncrementButton.Click();
    EXPECT_EQ(Main().MotionThreshold(), 0.1);
    bar.MouseMove({bar.Width() / 2, 5}, false);
    EXPECT_EQ(Main().MotionThreshold(), 0.1) << "moving without the button changes nothing";
    bar.MouseMove({bar.Width() / 2, 5}, true);
    Main().MotionThresholdIncrementButton.Click();
    EXPECT_NEAR(Main().MotionThreshold(), 0.051, 1e-12);
    EXPECT_EQ(StoredThreshold(), "0.051");
    EXPECT_EQ(Main().MotionThresholdPercentLabel.Caption(), "5.1%");
    EXPECT_EQ(Main().MotionThresholdProgressBar.Position(), 51);
}

// "0.07" does not parse under the "," separator set here, so the default 0.05 is used. Both the
// caption and the stored value then use the locale's separator.
TEST_F(ProgramScenario, AThresholdThatIsNoNumberGivesTheDefaultAndGermanUsesItsSeparator) {
    fakes.locale.langId = 0x0407;
    fakes.locale.decimalSeparator = ",";
    store.WriteStr("MotionThresholdValue", "0.07");  // written under an English locale
    StartProgram();
    EXPECT_EQ(Main().MotionThreshold(), 0.05);
    EXPECT_EQ(Main().MotionThresholdPercentLabel.Caption(), "5,0%");
    EXPECT_EQ(Main().StatusBar1.PanelText(1), "") << "no motion seen yet";
    Main().MotionThresholdIncrementButton.Click();
    EXPECT_EQ(store.ReadStr("MotionThresholdValue", ""), "0,051");
}

// No box waits for a click: the value is told once in the status bar and the event log, and
// the program connects on its own. Every stored value, one at a time.
TEST_F(ProgramScenario, AStoredValueOfTheWrongTypeIsReportedOnceAndTheProgramStillConnects) {
    // Each round starts from no windows and no messages, so one row's report cannot count for the
    // next. Geometry rows get a string and all others get a DWord; the test expects every row's
    // value to be refused as the wrong type.
    for (const SettingRow& row : SettingsTable()) {
        const std::string name = row.name;
        SCOPED_TRACE(name);
        windows.reset();
        backend.ClearMessages();
        registry.Set(KestrelviewRegPath, name,
                     row.kind == SettingKind::Geometry ? platform::RegistryValue::String("left")
                                                       : platform::RegistryValue::DWord(5));
        StartProgram();
        const std::string report = "Invalid data type for '" + name + "'";
        EXPECT_NE(Main().StatusBar1.Panels()[3].text.find(report), std::string::npos) << Main().StatusBar1.Panels()[3].text;
        // 26 lines means the welcome text is shown unchanged, not replaced by the report.
        EXPECT_EQ(Main().InfoRichEdit.Lines().size(), 26u) << "the welcome text";
        EXPECT_TRUE(WaitForState(RunState::Ready, 8000));
        // gtest evaluates the streamed text only when the check fails, and then at least one
        // message exists, so indexing element 0 is reached only then.
        EXPECT_TRUE(backend.Messages().empty()) << backend.Messages()[0].text;
        const auto& lines = Main().EventListBox.Items();
        EXPECT_EQ(std::ranges::count_if(lines, [&](const std::string& line) { return line.ends_with(report); }), 1)
            << "reported once";
        // Closing and removing the value makes the next row start from its default.
        Main().Close();
        registry.Remove(KestrelviewRegPath, name);
    }
}

// Stored texts of every list, old and new, keep working; none keeps the design's "1 sec".
class StoredInterval : public ProgramScenario {};

// Cases: nothing stored gives "1 sec" at 1000 ms. The match ignores case, so "1/10 SEC" shows
// "1/10 sec". A text not in the list, such as "1/5 sec" or "", gives "1/4 sec" at 250 ms. The
// shown text is written back to the store. The timer interval is read only after Ready and one
// refresh.
TEST_F(StoredInterval, StoredTextsSelectTheirIntervalAndAnUnknownOneGivesAQuarterSecond) {
    struct Case {
        const char* stored;  // nullptr: none stored
        const char* shown;
        uint32_t ms;
    };
    const Case cases[] = {{nullptr, "1 sec", 1000},          {"1/20 sec", "1/20 sec", 50},
                          {"1/10 SEC", "1/10 sec", 100},     {"1/4 sec", "1/4 sec", 250},
                          {"60 sec", "60 sec", 60000},       {"1/5 sec", "1/4 sec", 250},
                          {"", "1/4 sec", 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // The first case has no windows yet, so there is nothing to close.
        if (windows) Main().Close();
        windows.reset();
        // Removing the value first lets the nullptr case really start with nothing stored.
        registry.Remove(KestrelviewRegPath, "FormMain.MonitorIntervallComboBox");
        if (c.stored) store.WriteStr("FormMain.MonitorIntervallComboBox", c.stored);
        StartProgram();
        EXPECT_EQ(Main().MonitorIntervallComboBox.Text(), c.shown);
        EXPECT_EQ(store.ReadStr("FormMain.MonitorIntervallComboBox", ""), c.shown) << "written back";
        ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
        Wait(RefreshPeriod);
        EXPECT_EQ(Main().Core().MonitorTimer.Interval(), c.ms);
    }
}

// Index 2 is SaveAndShoot, and its caption is what gets stored. The state stays Ready and no box
// appears.
TEST_F(Connected, SwitchingAmongPhotoModesNeitherStopsNorReconnects) {
    Main().ModeComboBox.Select(1);
    Main().ModeComboBox.Select(2);
    EXPECT_EQ(Main().State(), RunState::Ready);
    EXPECT_TRUE(backend.Messages().empty());
    EXPECT_EQ(Main().Mode(), ShootMode::SaveAndShoot);
    EXPECT_EQ(store.ReadStr("FormMain.ModeComboBox", ""), "Save live view picture and shoot");
}

// The still scene's level is 0: after enough quiet ticks the window suggests 0.1 % and says the
// default 5 % lies far above it; one click takes the suggestion; a threshold of 0 will fire
// constantly. Drawing an area forgets what was learnt.
TEST_F(Connected, TheSuggestedThresholdIsOfferedTakenWithOneClickAndJudgedAgainstTheQuietScene) {
    // The long wait lets the quiet scene's level be learnt; before it, neither the button nor the
    // advice shows.
    EXPECT_FALSE(Main().SuggestedThresholdButton.Visible()) << "nothing learnt yet";
    EXPECT_FALSE(Main().ThresholdAdviceLabel.Visible());
    Wait(25000);
    ASSERT_TRUE(Main().SuggestedThresholdButton.Visible());
    EXPECT_EQ(Main().SuggestedThresholdButton.Caption(), "Use 0.1%");
    ASSERT_TRUE(Main().ThresholdAdviceLabel.Visible());
    EXPECT_EQ(Main().ThresholdAdviceLabel.Caption(), "Far above the quiet scene (0.0%): may miss visitors");
    EXPECT_FALSE(Main().DragWithMouseInfoLabel.Visible()) << "the advice takes the drag hint's place";
    EXPECT_EQ(Main().ThresholdAdviceLabel.Left(), Main().DragWithMouseInfoLabel.Left());

    Main().SuggestedThresholdButton.Click();
    EXPECT_DOUBLE_EQ(Main().MotionThreshold(), 0.001);
    EXPECT_EQ(StoredThreshold(), "0.001");
    EXPECT_FALSE(Main().SuggestedThresholdButton.Visible()) << "nothing more to take";
    EXPECT_FALSE(Main().ThresholdAdviceLabel.Visible()) << "the suggestion is fine";
    EXPECT_TRUE(Main().DragWithMouseInfoLabel.Visible());

    // From 0.001, one decrement gives 0.0, which equals the quiet level 0.0, so the advice changes
    // to "fires constantly".
    Main().MotionThresholdDecrementButton.Click();
    EXPECT_TRUE(Main().SuggestedThresholdButton.Visible());
    EXPECT_EQ(Main().ThresholdAdviceLabel.Caption(), "Not above the quiet scene (0.0%): fires constantly");

    Main().LiveImageEnVect.DrawPolygon({{10, 10}, {50, 10}, {50, 50}}, false);
    Wait(RefreshPeriod);
    EXPECT_FALSE(Main().SuggestedThresholdButton.Visible()) << "the new area's scene is still to be learnt";
    EXPECT_FALSE(Main().ThresholdAdviceLabel.Visible());
}

// The speed button arms the run (Monitoring). Drawing an area goes to Stabilizing and releases the
// button. Key 27 (Esc) removes the area without leaving Ready.
TEST_F(Connected, DrawingAnAreaRestartsStabilisationAndEscClearsItQuietly) {
    Main().AutoShootSpeedButton.Click();
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 300));
    Main().LiveImageEnVect.DrawPolygon({{10, 10}, {50, 10}, {50, 50}}, false);
    EXPECT_EQ(Main().State(), RunState::Stabilizing);
    Wait(RefreshPeriod);
    EXPECT_FALSE(Main().AutoShootSpeedButton.Down()) << "the armed run has ended";
    EXPECT_TRUE(Main().Live().Area().Present());
    ASSERT_TRUE(WaitForState(RunState::Ready, 4000));
    Main().LiveImageEnVect.KeyPress(27);
    EXPECT_FALSE(Main().Live().Area().Present());
    EXPECT_EQ(Main().State(), RunState::Ready) << "clearing does not restart stabilisation";
}

// A smaller live picture cuts the area to it, where the user sees it and where it is analysed;
// the status bar says so once.
TEST_F(Connected, ASmallerPictureCutsTheAreaAndTheStatusBarSaysSoOnce) {
    // The area spans x 100..150 and y 20..100. After the picture shrinks to 128x96, the drawn
    // vertices clip to 128 and 96, while the analysed bounds become 127 and 95, the last pixel
    // indices. A second ClipAreaToPicture returns false because nothing is left to cut.
    Main().LiveImageEnVect.DrawPolygon({{100, 20}, {150, 20}, {150, 100}, {100, 100}}, false);
    ASSERT_TRUE(WaitForState(RunState::Ready, 4000));
    SetPictureSize(128, 96);
    Wait(1000);
    EXPECT_NE(Main().StatusBar1.PanelText(3).find("Monitored area clipped to the new picture size"), std::string::npos)
        << Main().StatusBar1.PanelText(3);
    EXPECT_EQ(Main().Live().Polygons(), (std::vector<Vertex>{{100, 96}, {100, 20}, {128, 20}, {128, 96}}));
    const MonitoredArea& area = Main().Live().Area();
    EXPECT_EQ(area.X2(), 127);
    EXPECT_EQ(area.Y2(), 95);
    EXPECT_TRUE(area.Contains(110, 50));
    EXPECT_FALSE(Main().LiveImageEnVect.Live().ClipAreaToPicture()) << "nothing more to cut, nothing more to say";
}

// Closing saves the area to the selection file. The restarted program applies it after the first
// refresh with a picture, here as 4 vertices. Clearing it and closing again deletes the file.
TEST_F(Connected, TheAreaOutlivesARestartAndWithoutOneTheFileGoes) {
    Main().LiveImageEnVect.DrawPolygon({{10, 10}, {90, 10}, {90, 70}, {10, 70}}, false);
    Main().Close();
    ASSERT_TRUE(std::filesystem::exists(SelectionFile()));
    windows.reset();

    StartProgram();
    ASSERT_TRUE(WaitForState(RunState::Stabilizing, 1500));
    Wait(RefreshPeriod);
    ASSERT_TRUE(Main().Live().Area().Present()) << "applied once a picture is there";
    EXPECT_EQ(Main().LiveImageEnVect.Polygons().size(), 4u);

    Main().LiveImageEnVect.KeyPress(27);
    Main().Close();
    EXPECT_FALSE(std::filesystem::exists(SelectionFile()));
}

// A folder where the file should go: closing says that the area was not kept, leaves no
// temporary file, and goes on.
TEST_F(Connected, AnAreaThatCannotBeSavedIsReportedAndClosingGoesOn) {
    // A directory at the file's path makes saving fail. Closing shows exactly one Error box naming
    // the file and leaves no ".new" file behind.
    const std::filesystem::path file = SelectionFile();
    std::filesystem::create_directories(file);
    Main().LiveImageEnVect.DrawPolygon({{10, 10}, {90, 10}, {90, 70}, {10, 70}}, false);
    backend.ClearMessages();
    Main().Close();
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(backend.Messages()[0].text, "Saving selection failed: " + Main().SelectionFileName());
    std::filesystem::path temporary = file;
    temporary += ".new";
    EXPECT_FALSE(std::filesystem::exists(temporary));
    windows.reset();
    std::filesystem::remove_all(file);
}

// No box stops the way to Ready: the status bar names the file and the reason.
TEST_F(Connected, ADamagedSelectionFileIsReportedOnceInTheStatusBar) {
    const std::filesystem::path file = SelectionFile();
    Main().Close();
    windows.reset();
    // These bytes are refused as damaged on load; the program goes on with the whole picture.
    std::ofstream(file, std::ios::binary) << "KVAREA\r\n\x01garbage";
    StartProgram();
    ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
    Wait(RefreshPeriod);
    EXPECT_TRUE(backend.Messages().empty());
    const std::string told = Main().StatusBar1.PanelText(3);
    EXPECT_NE(told.find("Loading selection failed: " + Main().SelectionFileName() +
                        " damaged; the whole picture is monitored"),
              std::string::npos)
        << told;
    EXPECT_FALSE(Main().Live().Area().Present()) << "the whole picture is monitored";
}

// A refused file is read again only once it has changed: the same bytes under the refused
// file's size and time are not looked at, a newer file is taken.
TEST_F(Connected, ARefusedSelectionFileIsReadAgainOnlyWhenItChanges) {
    // Saves a valid area and reads its bytes back, then writes a copy of the same length with the
    // first byte changed. The program refuses that copy and reports it.
    const std::filesystem::path file = SelectionFile();
    Main().LiveImageEnVect.DrawPolygon({{10, 10}, {90, 10}, {90, 70}, {10, 70}}, false);
    Main().Close();
    windows.reset();
    std::string valid;
    {
        std::ifstream in(file, std::ios::binary);
        valid.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string damaged = valid;
    damaged[0] ^= 0x20;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
    const auto refusedTime = std::filesystem::last_write_time(file);

    StartProgram();
    ASSERT_TRUE(WaitForState(RunState::Stabilizing, 1500));
    Wait(1000);
    const std::string told = Main().StatusBar1.PanelText(3);
    ASSERT_NE(told.find("Loading selection failed"), std::string::npos) << told;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << valid;
    // Writing the valid bytes back with the refused file's time keeps both size and time equal to
    // the refused file's, so the file is skipped. Moving the time 2 s later makes it load within
    // two refreshes, and the status text stays the first report.
    std::filesystem::last_write_time(file, refusedTime);
    Wait(1000);
    EXPECT_FALSE(Main().Live().Area().Present()) << "the unchanged file was not read again";
    std::filesystem::last_write_time(file, refusedTime + std::chrono::seconds(2));
    Wait(RefreshPeriod * 2);
    EXPECT_TRUE(Main().Live().Area().Present()) << "the changed file is taken";
    EXPECT_EQ(Main().StatusBar1.PanelText(3), told) << "reported once";
    EXPECT_TRUE(backend.Messages().empty());
}

// The indicator is ButtonFace while idle. A new object turns it yellow while the run is not armed,
// sets the last-motion time in panel 1 and lifts the level above 50. One second later, with the
// picture unchanged, it is ButtonFace again.
TEST_F(Connected, TheIndicatorAndLevelFollowTheLastAnalysis) {
    EXPECT_EQ(Main().MotionIndicatorShape.GetColour(), ui::Colour::ButtonFace());
    PutObjectInPicture(true);
    Wait(1000);
    EXPECT_EQ(Main().MotionIndicatorShape.GetColour(), ui::Colour::Rgb(255, 255, 0)) << "motion while not armed";
    EXPECT_NE(Main().StatusBar1.PanelText(1), "") << "the time of the last motion";
    EXPECT_GT(Main().MotionLevelProgressBar.Position(), 50);
    Wait(1000);
    EXPECT_EQ(Main().MotionIndicatorShape.GetColour(), ui::Colour::ButtonFace()) << "each tick clears the flag";
}

}  // namespace
}  // namespace kv::test
