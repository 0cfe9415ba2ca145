#include "motion/VisitorRegions.h"

namespace kv {

struct VisitorRegions::State {};

VisitorRegions::VisitorRegions() : state_(std::make_unique<State>()) {}
VisitorRegions::~VisitorRegions() = default;

void VisitorRegions::Configure(const RegionSettings& settings) { settings_ = settings; }

RegionMeasure VisitorRegions::Measure(const Picture& current, const Picture&, uint8_t, uint64_t) {
    cleaned_.Reshape(current.Width(), current.Height());
    return {};
}

const Picture& VisitorRegions::BusyAreas() const { return busyPicture_; }

void VisitorRegions::Restart() {}

}  // namespace kv
