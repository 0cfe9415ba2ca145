/*
 * Checks FrameRing as a bounded store of frames. Keep adds a picture with its tick, Size counts
 * what is held, and TakeAll hands each held frame out oldest first and leaves the ring empty. Each
 * picture is filled with its tick's low byte, so every frame taken can be matched to the picture
 * kept with it.
 */
#include "frames/FrameRing.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kv {
namespace {

// Sets every byte of each row, as far as RowBytes reaches, so any byte read back carries the
// value.
Picture Filled(uint8_t value, int32_t width = 8, int32_t height = 4) {
    Picture picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < picture.RowBytes(); ++x) picture.Row(y)[x] = value;
    return picture;
}

// Drains the ring through TakeAll and checks each picture's first byte against the tick's low
// byte. Ticks here stay below 256, so the cast loses nothing.
std::vector<uint32_t> TicksOf(FrameRing& ring) {
    std::vector<uint32_t> ticks;
    ring.TakeAll([&](Frame& frame) {
        ticks.push_back(frame.tick);
        EXPECT_EQ(frame.picture.Data()[0], static_cast<uint8_t>(frame.tick)) << "the picture kept at that tick";
    });
    return ticks;
}

TEST(FrameRingTest, KeepsTheNewestFramesOldestFirst) {
    struct Case {
        std::size_t capacity;
        uint32_t kept;
        std::vector<uint32_t> ticks;
    };
    // With capacity 3 and eight keeps, ticks 1 to 5 are pushed out and 6, 7, 8 remain. Capacity 0
    // holds nothing however many are kept.
    const Case cases[] = {
        {0, 5, {}},
        {3, 0, {}},
        {3, 2, {1, 2}},
        {3, 3, {1, 2, 3}},
        {3, 4, {2, 3, 4}},
        {3, 8, {6, 7, 8}},
        {1, 8, {8}},
    };
    for (const Case& c : cases) {
        FrameRing ring;
        ring.SetCapacity(c.capacity);
        for (uint32_t tick = 1; tick <= c.kept; ++tick) ring.Keep(Filled(static_cast<uint8_t>(tick)), tick, {});
        EXPECT_EQ(ring.Size(), c.ticks.size()) << c.capacity << " " << c.kept;
        EXPECT_EQ(TicksOf(ring), c.ticks) << c.capacity << " " << c.kept;
        EXPECT_EQ(ring.Size(), 0u) << "taking empties the ring";
    }
}

// Once every slot holds a picture, keeping more reuses their storage: the same buffers go round.
TEST(FrameRingTest, AFullRingReusesItsPicturesStorage) {
    FrameRing ring;
    ring.SetCapacity(4);
    std::set<const uint8_t*> buffers;
    for (uint32_t tick = 1; tick <= 4; ++tick) ring.Keep(Filled(static_cast<uint8_t>(tick)), tick, {});
    ring.TakeAll([&](Frame& frame) { buffers.insert(frame.picture.Data()); });
    // Thirty-six more keeps go round the four slots nine times. A slot that allocated afresh
    // instead of reusing its buffer could show up as a new address.
    for (uint32_t tick = 5; tick <= 40; ++tick) ring.Keep(Filled(static_cast<uint8_t>(tick)), tick, {});
    std::set<const uint8_t*> after;
    ring.TakeAll([&](Frame& frame) { after.insert(frame.picture.Data()); });
    EXPECT_EQ(after, buffers);
}

TEST(FrameRingTest, APictureOfAnotherSizeIsKeptWhole) {
    FrameRing ring;
    ring.SetCapacity(2);
    ring.Keep(Filled(1, 8, 4), 1, {});
    // The ring holds two, so the third keep pushes out tick 1. The 16x2 and 4x4 pictures must come
    // back exactly as they were kept, not cut to an earlier slot's size.
    ring.Keep(Filled(2, 16, 2), 2, {});
    ring.Keep(Filled(3, 4, 4), 3, {});
    std::vector<Picture> kept;
    ring.TakeAll([&](Frame& frame) { kept.push_back(frame.picture); });
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], Filled(2, 16, 2));
    EXPECT_EQ(kept[1], Filled(3, 4, 4));
}

}  // namespace
}  // namespace kv
