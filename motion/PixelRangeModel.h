#pragma once

#include "picture/Picture.h"

#include <cstdint>
#include <vector>

namespace kv {

// Each pixel's usual range in the quiet scene: the lowest and highest grey value it has taken
// lately. A leaf that swings in front of the sky takes both values again and again, so its
// range spans them and its swinging is not a change; a bird is a change where it differs
// from everything the pixel usually shows.
//
// Why a range: pixels behind moving leaves have two or more values (leaf, gap, shadow) rather
// than one value with noise, which a mean and spread describe badly and a mixture costs
// several times the work; two bytes per pixel cover any number of such values, every step is
// a saturating byte operation, and the vector kernels give exactly the plain code's bytes.
//
// The range widens at once for values just beyond it, by at most `LearnStep` per tick for
// values far beyond it (and only `SlowLearnStep` where the caller keeps the pixel, so that a
// visitor that stays is not taken into the scene within a few ticks), and narrows by
// one level every `NarrowEvery` ticks towards the current value, so places that calm down
// become sensitive again.
class PixelRangeModel {
public:
    static constexpr uint8_t LearnStep = 12;
    static constexpr uint8_t SlowLearnStep = 1;
    static constexpr uint32_t NarrowEvery = 8;

    // True once a picture of this size has been taken in.
    bool Knows(const Picture& grey) const;
    // Every pixel's range becomes its value in grey.
    void Start(const Picture& grey);
    // The next picture is taken into every range as it is (a change of light).
    void TakeNextWhole() { takeNextWhole_ = true; }

    // changed[i] = 255 where grey[i] lies more than margin outside the pixel's range, else 0.
    void Classify(const Picture& grey, uint8_t margin, Picture& changed) const;
    // Learns the picture: kept marks (255) the pixels whose range is to learn slowly.
    void Learn(const Picture& grey, uint8_t margin, const Picture& kept);

    const std::vector<uint8_t>& Low() const { return low_; }
    const std::vector<uint8_t>& High() const { return high_; }

private:
    std::vector<uint8_t> low_, high_;
    int32_t width_ = 0, height_ = 0;
    uint32_t ticks_ = 0;
    bool takeNextWhole_ = false;
};

}  // namespace kv
