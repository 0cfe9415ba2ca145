#include "ui/win32/TimerWindow.h"

#include <stdexcept>

namespace kv::ui::win32 {

namespace {
constexpr wchar_t TimerWindowClass[] = L"KvTimers";
}

class TimerWindow::Peer : public TimerPeer {
public:
    Peer(TimerWindow& owner, Timer& timer) : owner_(owner), timer_(timer), id_(owner.nextId_++) {
        owner_.timers_[id_] = &timer_;
    }
    ~Peer() override {
        KillTimer(owner_.window_, id_);
        owner_.timers_.erase(id_);
    }

    void Restart() override {
        KillTimer(owner_.window_, id_);
        if (timer_.Enabled() && timer_.Interval() > 0) SetTimer(owner_.window_, id_, timer_.Interval(), nullptr);
    }

private:
    TimerWindow& owner_;
    Timer& timer_;
    UINT_PTR id_;
};

TimerWindow::TimerWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = TimerWindowClass;
    RegisterClassExW(&windowClass);  // fails harmlessly when a previous backend registered it
    window_ = CreateWindowExW(0, TimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!window_) throw std::runtime_error("Could not create the timer window");
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TimerWindow::~TimerWindow() { DestroyWindow(window_); }

std::unique_ptr<TimerPeer> TimerWindow::CreatePeer(Timer& timer) { return std::make_unique<Peer>(*this, timer); }

LRESULT CALLBACK TimerWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        auto* self = reinterpret_cast<TimerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self) {
            auto found = self->timers_.find(wParam);
            if (found != self->timers_.end()) found->second->Tick();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kv::ui::win32
