#pragma once

#include "ui/Backend.h"
#include "ui/Timer.h"

#include <map>
#include <memory>

#include <windows.h>

namespace kv::ui::win32 {

// One hidden message-only window receives the WM_TIMER messages of every timer. They arrive
// through whatever loop pumps the thread's messages: the main loop, a modal form's loop, or
// a message box's.
class TimerWindow {
public:
    TimerWindow();
    ~TimerWindow();
    TimerWindow(const TimerWindow&) = delete;
    TimerWindow& operator=(const TimerWindow&) = delete;

    std::unique_ptr<TimerPeer> CreatePeer(Timer& timer);
    HWND Handle() const { return window_; }

private:
    class Peer;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::map<UINT_PTR, Timer*> timers_;
    UINT_PTR nextId_ = 1;
};

}  // namespace kv::ui::win32
