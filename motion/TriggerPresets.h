#pragma once

#include "motion/TriggerRules.h"

namespace kv {

// "Foliage in wind": leaves that move behind a feeder change scattered places again and again,
// a visitor is one compact region that arrives and stays. The preset measures changes against
// each pixel's own usual range, leaves the places that keep flickering out and asks for one
// region of a small bird's size. It sets the detection rules and keeps the others (bursts,
// active hours) as they are.
inline TriggerRules WithFoliagePreset(TriggerRules rules) {
    rules.perPixelBackground = true;
    rules.busyAreas = true;
    rules.visitorMinShare = 0.0025;
    rules.visitorMaxShare = 0.25;
    rules.persistTicks = 1;
    rules.confirmTicks = 1;
    rules.minChangedShare = 0;
    rules.lightVetoShare = 0;
    return rules;
}

}  // namespace kv
