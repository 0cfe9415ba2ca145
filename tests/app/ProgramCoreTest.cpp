// The program core as a client other than the window sees it: its own timers keep the run going
// without the display refresh, commands from another thread are carried out on the core's, and
// its snapshot and events are read as copies from another thread.
#include "ProgramScenario.h"

#include "core/ProgramCore.h"

#include <atomic>
#include <thread>

namespace kv::test {
namespace {

TEST_F(ProgramScenario, TheRunGoesOnWithoutTheDisplayRefresh) {
    StartProgram();
    Main().UpdateTimer.SetEnabled(false);
    ASSERT_TRUE(WaitForState(RunState::Ready, 8000)) << "the core's refresh ends Stabilizing";
    Main().Core().SetArmed(true);
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 300));
    PutObjectInPicture(true);
    ASSERT_TRUE(WaitForState(RunState::Shooting, 2000));
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 2000)) << "the press ends at its deadline";
    EXPECT_EQ(ButtonPresses(), (std::vector<std::string>{"shutter up", "shutter down", "shutter up"}));
}

// The window paints what the core holds and changes nothing: a paint with a timed transition
// due leaves the state as it is.
TEST_F(ProgramScenario, PaintingMakesNoTransition) {
    StartProgram();
    ASSERT_TRUE(WaitForState(RunState::Stabilizing, 1500));
    ProgramCore& core = Main().Core();
    for (ui::Timer* timer : {&core.RefreshTimer, &core.MonitorTimer, &core.DeadlineTimer}) timer->SetEnabled(false);
    Wait(5000);  // Stabilizing's three quiet intervals are long over
    EXPECT_EQ(Main().State(), RunState::Stabilizing);
    core.RefreshTimer.SetEnabled(true);
    Wait(200);
    EXPECT_EQ(Main().State(), RunState::Ready);
}

TEST_F(ProgramScenario, ACommandPostedFromAnotherThreadIsCarriedOutAtTheNextRefresh) {
    StartProgram();
    ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
    std::thread client([this] { Main().Core().Post([](ProgramCore& core) { core.SetArmed(true); }); });
    client.join();
    EXPECT_FALSE(Main().Run().Armed()) << "not on the client's thread";
    ASSERT_TRUE(WaitForState(RunState::Monitoring, 400));
    EXPECT_TRUE(Main().Core().Snapshot().run.armed);
}

// Another thread reads while the run goes on: every copy of the stream is in order without
// gaps, and the last one holds every event the window listed.
TEST_F(ProgramScenario, AnotherThreadReadsTheSnapshotAndTheEventsInOrder) {
    StartProgram();
    ProgramCore& core = Main().Core();
    std::atomic<bool> done{false};
    std::atomic<bool> inOrder{true};
    std::thread client([&] {
        while (!done) {
            const CoreSnapshot snapshot = core.Snapshot();
            (void)snapshot;
            const std::vector<NumberedEvent> events = core.EventsAfter(0);
            for (std::size_t i = 1; i < events.size(); ++i)
                if (events[i].number != events[i - 1].number + 1) inOrder = false;
        }
    });
    ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
    core.SetArmed(true);
    PutObjectInPicture(true);
    ASSERT_TRUE(WaitForState(RunState::Shooting, 3000));
    Wait(400);
    done = true;
    client.join();
    EXPECT_TRUE(inOrder);

    const std::vector<NumberedEvent> events = core.EventsAfter(0);
    ASSERT_EQ(events.size(), Main().Events().NewestFirst().size());
    EXPECT_EQ(events.front().event.kind, EventKind::ProgramStarted);
    EXPECT_EQ(events.back().event.kind, EventKind::Shot);
    EXPECT_EQ(core.EventsAfter(events.back().number).size(), 0u);
    EXPECT_EQ(core.Snapshot().run.shotCount, 1);
}

}  // namespace
}  // namespace kv::test
