#include "core/FreeSpaceGuard.h"
#include "tests/support/fakes/FakeClock.h"
#include "tests/support/fakes/FakeDiskSpace.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The OS is asked at most once per period for the same folder, afresh when asked to or for
// another folder; the answer compares with the megabytes to keep.
TEST(FreeSpaceGuardTest, AsksSeldomUnlessAFreshAnswerIsWanted) {
    platform::FakeClock clock;
    platform::FakeDiskSpace disk;
    FreeSpaceGuard guard(disk, clock);
    struct Step {
        uint32_t advance;
        const char* folder;
        bool fresh;
        uint64_t freeMb;
        bool room;
        std::size_t asked;  // calls of the OS so far
    };
    const Step steps[] = {
        {0, "P", false, 2000, true, 1},
        {1000, "P", false, 10, true, 1},                // the answer of a second ago
        {3999, "P", false, 10, true, 1},
        {1, "P", false, 10, false, 2},                  // five seconds on
        {100, "P", false, 1024, false, 2},
        {0, "P", true, 1024, true, 3},                  // before a save
        {0, "Q", false, 1023, false, 4},                // another folder
        {0, "Q", false, 1023, false, 4},
    };
    for (const Step& step : steps) {
        clock.Advance(step.advance);
        disk.freeBytes = step.freeMb << 20;
        EXPECT_EQ(guard.HasRoom(step.folder, 1024, step.fresh), step.room) << clock.TickCount();
        EXPECT_EQ(disk.askedPaths.size(), step.asked) << clock.TickCount();
    }
}

TEST(FreeSpaceGuardTest, NoMinimumAndAnUnknownSpaceCountAsRoom) {
    platform::FakeClock clock;
    platform::FakeDiskSpace disk;
    FreeSpaceGuard guard(disk, clock);
    disk.freeBytes = 0;
    EXPECT_TRUE(guard.HasRoom("P", 0, true));
    EXPECT_TRUE(disk.askedPaths.empty()) << "no limit: nothing to ask";
    disk.freeBytes.reset();
    EXPECT_TRUE(guard.HasRoom("P", 1024, true));
}

}  // namespace
}  // namespace kv
