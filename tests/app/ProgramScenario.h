#pragma once

// The whole program in memory: the main window and its dialogs on the headless backend, the
// fake clock, an in-memory registry, and a fake desktop holding EOS Utility's windows as the
// stand-in lays them out. Tests read as timelines: wait, move something in the picture, look.
#include "app/FormMain.h"
#include "app/ProgramWindows.h"
#include "tests/support/fakes/FakeDesktop.h"
#include "tests/support/fakes/FakeServices.h"
#include "tests/support/fakes/MemoryRegistry.h"
#include "settings/QV_Registry.h"
#include "tests/support/HeadlessProgramTest.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv::test {

class ProgramScenario : public HeadlessProgramTest {
protected:
    ProgramScenario();
    ~ProgramScenario() override;

    // Creates the windows and shows the main window, as the program start does; the camera
    // type is known unless it is empty.
    void StartProgram(const std::string& cameraType = "EOS 500D");
    TFormMain& Main() { return *windows->formMain; }

    // Lets time pass; the timers fire as they fall due.
    void Wait(uint32_t ms) { backend.AdvanceTime(ms); }
    // Waits in 10 ms steps until the state is reached; false after maxMs.
    bool WaitForState(RunState state, uint32_t maxMs);

    // The live picture: a still grey texture, with or without a dark block; the block's place
    // moves right by shift pixels.
    void PutObjectInPicture(bool present, int32_t shift = 0);
    // EOS Utility shows the live picture at another size (its top left stays); the texture is
    // drawn anew without the object.
    void SetPictureSize(int32_t width, int32_t height);
    // EOS Utility's windows.
    void CloseLiveViewWindow();
    void ReopenLiveViewWindow();

    // What reached EOS Utility's buttons, in order: "shutter down", "shutter up", "movie down"...
    std::vector<std::string> ButtonPresses() const;
    // Ticks at which the messages were sent, parallel to ButtonPresses.
    std::vector<uint32_t> ButtonPressTicks() const;
    // The states entered, from the trace lines, in order.
    std::vector<std::string> StatesEntered() const;
    uint32_t Now() const { return fakes.clock.TickCount(); }

    platform::FakeDesktop desktop{&fakes.clock};
    std::filesystem::path folder;
    std::unique_ptr<ProgramSettings> settings;
    std::unique_ptr<ProgramWindows> windows;

    platform::WindowHandle liveViewWindow = 0;
    platform::WindowHandle pictureWindow = 0;
    platform::WindowHandle movieButton = 0;
    platform::WindowHandle remoteWindow = 0;
    platform::WindowHandle shutterButton = 0;
    int32_t pictureWidth = 160;
    int32_t pictureHeight = 120;

private:
    void AddUtilityWindows();
    void AddLiveViewWindow();
};

}  // namespace kv::test
