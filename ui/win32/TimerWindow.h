#pragma once

#include "ui/Backend.h"
#include "ui/Timer.h"

#include <map>
#include <memory>

#include <windows.h>

namespace kv::ui::win32 {

// One hidden message-only window receives the ticks of every timer: WM_TIMER for message
// timers, PreciseTickMessage posted by the timer queue for precise ones. They arrive through
// whatever loop pumps the thread's messages: the main loop, a modal form's loop, or a
// message box's.
class TimerWindow {
public:
    // A precise timer's tick: wParam the timer's id, lParam the arming it belongs to.
    static constexpr UINT PreciseTickMessage = WM_APP + 1;

    TimerWindow();
    ~TimerWindow();
    TimerWindow(const TimerWindow&) = delete;
    TimerWindow& operator=(const TimerWindow&) = delete;

    std::unique_ptr<TimerPeer> CreatePeer(Timer& timer);
    HWND Handle() const { return window_; }

private:
    class Peer;
    class MessagePeer;
    class PrecisePeer;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::map<UINT_PTR, Peer*> timers_;
    UINT_PTR nextId_ = 1;
};

}  // namespace kv::ui::win32
