#include "ui/win32/TimerWindow.h"

#include "ui/win32/TimerQueueHandles.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace kv::ui::win32 {

namespace {
constexpr wchar_t TimerWindowClass[] = L"KvTimers";
}

// A timer's entry in the window's table, under an id of its own that is never reused.
class TimerWindow::Peer : public TimerPeer {
public:
    Peer(TimerWindow& owner, Timer& timer) : owner_(owner), timer_(timer), id_(owner.nextId_++) {
        owner_.timers_[id_] = this;
    }
    ~Peer() override { owner_.timers_.erase(id_); }

    // A tick message for this timer: WM_TIMER's lParam, or a precise tick's arming.
    virtual void Received(LPARAM lParam) = 0;

protected:
    TimerWindow& owner_;
    Timer& timer_;
    const UINT_PTR id_;
};

class TimerWindow::MessagePeer : public TimerWindow::Peer {
public:
    using Peer::Peer;
    ~MessagePeer() override { KillTimer(owner_.window_, id_); }

    void Restart() override {
        KillTimer(owner_.window_, id_);
        if (timer_.Enabled() && timer_.Interval() > 0) SetTimer(owner_.window_, id_, timer_.Interval(), nullptr);
    }
    void Received(LPARAM) override { timer_.Tick(); }
};

// A timer-queue timer whose callback posts PreciseTickMessage: posted messages are taken
// before paints and WM_TIMER. At most one tick is posted at a time, as with WM_TIMER, so a
// busy thread is not flooded. Each post carries the number of the arming that made it; one
// still queued when the timer is restarted, stopped or destroyed is dropped.
class TimerWindow::PrecisePeer : public TimerWindow::Peer {
public:
    PrecisePeer(TimerWindow& owner, Timer& timer) : Peer(owner, timer), post_{owner.window_, id_} {}
    ~PrecisePeer() override { Disarm(); }

    void Restart() override {
        Disarm();
        ++post_.arming;
        post_.outstanding = false;
        if (timer_.Enabled() && timer_.Interval() > 0) Arm();
    }

    void Received(LPARAM arming) override {
        if (static_cast<uint32_t>(arming) != post_.arming) return;
        post_.outstanding = false;
        timer_.Tick();
    }

private:
    // What the callback needs. The arming changes only while no queue timer exists;
    // outstanding is set by the callback and cleared by the window's thread.
    struct Post {
        HWND window;
        UINT_PTR id;
        std::atomic<uint32_t> arming{0};
        std::atomic<bool> outstanding{false};
    };

    static void CALLBACK Elapsed(void* context, BOOLEAN) {
        auto& post = *static_cast<Post*>(context);
        if (post.outstanding.exchange(true)) return;
        if (!PostMessageW(post.window, PreciseTickMessage, post.id, static_cast<LPARAM>(post.arming.load())))
            post.outstanding = false;
    }

    void Arm() {
        queueTimer_.emplace(&Elapsed, &post_, timer_.Interval(), timer_.Interval());
        resolution_.emplace();
    }
    // Waits for a callback that is running, so that its post carries the old arming.
    void Disarm() {
        queueTimer_.reset();
        resolution_.reset();
    }

    Post post_;
    std::optional<QueueTimer> queueTimer_;
    std::optional<FineTimerResolution> resolution_;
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

std::unique_ptr<TimerPeer> TimerWindow::CreatePeer(Timer& timer) {
    if (timer.Kind() == TimerKind::Precise) return std::make_unique<PrecisePeer>(*this, timer);
    return std::make_unique<MessagePeer>(*this, timer);
}

LRESULT CALLBACK TimerWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER || message == PreciseTickMessage) {
        auto* self = reinterpret_cast<TimerWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self) {
            auto found = self->timers_.find(wParam);
            if (found != self->timers_.end()) found->second->Received(lParam);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace kv::ui::win32
