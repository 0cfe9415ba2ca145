/*
 * Tests modal shows, the default and cancel buttons, the close query, timers and the reporting of
 * handler errors, all on the headless backend. The backend's onModal hook runs inside ShowModal
 * and acts as the user: it clicks, presses keys, closes the form or lets time pass, and ShowModal
 * returns once the hook is done. AdvanceTime moves a simulated clock and fires each timer that
 * falls due on the way, even when it is called from within a handler. Exceptions thrown by click
 * and timer handlers end up as entries in the backend's Messages.
 */
#include "HeadlessFixture.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Timer.h"

#include <stdexcept>
#include <vector>

namespace kv::ui {
namespace {

using FormAndTimer = test::HeadlessTest;

// OK is the default button with result Ok, and Cancel is the cancel button with result Cancel.
// Enter and Esc act on these two buttons.
struct Dialog : Form {
    Edit edit{this, "Edit"};
    Button ok{this, "OkButton"};
    Button cancel{this, "CancelButton"};
    explicit Dialog(Backend& backend) : Form(backend, "Dialog") {
        ok.SetDefault(true);
        ok.SetModalResult(ModalResult::Ok);
        cancel.SetCancel(true);
        cancel.SetModalResult(ModalResult::Cancel);
    }
};

TEST_F(FormAndTimer, ModalShowReturnsTheResultOfTheButtonPressed) {
    Dialog dialog{backend};
    int shows = 0;
    dialog.OnShow = [&] { ++shows; };
    // The cast is valid because this hook only ever receives the Dialog it is showing.
    backend.onModal = [](Form& f) {
        auto& d = static_cast<Dialog&>(f);
        d.edit.SetText("42");
        d.ok.Click();
    };
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Ok);
    EXPECT_EQ(dialog.edit.Text(), "42");
    EXPECT_FALSE(dialog.Visible());
    backend.onModal = [](Form& f) { static_cast<Dialog&>(f).cancel.Click(); };
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel);
    backend.onModal = [](Form& f) { f.Close(); };
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel) << "closing a modal form cancels it";
    backend.onModal = nullptr;
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel) << "a show that ends without a result cancels";
    // OnShow fires once for each of the four ShowModal calls, however the show ended.
    EXPECT_EQ(shows, 4);
    EXPECT_EQ(dialog.DefaultButton(), &dialog.ok);
    EXPECT_EQ(dialog.CancelButton(), &dialog.cancel);
}

// OnModalEnd receives the final result of every show, including the ones ended by Close and the
// one with no hook, which both end as Cancel.
TEST_F(FormAndTimer, EnterAndEscPressTheirButtonsAndEveryEndOfAModalShowIsReported) {
    Dialog dialog{backend};
    std::vector<ModalResult> ends;
    dialog.OnModalEnd = [&](ModalResult result) { ends.push_back(result); };
    backend.onModal = [](Form& f) { f.PressEnter(); };
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Ok);
    backend.onModal = [](Form& f) { f.PressEscape(); };
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel);
    backend.onModal = [](Form& f) { f.Close(); };
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel);
    backend.onModal = nullptr;
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Cancel);
    EXPECT_EQ(ends, (std::vector{ModalResult::Ok, ModalResult::Cancel, ModalResult::Cancel, ModalResult::Cancel}));

    // A disabled cancel button, or none at all, leaves Esc without effect.
    dialog.cancel.SetEnabled(false);
    // With the cancel button disabled, Esc sets no result. The show then ends when the hook
    // returns.
    backend.onModal = [](Form& f) {
        f.PressEscape();
        EXPECT_EQ(f.GetModalResult(), ModalResult::None);
    };
    dialog.ShowModal();
    // A form without a default or cancel button must simply ignore Enter and Esc.
    Form plain(backend, "Plain");
    plain.PressEscape();
    plain.PressEnter();
}

// The first Close is refused, so the form stays visible and OnClose does not run. That leaves
// closed at 1 after two calls.
TEST_F(FormAndTimer, CloseQueryCanKeepAFormOpen) {
    Form form(backend, "F");
    form.Show();
    bool allow = false;
    int closed = 0;
    form.OnCloseQuery = [&](bool& canClose) { canClose = allow; };
    form.OnClose = [&] { ++closed; };
    form.Close();
    EXPECT_TRUE(form.Visible());
    allow = true;
    form.Close();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(closed, 1);
}

// The timer starts counting at construction and is due at 1000. Setting the same 1000 at time 600
// keeps it due at 1000, so the tick comes 400 later. At 1600 the interval changes to 250, so the
// timer is due at 1600 + 250 = 1850. Once disabled, the timer has no due time at all.
TEST_F(FormAndTimer, SettingTheSameIntervalDoesNotRestartTheTimer) {
    Timer timer(backend, "T", 1000);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    backend.AdvanceTime(600);
    timer.SetInterval(1000);
    backend.AdvanceTime(400);
    EXPECT_EQ(ticks, 1) << "the tick came on time";
    backend.AdvanceTime(600);
    timer.SetInterval(250);  // a new interval starts counting afresh
    EXPECT_EQ(backend.DueTime(timer), 1850u);
    backend.AdvanceTime(250);
    EXPECT_EQ(ticks, 2);
    timer.SetEnabled(false);
    backend.AdvanceTime(5000);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(backend.DueTime(timer));
}

// In 1000 ms the fast timer is due at 200, 400, 600, 800 and 1000, and the slow one at 500 and
// 1000. At 1000, when both are due, the fast one fires first. onTimePassed receives the elapsed
// milliseconds, which add up to 1000.
TEST_F(FormAndTimer, TimersFireInOrderAndFollowTheClock) {
    Timer fast(backend, "Fast", 200), slow(backend, "Slow", 500);
    std::string order;
    uint64_t passed = 0;
    backend.onTimePassed = [&](uint32_t ms) { passed += ms; };
    fast.OnTimer = [&] { order += "f"; };
    slow.OnTimer = [&] { order += "S"; };
    backend.AdvanceTime(1000);
    EXPECT_EQ(order, "ffSfffS") << "at 200, 400, 500, 600, 800, 1000 and 1000";
    EXPECT_EQ(passed, 1000u);
}

// A timer handler opens a modal dialog; while it is open the timers keep ticking, the busy
// one included, so its handler must guard against running nested.
TEST_F(FormAndTimer, TicksArriveNestedWhileAModalDialogIsOpen) {
    // The monitor tick at 500 opens the dialog, and the hook moves the clock on to 2500 inside it.
    // The monitor ticks at 1000, 1500, 2000 and 2500 find inMonitor set and are skipped. The
    // update timer ticks at 200 and 400, then ten more times from 600 to 2400, making 12. The tick
    // at 3000 runs the handler again without opening the dialog.
    Dialog dialog{backend};
    Timer monitor(backend, "Monitor", 500), update(backend, "Update", 200);
    bool inMonitor = false;
    int monitorRuns = 0, skipped = 0, updates = 0;
    update.OnTimer = [&] { ++updates; };
    monitor.OnTimer = [&] {
        if (inMonitor) {
            ++skipped;
            return;
        }
        inMonitor = true;
        ++monitorRuns;
        if (monitorRuns == 1) dialog.ShowModal();
        inMonitor = false;
    };
    backend.onModal = [&](Form& f) {
        backend.AdvanceTime(2000);  // the user takes two seconds
        static_cast<Dialog&>(f).ok.Click();
    };
    backend.AdvanceTime(500);
    EXPECT_EQ(monitorRuns, 1);
    EXPECT_EQ(skipped, 4) << "ticks at 1000 .. 2500 found the handler busy";
    EXPECT_EQ(updates, 12);
    backend.AdvanceTime(500);
    EXPECT_EQ(monitorRuns, 2);
}

// The click's error is reported first. The timer, due every 100 ms, throws at 100 and 200, which
// gives three messages in all. Messages[2] is the second tick's error.
TEST_F(FormAndTimer, AnErrorInAHandlerIsReportedAndEndsOnlyThatHandler) {
    Dialog dialog{backend};
    Timer timer(backend, "Timer", 100);
    int ticks = 0;
    timer.OnTimer = [&] {
        ++ticks;
        throw std::runtime_error("tick failed");
    };
    dialog.ok.OnClick = [] { throw std::runtime_error("The folder cannot be created"); };
    dialog.ok.Click();
    backend.AdvanceTime(250);
    EXPECT_EQ(ticks, 2) << "the timer keeps running";
    ASSERT_EQ(backend.Messages().size(), 3u);
    EXPECT_EQ(backend.Messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(backend.Messages()[0].text, "The folder cannot be created");
    EXPECT_EQ(backend.Messages()[2].text, "tick failed");
}

}  // namespace
}  // namespace kv::ui
