/*
 * Computes the next value of auto shooting from the last value and one event, with no side
 * effects. NextArming copies the Arming, lets the event change the copy, and returns it with a
 * verdict of what to tell. ConnectionLost, ConnectionSettingsChanged, AreaChanged and
 * InternalError only mark goingOff. The armed flag itself changes when a Refresh applies the
 * state's row, and that Refresh reports the marked reason. Holds make Refresh keep the button as
 * it is. ReadyCheck either sends an armed run on to Monitoring or re-arms a run that was lost with
 * its connection.
 */
#include "core/Arming.h"

#include "core/RunStateTable.h"

namespace kv {

namespace {

// A hold keeps the button only in the state it was made for.
bool HeldIn(ArmingHold hold, RunState state) {
    return (hold == ArmingHold::WhileStabilizing && state == RunState::Stabilizing) ||
           (hold == ArmingHold::ByDialog && state == RunState::Setup);
}

void GoOff(Arming& arming, DisarmReason reason) {
    // This only marks the run. armed stays true until a Refresh whose row sets the button up, and
    // that Refresh reports this reason.
    if (arming.armed) arming.goingOff = reason;
}

// Auto shooting never goes off unsaid.
ArmingVerdict ApplyRefresh(Arming& arming, RunState state) {
    ArmingVerdict verdict;
    const Toggle toggle = HeldIn(arming.hold, state) ? Toggle::Keep : RunStateRowOf(state).toggles.armed;
    const bool wasArmed = arming.armed;
    // With Keep the flag stays as it is. Otherwise Down means armed and any other toggle means
    // disarmed.
    if (toggle != Toggle::Keep) arming.armed = toggle == Toggle::Down;
    if (wasArmed && !arming.armed) {
        verdict.told = ArmingNews::WentOff;
        // A going off that no event marked is reported as InternalError.
        verdict.reason = arming.goingOff.value_or(DisarmReason::InternalError);
        verdict.backOnceReconnected = arming.resumeOnceReady;
    }
    // The mark is cleared whenever the run is disarmed. While the row keeps the button down, a
    // marked reason waits for a later Refresh.
    if (!arming.armed) arming.goingOff.reset();
    return verdict;
}

// An armed run goes on to Monitoring; one that lost its connection goes on where it was.
ArmingVerdict CheckReady(Arming& arming, bool stayArmed) {
    ArmingVerdict verdict;
    // With no resume pending, Ready goes on to Monitoring only for an armed run.
    if (!arming.resumeOnceReady) {
        verdict.monitor = arming.armed;
        return verdict;
    }
    // The resume is used up either way. If staying armed is off by now, the run stays disarmed and
    // nothing is told.
    arming.resumeOnceReady = false;
    if (!stayArmed) return verdict;
    arming.armed = true;
    verdict.told = ArmingNews::ResumedAfterReconnect;
    verdict.monitor = true;
    return verdict;
}

// Arming or disarming by hand starts afresh: what was told of the run before is past.
ArmingVerdict ByHand(Arming& arming, bool armed) {
    ArmingVerdict verdict;
    // News is told only when the button really changes, so a repeated click tells Nothing.
    if (armed != arming.armed) verdict.told = armed ? ArmingNews::ArmedByHand : ArmingNews::DisarmedByHand;
    arming.armed = armed;
    // This drops a marked reason and a pending resume, so an earlier connection loss neither
    // reports nor re-arms after the click.
    arming.goingOff.reset();
    arming.resumeOnceReady = false;
    return verdict;
}

}  // namespace

ArmingStep NextArming(const Arming& before, ArmingEvent event, const ArmingContext& context) {
    Arming after = before;
    ArmingVerdict verdict;
    switch (event) {
        case ArmingEvent::ArmByHand: verdict = ByHand(after, true); break;
        case ArmingEvent::DisarmByHand: verdict = ByHand(after, false); break;
        case ArmingEvent::ConnectionLost:
        case ArmingEvent::ConnectionSettingsChanged:
            // A disarmed run is left untouched, so resumeOnceReady is only ever set for a run that
            // was armed.
            if (!after.armed) break;
            after.goingOff = event == ArmingEvent::ConnectionLost ? DisarmReason::ConnectionLost
                                                                  : DisarmReason::ConnectionSettingsChanged;
            after.resumeOnceReady = context.stayArmedAfterReconnect;
            break;
        case ArmingEvent::AreaChanged:
            if (context.state != RunState::Stabilizing) GoOff(after, DisarmReason::AreaChanged);
            break;
        case ArmingEvent::InternalError:
            // An internal error cancels any pending resume, so a later ReadyCheck cannot re-arm
            // the run.
            after.resumeOnceReady = false;
            GoOff(after, DisarmReason::InternalError);
            break;
        // The run is disarmed at once without goingOff. A following Refresh therefore sees
        // wasArmed false and tells no WentOff.
        case ArmingEvent::ShotLimit: after.armed = false; break;
        case ArmingEvent::LiveViewPaused:
            // A dialog's hold wins. Otherwise an armed run is held through Stabilizing, and an
            // unarmed run loses any hold.
            if (after.hold != ArmingHold::ByDialog) after.hold = after.armed ? ArmingHold::WhileStabilizing : ArmingHold::None;
            break;
        case ArmingEvent::StateEntered:
            // Entering any state other than Stabilizing ends a WhileStabilizing hold; a ByDialog
            // hold lasts until DialogClosed.
            if (after.hold == ArmingHold::WhileStabilizing && context.state != RunState::Stabilizing)
                after.hold = ArmingHold::None;
            break;
        case ArmingEvent::DialogOpened: after.hold = ArmingHold::ByDialog; break;
        case ArmingEvent::DialogClosed: after.hold = ArmingHold::None; break;
        case ArmingEvent::Refresh: verdict = ApplyRefresh(after, context.state); break;
        case ArmingEvent::ReadyCheck: verdict = CheckReady(after, context.stayArmedAfterReconnect); break;
    }
    // The shown button always mirrors the resulting armed flag, whatever the event was.
    verdict.shown = after.armed;
    return {after, verdict};
}

}  // namespace kv
