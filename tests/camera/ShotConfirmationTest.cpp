// Shutter presses paired with the camera's pictures: each case plays a timeline of presses,
// pictures and Advance calls and checks what each step tells, then the counts and the silence.
#include <gtest/gtest.h>

#include <ostream>

#include "camera/ShotConfirmation.h"

namespace kv {

// GoogleTest calls this to print a Confirmation in failure messages. The names array is indexed by
// the kind, so its order must follow ConfirmationKind's values. A missing delay prints as "none".
void PrintTo(const Confirmation& c, std::ostream* os) {
    static const char* const kinds[] = {"Photo", "NoPhoto", "CameraSilent", "CameraBack"};
    *os << kinds[static_cast<int>(c.kind)] << "(press " << c.press << ", kind " << static_cast<int>(c.pressKind)
        << ", '" << c.file << "', delay " << (c.delayMs ? std::to_string(*c.delayMs) : "none") << ")";
}

namespace {

using K = ConfirmationKind;
using P = PressKind;
using Told = std::vector<Confirmation>;

// This is a paired photo. Press numbers start at 1, and the delay is the picture's tick minus the
// press's tick.
Confirmation Photo(uint64_t press, const char* file, uint32_t delayMs, P kind = P::Automatic) {
    return {K::Photo, press, kind, file, delayMs};
}
// A picture with no press is told as a Photo with press 0, a Manual press kind and no delay.
Confirmation Unpaired(const char* file) {
    return {K::Photo, 0, P::Manual, file};
}
Confirmation NoPhoto(uint64_t press, P kind = P::Automatic) {
    return {K::NoPhoto, press, kind};
}
// These two carry only their kind. Every other field keeps its default value.
const Confirmation Silent{K::CameraSilent};
const Confirmation Back{K::CameraBack};

enum class Event { Press, Picture, Advance, SetWait };

struct Step {
    uint32_t tick;
    Event event;
    // The confirmations the step must return, in order.
    Told told;              // Picture, Advance
    std::string file = {};  // Picture
    P kind = P::Automatic;  // Press
    uint32_t waitMs = 0;    // SetWait
};

Step Press(uint32_t tick, P kind = P::Automatic) {
    return {tick, Event::Press, {}, "", kind};
}
Step Picture(uint32_t tick, const char* file, Told told) {
    return {tick, Event::Picture, std::move(told), file};
}
Step Advance(uint32_t tick, Told told = {}) {
    return {tick, Event::Advance, std::move(told)};
}
// The tick is unused for SetWait. The switch in the test reads only waitMs.
Step SetWait(uint32_t waitMs) {
    return {0, Event::SetWait, {}, "", P::Automatic, waitMs};
}

// Unsigned subtraction wraps, giving a tick ms before the counter returns to 0. For example, a
// press at BeforeWrap(4096) and a picture at 256 are 4096 + 256 = 4352 ms apart.
constexpr uint32_t BeforeWrap(uint32_t ms) {
    return 0u - ms;
}

struct Case {
    const char* name;
    uint32_t waitMs;
    std::vector<Step> steps;
    // Read from the cases, the three counts are presses, pictures, and presses that got no photo.
    ConfirmationCounts counts;
    // Whether the camera is still taken as silent after the last step.
    bool silent = false;
};

const char* const A = R"(C:\Pictures\IMG_0001.JPG)";
const char* const B = R"(C:\Pictures\IMG_0002.JPG)";
const char* const C = R"(C:\Pictures\IMG_0003.JPG)";
// In another case this is still A's stem, so the RAW and the JPEG are one shot.
const char* const ARaw = R"(C:\Pictures\img_0001.CR3)";
const char* const BRaw = R"(C:\Pictures\IMG_0002.CR2)";

// A picture up to wait - 1 ms after its press pairs with it. At the wait's end the press gets
// NoPhoto, told by Advance or before the late picture. The third NoPhoto in a row adds
// CameraSilent, and the next picture adds CameraBack. A second file with the same stem within one
// wait is told nothing and not counted. Waits are limited to 1 s to 120 s. SetWait affects only
// later presses. Deadlines hold across the wrap of the tick.
const Case Cases[] = {
    {"pictures go to the waiting presses oldest first",
     5000,
     {Press(1000), Press(1200, P::Burst), Press(1300, P::Manual), Picture(1800, A, {Photo(1, A, 800)}),
      Picture(2500, B, {Photo(2, B, 1300, P::Burst)}), Picture(2600, C, {Photo(3, C, 1300, P::Manual)}),
      Advance(20000)},
     {3, 3, 0}},
    {"a picture one ms before the wait's end is the press's",
     5000,
     {Press(0), Picture(4999, A, {Photo(1, A, 4999)}), Advance(5000)},
     {1, 1, 0}},
    {"a late picture stands alone after the press's NoPhoto",
     5000,
     {Press(0), Advance(4999), Advance(5000, {NoPhoto(1)}), Picture(5200, A, {Unpaired(A)})},
     {1, 1, 1}},
    {"a picture at the wait's end is late even without Advance",
     5000,
     {Press(0), Picture(5000, A, {NoPhoto(1), Unpaired(A)})},
     {1, 1, 1}},
    {"a late picture goes to the next press still waiting",
     5000,
     {Press(0), Press(4000), Picture(6000, A, {NoPhoto(1), Photo(2, A, 2000)})},
     {2, 1, 1}},
    {"a picture no press waited for",
     5000,
     {Picture(100, A, {Unpaired(A)}), Press(200), Advance(5200, {NoPhoto(1)})},
     {1, 1, 1}},
    {"a tick a little behind the press's is within its wait",
     5000,
     {Press(1000), Picture(990, A, {Photo(1, A, 0)})},
     {1, 1, 0}},
    {"RAW then JPEG is one picture and leaves the next press waiting",
     5000,
     {Press(0), Press(100), Picture(300, ARaw, {Photo(1, ARaw, 300)}), Picture(350, A, {}),
      Advance(5100, {NoPhoto(2)})},
     {2, 1, 1}},
    {"JPEG then RAW is one picture, in any case of the name",
     5000,
     {Press(0), Picture(300, B, {Photo(1, B, 300)}), Picture(4299, BRaw, {}), Advance(9000)},
     {1, 1, 0}},
    {"the same stem a whole wait later is another picture",
     5000,
     {Picture(0, A, {Unpaired(A)}), Picture(5000, ARaw, {Unpaired(ARaw)})},
     {0, 2, 0}},
    {"a file that is no camera picture is passed over",
     5000,
     {Press(0), Picture(100, R"(C:\Pictures\IMG_0001.JPG.tmp)", {}), Picture(200, A, {Photo(1, A, 200)})},
     {1, 1, 0}},
    {"the third press in a row without a picture tells the silence once; the next picture ends it",
     5000,
     {Press(0), Press(1000, P::Burst), Press(2000, P::Manual), Advance(5000, {NoPhoto(1)}),
      Advance(7000, {NoPhoto(2, P::Burst), NoPhoto(3, P::Manual), Silent}), Press(8000), Advance(13000, {NoPhoto(4)}),
      Picture(14000, A, {Unpaired(A), Back}), Press(15000), Advance(20000, {NoPhoto(5)})},
     {5, 1, 5}},
    {"the press that brings the camera back is paired before CameraBack",
     1000,
     {Press(0), Press(0), Press(0), Advance(1000, {NoPhoto(1), NoPhoto(2), NoPhoto(3), Silent}), Press(2000),
      Picture(2500, A, {Photo(4, A, 500), Back})},
     {4, 1, 3}},
    {"a picture between misses breaks the row",
     1000,
     {Press(0), Press(0), Advance(1000, {NoPhoto(1), NoPhoto(2)}), Picture(1500, A, {Unpaired(A)}), Press(2000),
      Advance(3000, {NoPhoto(3)})},
     {3, 1, 3}},
    {"still silent while no picture comes",
     1000,
     {Press(0), Press(0), Press(0), Advance(1000, {NoPhoto(1), NoPhoto(2), NoPhoto(3), Silent})},
     {3, 0, 3},
     true},
    {"a wait under a second is a second", 0, {Press(0), Advance(999), Advance(1000, {NoPhoto(1)})}, {1, 0, 1}},
    {"a wait over two minutes is two minutes, for pairs too",
     500000,
     {Picture(0, A, {Unpaired(A)}), Picture(119999, ARaw, {}), Press(200000), Advance(319999),
      Advance(320000, {NoPhoto(1)})},
     {1, 1, 1}},
    {"a changed wait is for the presses sent after it",
     5000,
     {Press(0), SetWait(2000), Press(100), Advance(2100, {NoPhoto(2)}), Advance(4999), Advance(5000, {NoPhoto(1)})},
     {2, 0, 2}},
    {"ticks wrap around within a wait",
     5000,
     {Press(BeforeWrap(4096)), Picture(256, A, {Photo(1, A, 4352)}), Press(BeforeWrap(1000)), Advance(3999),
      Advance(4000, {NoPhoto(2)})},
     {2, 1, 1}},
    {"a pair's files on both sides of the wrap are one picture",
     5000,
     {Picture(BeforeWrap(100), A, {Unpaired(A)}), Picture(100, ARaw, {})},
     {0, 1, 0}},
};

class ShotConfirmationTimeline : public testing::TestWithParam<Case> {};

TEST_P(ShotConfirmationTimeline, TellsWhatEachStepMade) {
    const Case& c = GetParam();
    ShotConfirmation confirmation(c.waitMs);
    uint64_t pressesSent = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + " at tick " + std::to_string(step.tick));
        switch (step.event) {
            case Event::Press:
                // Pre-incrementing means the press numbers must run 1, 2, 3 and so on in the order
                // sent.
                EXPECT_EQ(confirmation.PressSent(step.tick, step.kind), ++pressesSent);
                break;
            case Event::Picture:
                EXPECT_EQ(confirmation.PictureArrived(step.tick, step.file), step.told);
                break;
            case Event::Advance:
                EXPECT_EQ(confirmation.Advance(step.tick), step.told);
                break;
            case Event::SetWait:
                confirmation.SetWait(step.waitMs);
                break;
        }
    }
    EXPECT_EQ(confirmation.Counts(), c.counts);
    EXPECT_EQ(confirmation.Silent(), c.silent);
}

// Turns a case's description into a test name GoogleTest accepts. Letters and digits are kept.
// Each run of other characters becomes one underscore, and none is added at the start.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name.push_back(*p);
        else if (!name.empty() && name.back() != '_')
            name.push_back('_');
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotConfirmationTimeline, testing::ValuesIn(Cases), CaseName);

// A press at BeforeWrap(3000) with a 5000 ms wait ends at 2000 after the wrap. A press at
// BeforeWrap(500) with a 1000 ms wait ends at 500, which is earlier. Advance(500) ends that second
// press, and the picture at 600 pairs the first, so no press waits.
TEST(ShotConfirmationTest, TheNextDeadlineIsTheEarliestWaitingPresssEnd) {
    ShotConfirmation confirmation(5000);
    EXPECT_EQ(confirmation.NextDeadline(), std::nullopt);
    confirmation.PressSent(BeforeWrap(3000), P::Automatic);
    EXPECT_EQ(confirmation.NextDeadline(), 2000u) << "across the wrap";
    confirmation.SetWait(1000);
    confirmation.PressSent(BeforeWrap(500), P::Automatic);
    EXPECT_EQ(confirmation.NextDeadline(), 500u) << "a later press with a shorter wait ends first";
    confirmation.Advance(500);
    EXPECT_EQ(confirmation.NextDeadline(), 2000u);
    confirmation.PictureArrived(600, A);
    EXPECT_EQ(confirmation.NextDeadline(), std::nullopt);
}

// Three misses make the camera silent, and a fourth press waits from 1500. ResetCounts clears the
// counts, but silence, the waiting press and the numbering stay. So the next press is number 5.
// The picture at 1700 pairs press 4 with a delay of 200 and ends the silence. The new counts hold
// only press 5 and that picture.
TEST(ShotConfirmationTest, ANewDayCountsAfreshAndKeepsWhatWaits) {
    ShotConfirmation confirmation(1000);
    for (int i = 0; i < 3; ++i) confirmation.PressSent(0, P::Automatic);
    confirmation.Advance(1000);
    confirmation.PressSent(1500, P::Automatic);
    confirmation.ResetCounts();
    EXPECT_EQ(confirmation.Counts(), (ConfirmationCounts{}));
    EXPECT_TRUE(confirmation.Silent());
    EXPECT_EQ(confirmation.PressSent(1600, P::Automatic), 5u) << "press numbers go on";
    EXPECT_EQ(confirmation.PictureArrived(1700, A), (Told{Photo(4, A, 200), Back}));
    EXPECT_EQ(confirmation.Counts(), (ConfirmationCounts{1, 1, 0}));
}

}  // namespace
}  // namespace kv
