/*
 * Keeps a timer's settings and tells its backend peer to restart whenever the interval or enabled
 * state actually changes. The backend calls Tick, which fires OnTimer only while the timer is
 * enabled with a nonzero interval.
 */
#include "ui/Timer.h"
#include "ui/Event.h"

#include "ui/Backend.h"

namespace kv::ui {

Timer::Timer(Backend& backend, std::string name, uint32_t intervalMs, bool enabled, TimerKind kind)
    : backend_(backend), name_(std::move(name)), interval_(intervalMs), enabled_(enabled), kind_(kind) {
    // The backend may return no peer; every restart is then skipped.
    peer_ = backend_.CreateTimerPeer(*this);
    if (peer_) peer_->Restart();
}

Timer::~Timer() = default;

void Timer::SetInterval(uint32_t ms) {
    if (ms == interval_) return;
    interval_ = ms;
    if (peer_) peer_->Restart();
}

void Timer::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (peer_) peer_->Restart();
}

void Timer::Tick() {
    if (enabled_ && interval_ > 0) Fire(backend_, OnTimer);
}

}  // namespace kv::ui
