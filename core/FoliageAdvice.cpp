#include "core/FoliageAdvice.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int32_t SeveralRegions = 3;

// A measure with no region at all: not measured, or nothing changed that held together.
bool Measured(const RegionMeasure& region) { return region.regions > 0; }

}  // namespace

bool ScatteredChange(const RegionMeasure& region) {
    return region.regions >= SeveralRegions && region.share < region.changedShare / 2;
}

bool FoliageAdvice::Trigger(const RegionMeasure& region) {
    if (given_ || !Measured(region)) return false;
    scattered_[next_] = ScatteredChange(region);
    next_ = (next_ + 1) % Window;
    count_ = std::min(count_ + 1, Window);
    if (count_ < Window) return false;
    given_ = static_cast<std::size_t>(std::count(scattered_.begin(), scattered_.end(), true)) >= ScatteredNeeded;
    return given_;
}

}  // namespace kv
