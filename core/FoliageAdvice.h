#pragma once

#include "motion/VisitorRegions.h"

#include <array>
#include <cstddef>

namespace kv {

// A trigger looks like leaves in the wind when its changed pixels lie scattered: several
// regions, the largest of them holding less than half of what changed. A visitor is one
// compact region that holds most of it.
bool ScatteredChange(const RegionMeasure& region);

// Whether to suggest the "Foliage in wind" preset: when most of the last triggers were
// scattered changes, once for the program's run. Triggers without regions (not measured, or
// nothing that held together) tell nothing and are passed over.
class FoliageAdvice {
public:
    // The triggers looked at, and how many of them must have been scattered.
    static constexpr std::size_t Window = 8;
    static constexpr std::size_t ScatteredNeeded = 6;

    // One trigger's largest region; true the first time the advice is due, never after.
    bool Trigger(const RegionMeasure& region);

private:
    std::array<bool, Window> scattered_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    bool given_ = false;
};

}  // namespace kv
