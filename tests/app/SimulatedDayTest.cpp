// A day in the life of the headless program on the fake clock: a seeded random schedule of
// motion, quiet, lost and found connections, opened dialogs, mode and interval changes,
// live-picture size changes and failing saves, with the run's invariants checked after every
// timer event and every step of the schedule.
#include "ProgramScenario.h"

#include "app/MonitorInterval.h"
#include "dialogs/FormParamsShooting.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace kv::test {
namespace {

constexpr uint32_t RefreshPeriod = 200;
constexpr uint32_t PressDownMs = 100;
constexpr uint64_t OneDayMs = 24ull * 60 * 60 * 1000;
// After a disturbance the armed run is back in Monitoring within this time.
constexpr uint32_t RecoveryMs = 60000;

bool Presses(ShootMode mode) { return mode == ShootMode::ShootPhoto || mode == ShootMode::SaveAndShoot; }
bool Saves(ShootMode mode) { return mode == ShootMode::SavePicture || mode == ShootMode::SaveAndShoot; }

class SimulatedDay : public ProgramScenario {
protected:
    void SetUp() override {
        StartProgram();
        SetShooting(&TParamsFormShooting::TriggerButtonPressDownTimeEdit, std::to_string(PressDownMs));
        SetShooting(&TParamsFormShooting::AfterTriggerIdlePauseEdit, "300");
        SetShooting(&TParamsFormShooting::LivePictureRootPathEdit, PictureRoot().string());
        ProgramCore& core = Main().Core();
        for (ui::Timer* timer : {&core.MonitorTimer, &core.RefreshTimer, &Main().UpdateTimer, &core.DeadlineTimer}) {
            auto handler = timer->OnTimer;
            timer->OnTimer = [this, handler] {
                handler();
                Observe();
            };
        }
        backend.onModal = [this](ui::Form&) { Wait(Between(500, 20000)); };  // then cancelled
    }

    // Typed into the shooting settings and taken by their OK, without the run's pause for a
    // dialog.
    void SetShooting(ui::Edit TParamsFormShooting::*edit, const std::string& text) {
        TParamsFormShooting& dialog = *windows->formParamsShooting;
        (dialog.*edit).SetText(text);
        dialog.OkButton.Click();
    }
    std::filesystem::path PictureRoot() const { return folder / "saved"; }
    uint32_t Between(uint32_t low, uint32_t high) { return std::uniform_int_distribution<uint32_t>(low, high)(random); }
    bool OneIn(uint32_t n) { return Between(1, n) == 1; }

    // Takes in what happened since the last look and checks the invariants.
    void Observe() {
        for (const auto& event : desktop.Events()) {
            if (event.kind != platform::FakeDesktop::EventKind::Send || event.window != shutterButton) continue;
            if (event.message == platform::MessageLeftButtonDown) {
                EXPECT_FALSE(shutterDown) << "pressed twice at " << event.tick;
                shutterDown = true;
                downTick = event.tick;
                ++shutterDowns;
            } else if (event.message == platform::MessageLeftButtonUp && shutterDown) {
                shutterDown = false;
                EXPECT_LE(event.tick - downTick, PressDownMs + RefreshPeriod) << "held too long from " << downTick;
            }
        }
        desktop.ClearEvents();
        if (shutterDown) {
            EXPECT_LE(Now() - downTick, PressDownMs + RefreshPeriod) << "still held, pressed at " << downTick;
        }

        for (const std::string& line : fakes.debugOutput.lines) {
            const auto close = line.find(") at ");
            if (line.rfind("ChangeState(", 0) != 0 || close == std::string::npos) continue;
            lastEntered = line.substr(12, close - 12);
            ++transitions;
            if (lastEntered != "Shooting") continue;
            if (Presses(Main().Mode())) ++pressingShots;
            if (Saves(Main().Mode())) ++savingShots;
            if (Saves(Main().Mode()) && savesFail) ++failedSaves;
        }
        fakes.debugOutput.lines.clear();
        // A transition inside another would leave a state other than the one entered last.
        if (!lastEntered.empty()) {
            EXPECT_EQ(lastEntered, StateName(Main().State())) << "at " << Now();
        }

        for (const auto& message : backend.Messages())
            if (message.kind == ui::MessageKind::Error) ADD_FAILURE() << "a box waits for someone: " << message.text;
        backend.ClearMessages();
    }

    // The armed run reaches Monitoring again: by itself after a lost connection or a dialog, re-armed
    // by hand where the program disarms (an interval change, the shot limit), and from Setup (an
    // internal error) by the EOS Utility settings that connect anew.
    bool BackToMonitoring() {
        const uint64_t since = backend.Now();
        while (backend.Now() - since <= RecoveryMs) {
            const RunState state = Main().State();
            if (state == RunState::Monitoring) return true;
            if (state == RunState::Setup) {
                ++reconnectsAfterSetup;
                Main().EOSUtilityMenuItem.Click();
            } else if (state == RunState::Ready && Main().AutoShootSpeedButton.Enabled() &&
                       !Main().AutoShootSpeedButton.Down()) {
                ++rearms;
                Main().AutoShootSpeedButton.Click();
            }
            Wait(50);
        }
        ADD_FAILURE() << "stuck in " << StateName(Main().State()) << " at " << Now();
        return false;
    }

    void Disarm() {
        if (Main().AutoShootSpeedButton.Down()) Main().AutoShootSpeedButton.Click();
        for (int i = 0; i < 100 && !(Main().State() == RunState::Ready && Main().MonitorIntervallComboBox.Enabled()); ++i)
            Wait(50);
    }

    void Motion() {
        PutObjectInPicture(!OneIn(3), static_cast<int32_t>(Between(0, 60)) - 30);
        Wait(Between(300, 8000));
    }
    void Quiet() { Wait(Between(10000, 600000)); }
    void LostConnection() {
        CloseLiveViewWindow();
        Wait(Between(500, 30000));
        ReopenLiveViewWindow();  // at the picture size it had
        Wait(Between(0, 3000));
    }
    void OpenDialog() {
        switch (Between(0, 3)) {
            case 0: Main().AboutMenuItem.Click(); break;
            case 1: Main().ShootingMenuItem.Click(); break;
            case 2: Main().EOSUtilityMenuItem.Click(); break;
            default: Main().SetCameratypeMenuItem.Click(); break;
        }
    }
    // The mode, like the interval, can be changed only while Ready.
    void ChangeMode() {
        Observe();  // shots so far count in the mode they were made in
        Disarm();
        Main().ModeComboBox.Select(static_cast<int>(OneIn(6) ? 3 : Between(0, 2)));
        Observe();
    }
    // Mostly the intervals of a watched feeder, the short ones now and then.
    void ChangeInterval() {
        static const char* const intervals[] = {"1/20 sec", "1/10 sec", "1/4 sec", "1/2 sec", "1 sec", "2 sec", "5 sec"};
        std::discrete_distribution<int> pick{1, 1, 3, 2, 5, 3, 2};
        Disarm();
        Main().MonitorIntervallComboBox.Select(MonitorIntervalIndexOf(intervals[pick(random)]));
    }
    void ChangePictureSize() {
        static const std::pair<int32_t, int32_t> sizes[] = {{160, 120}, {96, 64}, {200, 120}, {128, 96}};
        const auto [width, height] = sizes[Between(0, static_cast<uint32_t>(std::size(sizes)) - 1)];
        SetPictureSize(width, height);
        Wait(Between(0, 2000));
    }
    // Saves fail while a file stands where the picture folder should be; the run stays armed.
    void FailingSaves() {
        const auto blocker = folder / "not-a-folder";
        std::ofstream(blocker) << "x";
        Observe();
        savesFail = true;
        SetShooting(&TParamsFormShooting::LivePictureRootPathEdit, blocker.string());
        PutObjectInPicture(true, static_cast<int32_t>(Between(0, 60)) - 30);
        Wait(Between(1000, 5000));
        EXPECT_TRUE(Main().AutoShootSpeedButton.Down()) << "a failed save does not end the watch";
        Observe();
        savesFail = false;
        SetShooting(&TParamsFormShooting::LivePictureRootPathEdit, PictureRoot().string());
    }

    std::size_t SavedPictures() const {
        std::size_t count = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
            if (entry.is_regular_file() && entry.path().extension() == ".jpg") ++count;
        return count;
    }

    std::mt19937 random{20261212};
    bool shutterDown = false;
    bool savesFail = false;
    uint32_t downTick = 0;
    std::string lastEntered;
    int shutterDowns = 0, pressingShots = 0, savingShots = 0, failedSaves = 0, transitions = 0;
    int rearms = 0, reconnectsAfterSetup = 0;
};

TEST_F(SimulatedDay, TwentyFourHoursOfDisturbancesKeepEveryInvariant) {
    ASSERT_TRUE(BackToMonitoring());
    int steps = 0;
    while (backend.Now() < OneDayMs) {
        const uint32_t pick = Between(1, 100);
        if (pick <= 45) Motion();
        else if (pick <= 65) Quiet();
        else if (pick <= 71) LostConnection();
        else if (pick <= 79) OpenDialog();
        else if (pick <= 84) ChangeMode();
        else if (pick <= 89) ChangeInterval();
        else if (pick <= 94) ChangePictureSize();
        else FailingSaves();
        Observe();
        ++steps;
        if (!BackToMonitoring()) break;
    }
    Wait(PressDownMs + RefreshPeriod + 1000);
    Observe();
    EXPECT_FALSE(shutterDown);
    EXPECT_EQ(shutterDowns, pressingShots) << "every shot in a shutter mode is one press";
    EXPECT_EQ(static_cast<int>(SavedPictures()), savingShots - failedSaves) << "one new file per save that did not fail";
    EXPECT_GT(failedSaves, 0) << "the schedule made saves fail";
    EXPECT_GT(shutterDowns, 50) << "half of what this schedule gives, which keeps the photo modes for a few hours";
    const int resumed = Main().Run().ResumedAfterReconnect();
    EXPECT_GT(resumed, 0) << "lost connections were taken up by the run itself";
    std::printf("simulated %.1f h in %d steps: %d transitions, %d shutter presses, %d saved pictures, %d failed saves; "
                "re-armed %d times by itself after reconnecting, %d times by hand; %d reconnections from Setup\n",
                static_cast<double>(backend.Now()) / 3600000.0, steps, transitions, shutterDowns,
                static_cast<int>(SavedPictures()), failedSaves, resumed, rearms, reconnectsAfterSetup);
}

}  // namespace
}  // namespace kv::test
