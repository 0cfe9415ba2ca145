/*
 * Runs modal shows and message boxes under the Win32 backend, with timers whose ticks arrive
 * inside the nested loops to press buttons or keys. The tests check the result each show returns,
 * that the owner is disabled only while the show runs, and that other timers keep ticking within
 * it. The fixture builds a dialog with an edit, a default OK button and a cancel button. It adds a
 * rescue timer that closes the dialog after 10 seconds, so a test that never ends the show fails
 * instead of hanging. Each timer is armed before ShowModal, so its tick is handled by that show's
 * loop.
 */
#include "Win32Fixture.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Timer.h"

#include <vector>

namespace kv::ui {
namespace {

// OK is the default button, so Enter gives Ok; Cancel is the cancel button, so Esc gives Cancel.
// Each button's modal result ends the show.
struct Dialog : Form {
    Edit edit{this, "Edit"};
    Button ok{this, "Ok"};
    Button cancel{this, "Cancel"};
    explicit Dialog(Backend& backend) : Form(backend, "Dialog") {
        SetBorderStyle(BorderStyle::Dialog);
        SetPosition(FormPosition::ScreenCenter);
        SetClientSize({260, 90});
        edit.SetBounds({10, 10, 240, 21});
        ok.SetBounds({90, 50, 75, 25});
        ok.SetCaption("OK");
        ok.SetDefault(true);
        ok.SetModalResult(ModalResult::Ok);
        cancel.SetBounds({175, 50, 75, 25});
        cancel.SetCaption("Abbrechen");
        cancel.SetCancel(true);
        cancel.SetModalResult(ModalResult::Cancel);
    }
};

// Ends a modal show that the test failed to end, so that a fault fails instead of hanging.
struct Rescue {
    explicit Rescue(Form& form) : timer{form.FormBackend(), "Rescue", 10000} {
        timer.OnTimer = [&form] { form.Close(); };
    }
    Timer timer;
};

class ModalLoop : public test::Win32Test {
protected:
    Dialog dialog{backend};
    // Declared after dialog, so it is built after the dialog and destroyed before the dialog it
    // closes.
    Rescue rescue{dialog};
};

TEST_F(ModalLoop, ButtonClickedWhileTheLoopRunsEndsTheShowWithItsResult) {
    Form owner(backend, "Owner");
    owner.Show();
    int clicks = 0;
    dialog.ok.OnClick = [&] { ++clicks; };
    bool ownerDisabled = false;
    Timer clicker(backend, "Clicker", 30);
    clicker.OnTimer = [&] {
        // Disabled first, so the timer clicks exactly once.
        clicker.SetEnabled(false);
        // Read inside the tick, that is while the modal loop is running.
        ownerDisabled = !IsWindowEnabled(WindowOf(owner));
        // Posted, so the click is handled by the modal loop, which then ends the show.
        PostMessageW(WindowOf(dialog.ok), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.ShowModal(), ModalResult::Ok);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ownerDisabled) << "the other windows are disabled while the dialog is open";
    EXPECT_TRUE(IsWindowEnabled(WindowOf(owner)));
    EXPECT_FALSE(IsWindowVisible(WindowOf(dialog)));
    // The form shown before the dialog becomes its owner.
    EXPECT_EQ(GetWindow(WindowOf(dialog), GW_OWNER), WindowOf(owner));
}

TEST_F(ModalLoop, EnterAndEscEndTheShow) {
    struct Case {
        WPARAM key;
        ModalResult result;
    };
    // The same dialog is shown twice in turn, each show starting after the last has ended.
    for (const Case c : {Case{VK_RETURN, ModalResult::Ok}, Case{VK_ESCAPE, ModalResult::Cancel}}) {
        Timer typist(backend, "Typist", 30);
        typist.OnTimer = [&] {
            typist.SetEnabled(false);
            const HWND edit = WindowOf(dialog.edit);
            // With the focus in the edit, Enter and Esc must reach the default and cancel buttons
            // through the dialog handling.
            SetFocus(edit);
            const auto scan = MapVirtualKeyW(static_cast<UINT>(c.key), MAPVK_VK_TO_VSC);
            PostMessageW(edit, WM_KEYDOWN, c.key, MAKELPARAM(1, scan));
            PostMessageW(edit, WM_KEYUP, c.key, MAKELPARAM(1, scan) | 0xC0000000);
        };
        EXPECT_EQ(dialog.ShowModal(), c.result) << c.key;
    }
}

TEST_F(ModalLoop, TimersTickNestedWhileAModalDialogIsOpen) {
    Timer monitor(backend, "Monitor", 20), update(backend, "Update", 10);
    bool inMonitor = false, clicked = false;
    int monitorRuns = 0, skipped = 0, updatesDuringModal = 0;
    ModalResult result = ModalResult::None;
    monitor.OnTimer = [&] {
        if (inMonitor) {
            ++skipped;
            return;
        }
        inMonitor = true;
        // Only the first run opens the dialog. ShowModal blocks inside this handler, and the
        // nested loop's further monitor ticks meet inMonitor set and are counted as skipped.
        if (++monitorRuns == 1) result = dialog.ShowModal();
        inMonitor = false;
    };
    update.OnTimer = [&] {
        if (!dialog.IsModal()) return;
        ++updatesDuringModal;
        // Clicks once, only after at least 3 skipped monitor ticks and 5 update ticks inside the
        // modal show.
        if (skipped >= 3 && updatesDuringModal >= 5 && !clicked) {
            clicked = true;
            PostMessageW(WindowOf(dialog.ok), BM_CLICK, 0, 0);
        }
    };
    // A second run can only start after the first handler's ShowModal has returned.
    ASSERT_TRUE(PumpUntil([&] { return monitorRuns >= 2; }, std::chrono::seconds(10)));
    EXPECT_EQ(result, ModalResult::Ok);
    EXPECT_GE(skipped, 3) << "the busy handler's timer kept ticking inside the modal loop";
    EXPECT_GE(updatesDuringModal, 5);
}

// The message box's own loop runs the timers too: one of them closes the box.
TEST_F(ModalLoop, MessageBoxesHaveTheirCaptionAndText) {
    struct Case {
        MessageKind kind;
        std::wstring caption;
    };
    SetApplicationTitle("Kestrelview");
    for (const Case& c : {Case{MessageKind::Information, L"Kestrelview"}, Case{MessageKind::Error, L"Kestrelview"}}) {
        std::wstring caption;
        std::vector<std::wstring> texts;
        Timer closer(backend, "Closer", 30);
        closer.OnTimer = [&] {
            // "#32770" is the system dialog class that message boxes use; the box may not exist
            // yet at the first ticks.
            const HWND box = FindWindowW(L"#32770", nullptr);
            if (!box) return;
            closer.SetEnabled(false);
            caption = TextOf(box);
            // The box's children are walked to collect the static text among them.
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                texts.push_back(TextOf(child));
            // IDOK closes the box, which returns ShowMessage.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        };
        // Blocks in the message box's own loop, where the closer timer still ticks.
        backend.ShowMessage(c.kind, "Die Kamera antwortet nicht.");
        EXPECT_EQ(caption, c.caption);
        EXPECT_NE(std::find(texts.begin(), texts.end(), L"Die Kamera antwortet nicht."), texts.end());
    }
}

}  // namespace
}  // namespace kv::ui
