// Each shutter press waits for the camera's picture: the pictures come from a list the test
// fills as the camera would, after a press or not at all.
#include "ProgramScenario.h"

#include "core/CameraPictureCheck.h"
#include "core/ProgramCore.h"

#include <deque>

namespace kv::test {
namespace {

struct FakeCameraFolder {
    std::deque<std::string> arriving;
    std::string problem;
    std::string watched;
};

// Hands out every queued picture once and empties the queue, so each push is seen by only one
// call; Problem reads the folder's current text, so a change by the test shows on the next call.
class ListedPictures : public CameraPictureSource {
public:
    explicit ListedPictures(FakeCameraFolder& folder) : folder_(folder) {}
    std::vector<std::string> TakeNewPictures() override {
        std::vector<std::string> taken(folder_.arriving.begin(), folder_.arriving.end());
        folder_.arriving.clear();
        return taken;
    }
    std::string Problem() const override { return folder_.problem; }

private:
    // Refers to the scenario's camera member, which must outlive this source.
    FakeCameraFolder& folder_;
};

class CameraPicturesScenario : public ProgramScenario {
protected:
    // Sets a non-empty folder and a 2-second picture wait after the program starts, then gives the
    // core a factory that records the path it is asked to watch; waits up to 8 s for Ready.
    void StartWatching(bool pauseWhenSilent = false) {
        StartProgram();
        settings->SetText(SettingId::CameraPicturesFolder, "D:\\Camera");
        settings->SetText(SettingId::CameraPictureWait, "2");
        settings->SetText(SettingId::PauseWhenCameraSilent, pauseWhenSilent ? "1" : "0");
        Main().Core().UseCameraPictures([this](const std::string& path) {
            camera.watched = path;
            return std::make_unique<ListedPictures>(camera);
        });
        ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
    }
    // Triggers one shot and waits 400 ms before the test goes on.
    void PressByHand() {
        Main().Core().Trigger();
        Wait(400);
    }
    // Every camera-related event since the start, in logged order, as "key file | text"; the file
    // part is left out when empty, so an event without text ends in "| ".
    std::vector<std::string> CameraEvents() const {
        std::vector<std::string> lines;
        for (const NumberedEvent& e : windows->formMain->Core().EventsAfter(0)) {
            const EventKind kind = e.event.kind;
            if (kind == EventKind::Photo || kind == EventKind::NoPhoto || kind == EventKind::CameraSilent ||
                kind == EventKind::CameraBack || kind == EventKind::Shot)
                lines.push_back(std::string(EventKey(kind)) + (e.event.file.empty() ? "" : " " + e.event.file) + " | " +
                                e.event.text);
        }
        return lines;
    }
    FakeCameraFolder camera;
};

TEST_F(CameraPicturesScenario, EachPressIsPairedWithItsPictureAndSilenceIsToldOnceUntilAPictureComes) {
    StartWatching();
    EXPECT_EQ(camera.watched, "D:\\Camera");
    PressByHand();
    camera.arriving.push_back("D:\\Camera\\2010_05_17\\IMG_0001.JPG");
    Wait(400);
    // Three presses with nothing queued; the 2500 ms wait is longer than the 2-second picture
    // wait, so each counts as a shot without a picture.
    for (int i = 0; i < 3; ++i) PressByHand();  // the camera takes nothing
    Wait(2500);
    EXPECT_TRUE(Main().Core().Snapshot().camera.silent);
    PressByHand();  // a fourth: the alarm is not told again
    Wait(2500);
    EXPECT_EQ(Main().StatusBar1.PanelText(4), "The camera does not answer: 4 shots in a row without a picture");
    EXPECT_TRUE(Main().StatusBar1.Panels().at(4).textColour) << "in red";
    Wait(200);  // the display refresh
    EXPECT_EQ(Main().CameraPicturesLabel.Caption(),
              "The camera does not answer: 4 shots in a row without a picture | Today: shots 5, pictures 1, shots without a picture 4");
    // Two files of the same picture arrive; the expected list holds one photo event for them, the
    // CR2, and the counts below show two pictures.
    camera.arriving.push_back("D:\\Camera\\2010_05_17\\IMG_0002.CR2");
    camera.arriving.push_back("D:\\Camera\\2010_05_17\\IMG_0002.JPG");
    Wait(400);

    // Silence is told once, after the third press in a row without a picture; the fifth press adds
    // only its own no-photo line, and the next picture brings camera-back.
    const std::vector<std::string> expected{
        "shot | Shot (by hand)",
        "photo D:\\Camera\\2010_05_17\\IMG_0001.JPG | Camera picture (shot 1, after 0.6 s)",
        "shot | Shot (by hand)",
        "shot | Shot (by hand)",
        "shot | Shot (by hand)",
        "no-photo | No picture from the camera (shot 2, waited 2 s)",
        "no-photo | No picture from the camera (shot 3, waited 2 s)",
        "no-photo | No picture from the camera (shot 4, waited 2 s)",
        "camera-silent | The camera does not answer: 3 shots in a row without a picture",
        "shot | Shot (by hand)",
        "no-photo | No picture from the camera (shot 5, waited 2 s)",
        "photo D:\\Camera\\2010_05_17\\IMG_0002.CR2 | Camera picture (no shot waited for it)",
        "camera-back | ",
    };
    EXPECT_EQ(CameraEvents(), expected);
    const CameraPictureStatus status = Main().Core().Snapshot().camera;
    EXPECT_FALSE(status.silent);
    EXPECT_FALSE(Main().StatusBar1.Panels().at(4).textColour);
    EXPECT_EQ(Main().StatusBar1.PanelText(4), Main().EventListBox.Items().front()) << "the last event again";
    // Five presses, two pictures, four presses without one, as in the label.
    EXPECT_EQ(status.today, (ConfirmationCounts{5, 2, 4}));
    ASSERT_EQ(status.recent.size(), 2u);
    EXPECT_EQ(status.recent.front().file, "D:\\Camera\\2010_05_17\\IMG_0002.CR2") << "newest first";
    // The older entry is the picture of the first press.
    EXPECT_EQ(status.recent.back().press, 1u);

    Wait(200);  // the display refresh
    EXPECT_TRUE(Main().PanelCameraPictures.Visible());
    EXPECT_EQ(Main().PanelCameraPictures.Top(), Main().PanelHistory.Bounds().Bottom()) << "below the graph and the log";
    EXPECT_EQ(Main().PanelCameraPictures.Height(), 104);
    EXPECT_EQ(Main().CameraPicturesLabel.Caption(), "Today: shots 5, pictures 2, shots without a picture 4");
    const auto& tiles = Main().CameraPictureStrip.Tiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].label, "CR2");
    EXPECT_EQ(tiles[0].fileName, "IMG_0002.CR2");
    // The last four characters of the second tile's caption give the shot number.
    EXPECT_EQ(tiles[1].caption.substr(tiles[1].caption.size() - 4), "  #1") << "the shot it proves";
}

// StartProgram alone sets no picture folder, so a factory is given but no press waits for a
// picture.
TEST_F(CameraPicturesScenario, WithoutAFolderNoStripShows) {
    StartProgram();
    Main().Core().UseCameraPictures([this](const std::string&) { return std::make_unique<ListedPictures>(camera); });
    ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
    EXPECT_FALSE(Main().PanelCameraPictures.Visible());
    PressByHand();
    EXPECT_EQ(Main().Core().Snapshot().camera.today.presses, 0u) << "no press waits";
}

// With PauseWhenCameraSilent on, three presses without a picture outlast the 2-second wait, and
// the run is disarmed with a note.
TEST_F(CameraPicturesScenario, AutoShootingIsSwitchedOffWhenTheCameraStopsAnsweringIfAsked) {
    StartWatching(true);
    Main().Core().SetArmed(true);
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 300));
    for (int i = 0; i < 3; ++i) PressByHand();
    EXPECT_EQ(Main().Core().Snapshot().camera.today.presses, 3u);
    ASSERT_TRUE(Main().Run().Armed());
    Wait(2500);
    EXPECT_FALSE(Main().Run().Armed());
    EXPECT_NE(Main().Core().Snapshot().run.note.find("Auto shooting switched off: the camera does not answer"), std::string::npos);
}

// The problem stays for 1000 ms of polls, yet the expected list holds one message for it and one
// when the folder can be read again.
TEST_F(CameraPicturesScenario, AFolderThatCannotBeReadIsToldOnceAndAgainWhenItCanBe) {
    StartWatching();
    camera.problem = "The folder does not exist";
    Wait(1000);
    camera.problem.clear();
    Wait(1000);
    std::vector<std::string> told;
    for (const NumberedEvent& e : Main().Core().EventsAfter(0))
        if (e.event.text.find("picture folder") != std::string::npos) told.push_back(e.event.text);
    EXPECT_EQ(told, (std::vector<std::string>{
                        "The camera's picture folder D:\\Camera cannot be read: The folder does not exist",
                        "The camera's picture folder D:\\Camera is watched again"}));
}

}  // namespace
}  // namespace kv::test
