// The whole program with frames kept around each shot, the free space to keep and the dry run:
// the shot's timeline stays as it is, the frames land beside the picture, and what cannot be
// written is told in the status bar.
#include "ProgramScenario.h"

#include "dialogs/FormParamsShooting.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace kv::test {
namespace {

using Presses = std::vector<std::string>;

constexpr uint32_t RefreshPeriod = 200;

class FramesScenario : public ProgramScenario {
protected:
    // The mode is chosen while Ready, the only state that lets it be changed.
    void StartArmed(int modeItem = 0) {
        StartProgram();
        ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
        Wait(RefreshPeriod);
        Main().ModeComboBox.Select(modeItem);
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
    // The frames' writer runs on its own thread, on the real clock: this waits for it (a guard
    // against a hang, not a measure of time).
    static bool WaitForWriter(const std::function<bool()>& done) {
        for (auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < std::chrono::seconds(20);) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    static std::vector<std::string> Names(const std::filesystem::path& path) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path, error)) names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }
    // The day folders under a picture root (the event log's files lie beside them).
    static std::vector<std::string> Folders(const std::filesystem::path& path) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path, error))
            if (entry.is_directory()) names.push_back(entry.path().filename().string());
        return names;
    }
    static std::size_t CsvRows(const std::filesystem::path& csv) {
        std::ifstream in(csv);
        std::size_t lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        return lines == 0 ? 0 : lines - 1;
    }
};

// With two seconds kept before and after at 1 sec, a shot that saves its picture writes the
// frames beside it; the shutter's timeline is that of a shot without frames.
TEST_F(FramesScenario, AShotWritesItsFramesBesideItsPictureAndTheShutterKeepsItsTimes) {
    StartArmed(2);  // save live view picture and shoot
    SetShooting(&TParamsFormShooting::LivePictureRootPathEdit, (folder / "shots").string());
    SetShooting(&TParamsFormShooting::FramesBeforeShotEdit, "2");
    SetShooting(&TParamsFormShooting::FramesAfterShotEdit, "2");
    Wait(3000);                     // the ring fills
    PutObjectInPicture(true);
    ASSERT_TRUE(WaitForState(RunState::Shooting, 1000)) << "no pause before the shot";
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 1000));
    ASSERT_EQ(ButtonPresses(), (Presses{"shutter down", "shutter up"}));
    const auto ticks = ButtonPressTicks();
    EXPECT_GT(ticks[1] - ticks[0], 100u) << "held longer than TriggerButtonPressDownTime";
    EXPECT_LE(ticks[1] - ticks[0], 300u) << "and released at the refresh after it";
    Wait(3000);  // the two seconds after the shot

    const auto days = Folders(folder / "shots");
    ASSERT_EQ(days.size(), 1u);
    const auto day = folder / "shots" / days[0];
    const auto frames = day / "img_0000_frames";
    // 2 from before (the shot's own picture the last of them) and 2 after.
    ASSERT_TRUE(WaitForWriter([&] { return CsvRows(frames / "ticks.csv") == 4; })) << CsvRows(frames / "ticks.csv");
    EXPECT_EQ(Names(day), (std::vector<std::string>{"img_0000.jpg", "img_0000_frames"}));
    EXPECT_EQ(Names(frames), (std::vector<std::string>{"frame_000001.jpg", "frame_000002.jpg", "frame_000003.jpg",
                                                       "frame_000004.jpg", "ticks.csv"}));
    Wait(RefreshPeriod);
    EXPECT_EQ(Main().StatusBar1.PanelText(3).find("Frames"), std::string::npos) << "nothing to tell";
}

// Frames that cannot be written are told once; shooting goes on as before.
TEST_F(FramesScenario, FramesThatCannotBeWrittenAreToldOnceAndShootingGoesOn) {
    StartArmed();
    const auto blocker = folder / "not-a-folder";
    std::ofstream(blocker) << "x";
    SetShooting(&TParamsFormShooting::LivePictureRootPathEdit, blocker.string());
    SetShooting(&TParamsFormShooting::FramesBeforeShotEdit, "1");
    Wait(2000);
    PutObjectInPicture(true);
    ASSERT_TRUE(WaitForState(RunState::Shooting, 1000));
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 1000));
    std::string told;
    ASSERT_TRUE(WaitForWriter([&] {
        Wait(RefreshPeriod);
        told = Main().StatusBar1.PanelText(3);
        return told.find("Frames around the shot not written: ") != std::string::npos;
    })) << told;
    EXPECT_TRUE(Main().AutoShootSpeedButton.Down()) << "still armed";
    PutObjectInPicture(false);
    Wait(3000);
    PutObjectInPicture(true);
    Wait(3000);
    EXPECT_EQ(ButtonPresses(), (Presses{"shutter down", "shutter up", "shutter down", "shutter up"}));
    EXPECT_TRUE(backend.Messages().empty()) << "no box waits for someone";
}

// A minute's recording of the live view goes into a new folder in the one picked, one frame a
// tick with its time, and ends by itself, telling how many frames it wrote and where.
TEST_F(FramesScenario, ARecordingOfTheLiveViewEndsAfterItsMinuteInANewFolder) {
    StartArmed();
    const auto picked = folder / "recordings";
    std::filesystem::create_directories(picked);
    fakes.shell.browseResult = picked.string();
    fakes.clock.SetNow({2026, 5, 1, 7, 8, 9});
    EXPECT_FALSE(Main().StopRecordingMenuItem.Enabled());
    Main().RecordOneMinuteMenuItem.Click();
    ASSERT_EQ(fakes.shell.browseCalls.size(), 1u);
    EXPECT_EQ(fakes.shell.browseCalls[0],
              (platform::FakeShell::BrowseCall{platform::CsidlMyPictures, "Folder for the recording of the live view"}));
    const std::string recording = (picked / "live-view_2026-05-01_07-08-09").string();
    EXPECT_NE(Main().Run().Note().find("Recording the live view into " + recording + " until 07:09:09"), std::string::npos)
        << Main().Run().Note();
    EXPECT_TRUE(Main().StopRecordingMenuItem.Enabled());

    // The writer runs on the real clock: each second waits for it, so that no frame is dropped.
    for (int second = 0; second < 61; ++second) {
        if (second == 30) PutObjectInPicture(true);  // the recording goes on through a shot
        Wait(1000);
        ASSERT_TRUE(WaitForWriter([&] { return Main().Recording().Queued() == 0; }));
    }
    EXPECT_FALSE(Main().Recording().Active());
    EXPECT_FALSE(Main().StopRecordingMenuItem.Enabled());
    const auto names = Names(recording);
    ASSERT_GE(names.size(), 56u) << "about one frame a second";
    EXPECT_LE(names.size(), 62u);
    EXPECT_EQ(names.front(), "frame_000001.jpg");
    EXPECT_EQ(names.back(), "ticks.csv");
    const std::size_t frames = names.size() - 1;
    EXPECT_EQ(CsvRows(std::filesystem::path(recording) / "ticks.csv"), frames);
    EXPECT_NE(Main().Run().Note().find(std::to_string(frames) + " frames of the live view written into " + recording),
              std::string::npos)
        << Main().Run().Note();
    Wait(3000);
    EXPECT_EQ(Names(recording).size(), frames + 1) << "nothing more after the end";
}

// Cancelling the folder picker records nothing; stopping a recording by hand, or closing the
// program, ends it with its frames written.
TEST_F(FramesScenario, ARecordingIsCancelledStoppedOrEndedByClosing) {
    StartArmed();
    const std::string before = Main().Run().Note();
    fakes.shell.browseResult.clear();
    Main().RecordFiveMinutesMenuItem.Click();
    EXPECT_FALSE(Main().Recording().Active());
    EXPECT_EQ(Main().Run().Note(), before);

    const auto picked = folder / "recordings";
    std::filesystem::create_directories(picked);
    fakes.shell.browseResult = picked.string();
    for (ui::MenuItem* item : {&Main().RecordFifteenMinutesMenuItem, &Main().RecordFiveMinutesMenuItem}) {
        item->Click();
        ASSERT_TRUE(Main().Recording().Active());
        Wait(5000);
        Main().StopRecordingMenuItem.Click();
        EXPECT_FALSE(Main().Recording().Active());
        EXPECT_NE(Main().Run().Note().find(" frames of the live view written into "), std::string::npos)
            << Main().Run().Note();
        Wait(1000);  // a new second: the next recording's folder
    }
    Main().RecordOneMinuteMenuItem.Click();
    Wait(5000);
    Main().Close();  // the program closes while recording
    EXPECT_FALSE(Main().Recording().Active());
    windows.reset();
    EXPECT_EQ(Folders(picked).size(), 3u);
    for (const std::string& name : Folders(picked)) {
        const auto names = Names(picked / name);
        ASSERT_GE(names.size(), 2u) << name;
        EXPECT_EQ(CsvRows(picked / name / "ticks.csv"), names.size() - 1) << name;
    }
}

// The dry run: a check mark in the menu and a mark in the status bar; the shot sequence runs
// and saves, but nothing reaches the shutter.
TEST_F(FramesScenario, ADryRunShowsItsMarkSavesAndNeverPresses) {
    StartArmed(2);  // save live view picture and shoot
    SetShooting(&TParamsFormShooting::LivePictureRootPathEdit, (folder / "dry").string());
    EXPECT_FALSE(Main().DryRunMenuItem.Checked());
    Main().DryRunMenuItem.Click();
    EXPECT_TRUE(Main().DryRunMenuItem.Checked());
    EXPECT_EQ(registry.Get(KestrelviewRegPath, "FormMain.DryRunMenuItem")->text, "1") << "stored at once";
    EXPECT_EQ(Main().StatusBar1.PanelText(0), "Monitoring - DRY RUN");
    PutObjectInPicture(true);
    ASSERT_TRUE(WaitForState(RunState::Shooting, 1000));
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 1000));
    Wait(RefreshPeriod);
    EXPECT_TRUE(ButtonPresses().empty());
    EXPECT_EQ(Main().ShotCount(), 1);
    EXPECT_NE(Main().StatusBar1.PanelText(3).find("Dry run: would shoot"), std::string::npos)
        << Main().StatusBar1.PanelText(3);
    EXPECT_EQ(Folders(folder / "dry").size(), 1u) << "the picture was saved";

    Main().DryRunMenuItem.Click();
    EXPECT_EQ(Main().StatusBar1.PanelText(0), "Monitoring");
    PutObjectInPicture(false);
    Wait(3000);
    PutObjectInPicture(true);
    ASSERT_TRUE(WaitForState(RunState::Shooting, 1000));
    EXPECT_EQ(ButtonPresses(), (Presses{"shutter down"}));
}

// Below the free space to keep, the save modes stop saving and say so; the camera still shoots.
TEST_F(FramesScenario, ALowDriveStopsSavingButNotTheCamera) {
    StartArmed(2);  // save live view picture and shoot
    SetShooting(&TParamsFormShooting::LivePictureRootPathEdit, (folder / "low").string());
    SetShooting(&TParamsFormShooting::MinFreeDiskSpaceEdit, "500");
    fakes.diskSpace.freeBytes = uint64_t{499} << 20;
    PutObjectInPicture(true);
    ASSERT_TRUE(WaitForState(RunState::Shooting, 1000));
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 1000));
    Wait(RefreshPeriod);
    EXPECT_EQ(ButtonPresses(), (Presses{"shutter down", "shutter up"}));
    EXPECT_TRUE(Folders(folder / "low").empty()) << "nothing saved";
    EXPECT_NE(Main().StatusBar1.PanelText(3).find("Less than 500 MB free"), std::string::npos)
        << Main().StatusBar1.PanelText(3);
    ASSERT_FALSE(fakes.diskSpace.askedPaths.empty());
    EXPECT_EQ(fakes.diskSpace.askedPaths.back(), (folder / "low").string()) << "the pictures' root is asked about";
}

}  // namespace
}  // namespace kv::test
