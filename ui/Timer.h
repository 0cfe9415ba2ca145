#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kv::ui {

class Backend;
class TimerPeer;

// A window-message timer of the backend given (usually its owner form's): its ticks arrive
// through the message loop, also inside modal loops, never on another thread.
class Timer {
public:
    Timer(Backend& backend, std::string name, uint32_t intervalMs = 1000, bool enabled = true);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& Name() const { return name_; }
    uint32_t Interval() const { return interval_; }
    // Setting the interval it already has does not restart the timer; another one does.
    void SetInterval(uint32_t ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // One tick: fires OnTimer when enabled.
    void Tick();
    std::function<void()> OnTimer;

private:
    Backend& backend_;
    std::string name_;
    uint32_t interval_;
    bool enabled_;
    std::unique_ptr<TimerPeer> peer_;
};

}  // namespace kv::ui
