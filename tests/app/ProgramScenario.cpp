/*
 * Builds the world each scenario runs in: a fake desktop with a live-view window holding a picture
 * window and a movie button, a remote window with a shutter button, a fake clock that moves
 * whenever the backend lets time pass, and a temporary folder used as AppData and Pictures.
 * StartProgram builds new settings and windows over the same store and desktop, so a restart sees
 * what the last run saved. The picture's pixels are rebuilt on each size or object change. The
 * query helpers read the desktop's log of sent messages and the debug output after the fact.
 */
#include "ProgramScenario.h"

#include "core/RunState.h"
#include "dialogs/FormParamsEosUtility.h"

#include <chrono>
#include <cstdlib>
#include <random>

namespace kv::test {

namespace {

// The stand-in's layout: a picture window where 200/200 of the live-view window lands, the
// movie button where 90/-80 lands, the shutter where 200/75 of the remote control lands.
constexpr platform::ScreenRect LiveViewRect{20, 20, 700, 560};
constexpr int32_t PictureLeft = 180;
constexpr int32_t PictureTop = 180;
constexpr platform::ScreenRect MovieButtonRect{90, 470, 150, 500};
constexpr platform::ScreenRect RemoteRect{720, 20, 1020, 220};
constexpr platform::ScreenRect ShutterRect{900, 80, 960, 120};

// Any message other than left-button-down reads "up"; callers pass only the two left-button
// messages.
std::string ButtonName(uint32_t message) {
    return message == platform::MessageLeftButtonDown ? "down" : "up";
}

}  // namespace

ProgramScenario::ProgramScenario() {
    // Every ms the backend lets pass also moves the fake clock, so timers and tick counts follow
    // simulated time.
    backend.onTimePassed = [this](uint32_t ms) { fakes.clock.Advance(ms); };
    // An hour after the machine started: the tick counter is far from zero and from its wrap.
    fakes.clock.SetTickCount(3600000);
    fakes.versionInfo.values = {{"ProductName", "Kestrelview"}, {"FileVersion", "1.1.0.647"}};
    // A random suffix keeps scenarios from sharing a folder.
    folder = std::filesystem::temp_directory_path() /
             ("kv-scenario-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    fakes.shell.folders = {{platform::CsidlAppData, (folder / "AppData").string()},
                           {platform::CsidlMyPictures, (folder / "Pictures").string()}};
    AddUtilityWindows();
}

ProgramScenario::~ProgramScenario() {
    if (windows) {
        // Closes only a visible main window, so a window the test already closed is not closed a
        // second time.
        if (Main().Visible()) Main().Close();
        windows.reset();
    }
    // Errors are ignored so that a file that cannot be removed does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void ProgramScenario::AddUtilityWindows() {
    AddLiveViewWindow();
    remoteWindow = desktop.AddWindow(0, "EOS 500D", "StandinRemote", RemoteRect);
    shutterButton = desktop.AddWindow(remoteWindow, "Shutter", "Button", ShutterRect);
}

void ProgramScenario::AddLiveViewWindow() {
    liveViewWindow = desktop.AddWindow(0, "Remote Live View window", "StandinLiveView", LiveViewRect);
    pictureWindow = desktop.AddWindow(liveViewWindow, "", "StandinPicture",
                                      {PictureLeft, PictureTop, PictureLeft + pictureWidth, PictureTop + pictureHeight});
    movieButton = desktop.AddWindow(liveViewWindow, "Movie rec.", "Button", MovieButtonRect);
    PutObjectInPicture(false);
}

void ProgramScenario::StartProgram(const std::string& cameraType) {
    // The old windows go first because new windows keep a reference to *settings, which is
    // replaced on the next line.
    windows.reset();
    settings = std::make_unique<ProgramSettings>(store, UserDefaults(), fakes.locale);
    windows = std::make_unique<ProgramWindows>(backend, fakes.Get(), desktop, *settings);
    settings->SetText(SettingId::RemoteControlWindowTitle, cameraType);
    Main().Show();
}

bool ProgramScenario::WaitForState(RunState state, uint32_t maxMs) {
    // Checks before each 10 ms wait, so a state already reached returns at once. maxMs 300 allows
    // 31 checks.
    for (uint32_t waited = 0; waited <= maxMs; waited += 10) {
        if (Main().State() == state) return true;
        Wait(10);
    }
    return false;
}

// A texture that stays the same between ticks; the object is a black square in the middle.
void ProgramScenario::PutObjectInPicture(bool present, int32_t shift) {
    Picture picture(pictureWidth, pictureHeight, PixelFormat::Rgb24);
    for (int32_t y = 0; y < pictureHeight; ++y) {
        uint8_t* row = picture.Row(y);
        for (int32_t x = 0; x < pictureWidth; ++x) {
            // The object is a 59x59 square (|dx| < 30) of value 10, centred and moved right by
            // shift. The rest is a checkerboard of 8-pixel cells alternating 120 and 180 that is
            // the same on every call, so an unchanged scene shows no motion. For example, (0,0) is
            // 120 and (8,0) is 180.
            const bool inObject = present && std::abs(x - pictureWidth / 2 - shift) < 30 && std::abs(y - pictureHeight / 2) < 30;
            const uint8_t value = inObject ? 10 : static_cast<uint8_t>(120 + ((x / 8 + y / 8) % 2) * 60);
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = value;
        }
    }
    desktop.Get(pictureWindow).pixels = std::move(picture);
}

void ProgramScenario::SetPictureSize(int32_t width, int32_t height) {
    pictureWidth = width;
    pictureHeight = height;
    // Keeps the top-left corner and moves only the right and bottom edges.
    desktop.Get(pictureWindow).rect = {PictureLeft, PictureTop, PictureLeft + width, PictureTop + height};
    PutObjectInPicture(false);
}

void ProgramScenario::CloseLiveViewWindow() { desktop.Close(liveViewWindow); }

void ProgramScenario::ReopenLiveViewWindow() { AddLiveViewWindow(); }

std::vector<std::string> ProgramScenario::ButtonPresses() const {
    std::vector<std::string> presses;
    for (const auto& event : desktop.EventsOf(platform::FakeDesktop::EventKind::Send)) {
        if (event.message != platform::MessageLeftButtonDown && event.message != platform::MessageLeftButtonUp)
            continue;
        const std::string button = event.window == shutterButton ? "shutter" : event.window == movieButton ? "movie" : "other";
        presses.push_back(button + " " + ButtonName(event.message));
    }
    return presses;
}

std::vector<uint32_t> ProgramScenario::ButtonPressTicks() const {
    std::vector<uint32_t> ticks;
    for (const auto& event : desktop.EventsOf(platform::FakeDesktop::EventKind::Send))
        if (event.message == platform::MessageLeftButtonDown || event.message == platform::MessageLeftButtonUp)
            ticks.push_back(event.tick);
    return ticks;
}

std::vector<std::string> ProgramScenario::StatesEntered() const {
    std::vector<std::string> states;
    for (const std::string& line : fakes.debugOutput.lines) {
        // Takes only lines starting with "ChangeState(", which is 12 characters, and returns the
        // text up to ") at ". For example, "ChangeState(Ready) at 500" gives "Ready".
        const auto open = line.find("ChangeState("), close = line.find(") at ");
        if (open == 0 && close != std::string::npos) states.push_back(line.substr(12, close - 12));
    }
    return states;
}

}  // namespace kv::test
