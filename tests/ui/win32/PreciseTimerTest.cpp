#include "Win32Fixture.h"
#include "ui/PaintBox.h"
#include "ui/Timer.h"
#include "ui/win32/TimerWindow.h"

#include <cstdio>
#include <memory>
#include <string>

namespace kv::ui {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
constexpr UINT PreciseTick = win32::TimerWindow::PreciseTickMessage;

// What keeps the thread's queue full while a deadline falls due: a view that repaints without
// pause (a pending WM_PAINT holds back every WM_TIMER), or a window-message timer whose handler
// takes 15 ms and is due again when it returns.
enum class Load { Repaints, BusyTimer };

class PreciseTimer : public test::Win32Test {
protected:
    // Waits, without handling messages, until a precise timer's tick has been posted.
    static bool WaitForPostedTick() {
        const auto end = Clock::now() + 5s;
        MSG message;
        while (!PeekMessageW(&message, nullptr, PreciseTick, PreciseTick, PM_NOREMOVE)) {
            if (Clock::now() > end) return false;
            Sleep(1);
        }
        return true;
    }

    // Removes the precise timers' posted ticks without handling them; returns how many there were.
    static int TakePostedTicks() {
        int posts = 0;
        MSG message;
        while (PeekMessageW(&message, nullptr, PreciseTick, PreciseTick, PM_REMOVE)) ++posts;
        return posts;
    }
};

TEST_F(PreciseTimer, TicksWhileRepaintsAndOtherTimersKeepTheQueueBusy) {
    for (const Load load : {Load::Repaints, Load::BusyTimer}) {
        const char* const name = load == Load::Repaints ? "repaints" : "a busy timer";
        Form form(backend, "Form");
        form.SetClientSize({200, 100});
        PaintBox view(&form, "View");
        view.SetBounds({0, 0, 200, 100});
        form.Show();
        PumpPending();

        const auto loadEnd = Clock::now() + 1s;
        const auto loadRunning = [&] { return Clock::now() < loadEnd; };
        if (load == Load::Repaints)
            view.OnPaint = [&](Canvas&, Size) {
                if (loadRunning()) view.Repaint();
            };
        Timer busy(backend, "Busy", 1, load == Load::BusyTimer);
        busy.OnTimer = [&] {
            if (loadRunning()) Sleep(15);
        };
        view.Repaint();

        std::string order;
        bool tickedUnderLoad = false;
        milliseconds after{};
        Timer competitor(backend, "Competitor", 300);
        competitor.OnTimer = [&] {
            competitor.SetEnabled(false);
            order += "competitor ";
        };
        const auto armed = Clock::now();
        Timer precise(backend, "Precise", 50, true, TimerKind::Precise);
        precise.OnTimer = [&] {
            precise.SetEnabled(false);
            order += "precise ";
            tickedUnderLoad = loadRunning();
            after = std::chrono::duration_cast<milliseconds>(Clock::now() - armed);
        };

        ASSERT_TRUE(PumpUntil([&] { return order.find("competitor") != std::string::npos; })) << name << ": " << order;
        EXPECT_EQ(order, "precise competitor ") << name;
        EXPECT_TRUE(tickedUnderLoad) << name << ": the precise tick waited for the load to end";
        std::printf("precise 50 ms timer under %s: ticked %lld ms after it was started\n", name,
                    static_cast<long long>(after.count()));
    }
}

// The ticks keep coming at the interval; a thread that handles no messages for many intervals
// finds one tick waiting, not a backlog that would hold back its paints and input.
TEST_F(PreciseTimer, KeepsTickingAndQueuesAtMostOneTick) {
    Timer timer(backend, "Precise", 5, true, TimerKind::Precise);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 10; }));

    Sleep(100);
    EXPECT_EQ(TakePostedTicks(), 1);
}

// A tick already posted when the timer is stopped, restarted or destroyed is dropped: it
// belonged to the old arming, and its handler may be gone.
TEST_F(PreciseTimer, ATickPostedBeforeAStopRestartOrDestructionNeverArrives) {
    struct Case {
        const char* change;
        void (*apply)(std::unique_ptr<Timer>& timer);
    };
    const Case cases[] = {
        {"stopped", [](std::unique_ptr<Timer>& t) { t->SetEnabled(false); }},
        {"given another interval", [](std::unique_ptr<Timer>& t) { t->SetInterval(60000); }},
        {"stopped and started again",
         [](std::unique_ptr<Timer>& t) {
             t->SetEnabled(false);
             t->SetInterval(60000);
             t->SetEnabled(true);
         }},
        {"destroyed", [](std::unique_ptr<Timer>& t) { t.reset(); }},
    };
    for (const Case& c : cases) {
        int ticks = 0;
        auto timer = std::make_unique<Timer>(backend, "Precise", 10, true, TimerKind::Precise);
        timer->OnTimer = [&] { ++ticks; };
        ASSERT_TRUE(WaitForPostedTick()) << c.change;
        c.apply(timer);
        PumpUntil([] { return false; }, 200ms);
        EXPECT_EQ(ticks, 0) << c.change;
    }
}

// A message box runs its own loop; the precise timer's ticks arrive there as well.
TEST_F(PreciseTimer, TicksInsideAMessageBoxLoop) {
    Timer closer(backend, "Closer", 20, true, TimerKind::Precise);
    bool closed = false;
    closer.OnTimer = [&] {
        const HWND box = FindWindowW(L"#32770", nullptr);
        if (!box) return;
        closer.SetEnabled(false);
        closed = true;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    };
    Timer rescue(backend, "Rescue", 10000);
    rescue.OnTimer = [&] {
        if (const HWND box = FindWindowW(L"#32770", nullptr)) PostMessageW(box, WM_COMMAND, IDOK, 0);
    };
    backend.ShowMessage(MessageKind::Information, "Precise");
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace kv::ui
