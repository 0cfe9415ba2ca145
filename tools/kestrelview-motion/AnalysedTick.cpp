/*
 * Gives each trigger verdict the word the analyser's output writes, and sorts a tick into motion
 * seen, no motion seen or neither, which is how the summary splits its ticks.
 */
#include "tools/kestrelview-motion/AnalysedTick.h"

namespace kv {

const char* VerdictName(TriggerVerdict verdict) {
    switch (verdict) {
        case TriggerVerdict::LightChange: return "light-change";
        case TriggerVerdict::OutsideHours: return "outside-hours";
        case TriggerVerdict::Quiet: return "quiet";
        case TriggerVerdict::TooSmall: return "too-small";
        case TriggerVerdict::Confirming: return "confirming";
        case TriggerVerdict::StillThere: return "still-there";
        case TriggerVerdict::Motion: return "motion";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return "?";
}

bool SeesMotion(const AnalysedTick& tick) {
    return tick.verdict == TriggerVerdict::Motion || tick.verdict == TriggerVerdict::Confirming ||
           tick.verdict == TriggerVerdict::StillThere;
}

bool SeesNoMotion(const AnalysedTick& tick) {
    // frame > 0 leaves out frame 0, so its quiet verdict never counts as a tick without motion.
    return tick.frame > 0 && (tick.verdict == TriggerVerdict::Quiet || tick.verdict == TriggerVerdict::TooSmall);
}

}  // namespace kv
