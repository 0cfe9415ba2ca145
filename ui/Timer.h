#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kv::ui {

class Backend;
class TimerPeer;

// How a timer's ticks reach the message loop. A message timer's tick waits until no other
// message, input or paint is pending, and on Windows follows the system tick (about 15.6 ms).
// A precise timer's tick is posted ahead of paints and message timers, to about a millisecond;
// while it runs, the system's timer resolution is raised, which costs power: for deadlines,
// not for periodic work.
enum class TimerKind { Message, Precise };

// A timer of the backend given (usually its owner form's): its ticks arrive through the
// message loop, also inside modal loops, never on another thread.
class Timer {
public:
    Timer(Backend& backend, std::string name, uint32_t intervalMs = 1000, bool enabled = true,
          TimerKind kind = TimerKind::Message);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& Name() const { return name_; }
    TimerKind Kind() const { return kind_; }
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
    TimerKind kind_;
    std::unique_ptr<TimerPeer> peer_;
};

}  // namespace kv::ui
