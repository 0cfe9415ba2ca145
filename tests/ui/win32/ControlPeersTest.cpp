/*
 * Drives the Win32 peers of the common controls with real window messages and checks both
 * directions: what the user does in a window reaches the model and its events, and what the
 * program sets in the model reaches the window. Each test builds an InputForm, shows it and pumps
 * pending messages before sending anything, so every control has its window. Most messages are
 * sent, which runs the window procedure at once; keystrokes are posted and then pumped, so they
 * pass through the message loop like real input.
 */
#include "Win32Fixture.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/Memo.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/Splitter.h"
#include "ui/StatusBar.h"

#include <commctrl.h>

#include <vector>

namespace kv::ui {
namespace {

// A settings-like window: a top bar of inputs, a right column behind a splitter, a memo
// filling the rest and a status bar.
struct InputForm : Form {
    Panel top{this, "Top"};
    Label label{&top, "Label"};
    Edit edit{&top, "Edit"};
    ComboBox combo{&top, "Combo"};
    Button ok{&top, "Ok"};
    Button cancel{&top, "Cancel"};
    SpeedButton speed{&top, "Speed"};
    CheckBox check{&top, "Check"};
    ProgressBar bar{&top, "Bar"};
    StatusBar status{this, "Status"};
    Panel right{this, "Right"};
    Splitter splitter{this, "Splitter"};
    Memo memo{this, "Memo"};

    // The layout comes from alignment: the top panel, the right column and its splitter claim
    // their edges, and the memo, aligned to the client, takes what is left of the 640 x 400 client
    // area.
    explicit InputForm(Backend& backend) : Form(backend, "InputForm") {
        top.SetHeight(60);
        top.SetAlign(Align::Top);
        label.SetBounds({8, 10, 0, 0});
        label.SetCaption("Schwelle:");
        edit.SetBounds({80, 6, 100, 21});
        combo.SetBounds({190, 6, 100, 21});
        ok.SetBounds({300, 5, 75, 25});
        ok.SetCaption("OK");
        ok.SetDefault(true);
        cancel.SetBounds({380, 5, 75, 25});
        cancel.SetCaption("Abbrechen");
        cancel.SetCancel(true);
        speed.SetBounds({460, 5, 25, 25});
        speed.SetCaption("A");
        check.SetBounds({490, 8, 120, 17});
        check.SetCaption("Scharf bleiben");
        bar.SetBounds({8, 35, 200, 16});
        status.SetHeight(19);
        // These are widths, not edges: the status bar test expects them summed into right edges of
        // 100, 250 and 330.
        status.SetPanelWidths({100, 150, 80, 50});
        right.SetWidth(150);
        right.SetAlign(Align::Right);
        splitter.SetBounds({0, 0, 6, 10});
        splitter.SetAlign(Align::Right);
        memo.SetAlign(Align::Client);
        SetClientSize({640, 400});
    }
};

class ControlPeers : public test::Win32Test {
protected:
    // Showing and pumping before each test means the windows exist and any messages posted while
    // creating them are handled first.
    ControlPeers() {
        form.Show();
        PumpPending();
    }
    InputForm form{backend};
};

TEST_F(ControlPeers, TypingIntoTheEditSetsTheModelTextWithoutEcho) {
    std::vector<std::string> changes;
    form.edit.OnChange = [&] { changes.push_back(form.edit.Text()); };
    const HWND edit = WindowOf(form.edit);
    // WM_SETTEXT stands in for the user's typing; the edit's change notification must become one
    // OnChange with the model text in UTF-8.
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Grüße"));
    // The caret goes after the five characters, so the typed character is appended.
    SendMessageW(edit, EM_SETSEL, 5, 5);
    SendMessageW(edit, WM_CHAR, L'!', 0);
    EXPECT_EQ(changes, (std::vector<std::string>{"Grüße", "Grüße!"}));

    changes.clear();
    form.edit.SetText("42");
    EXPECT_EQ(TextOf(edit), L"42");
    // Setting the text from the program reports one change; the window's own change notification
    // caused by that update must not add a second one.
    EXPECT_EQ(changes, std::vector<std::string>{"42"}) << "the window's change notification is not a second change";
}

TEST_F(ControlPeers, FocusMovesFireEnterAndExit) {
    // The focus starts on the combo, so moving it to the edit is a real enter.
    SetFocus(WindowOf(form.combo));
    std::vector<std::string> events;
    form.edit.OnEnter = [&] { events.push_back("enter"); };
    form.edit.OnExit = [&] { events.push_back("exit"); };
    SetFocus(WindowOf(form.edit));
    SetFocus(WindowOf(form.combo));
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(form.ActiveControl(), &form.combo);
    // The other direction: the model's SetFocus must move the Win32 keyboard focus as well.
    form.edit.SetFocus();
    EXPECT_EQ(GetFocus(), WindowOf(form.edit)) << "the program moves the keyboard focus too";
}

TEST_F(ControlPeers, ButtonClickFiresOnClickUnlessDisabled) {
    int clicks = 0;
    form.ok.OnClick = [&] { ++clicks; };
    SendMessageW(WindowOf(form.ok), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    // Disabling the model disables the window, and a BM_CLICK on a disabled button then does not
    // click it.
    form.ok.SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(WindowOf(form.ok)));
    SendMessageW(WindowOf(form.ok), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlPeers, EnterAndEscPressTheDefaultAndCancelButtons) {
    std::string pressed;
    form.ok.OnClick = [&] { pressed += "ok "; };
    form.cancel.OnClick = [&] { pressed += "cancel "; };
    const HWND edit = WindowOf(form.edit);
    SetFocus(edit);
    for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        // The lParam holds a repeat count of 1 and the key's scan code in bits 16 to 23; on the
        // key-up, bits 30 and 31 mark the key as previously down and now released.
        PostMessageW(edit, WM_KEYDOWN, key, MAKELPARAM(1, MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)));
        PostMessageW(edit, WM_KEYUP, key, MAKELPARAM(1, MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) | 0xC0000000);
    }
    // PumpUntil runs the message loop until both buttons have fired in order: Enter presses the
    // default button, Esc the cancel button.
    EXPECT_TRUE(PumpUntil([&] { return pressed == "ok cancel "; })) << pressed;
}

TEST_F(ControlPeers, ComboBoxMirrorsItemsAndReportsTheUsersSelection) {
    int changes = 0;
    form.combo.OnChange = [&] { ++changes; };
    const HWND combo = WindowOf(form.combo);
    form.combo.SetItems({"1/4 sec", "1 sec", "2 sec"});
    form.combo.SetItemIndex(1);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    // Filling the items and selecting one from the program fires no OnChange; only a choice made
    // in the window does.
    EXPECT_EQ(changes, 0);

    // CB_SETCURSEL sends no notification, so the user's choice is completed by sending the parent
    // the CBN_SELCHANGE command that a real selection produces.
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form.combo.ItemIndex(), 2);
    EXPECT_EQ(form.combo.Text(), "2 sec");
}

TEST_F(ControlPeers, ProgressBarShowsThePositionAndReportsTheMouseInBarCoordinates) {
    form.bar.SetRange(0, 200);
    form.bar.SetPosition(150);
    const HWND bar = WindowOf(form.bar);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 150);
    // With FALSE as wParam, PBM_GETRANGE returns the upper limit of the range.
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 200);

    std::vector<std::string> events;
    form.bar.OnMouseDown = [&](MouseButton button, Point at) {
        events.push_back((button == MouseButton::Left ? "left " : "other ") + std::to_string(at.x) + "," + std::to_string(at.y));
    };
    form.bar.OnMouseMove = [&](Point at, bool left) {
        events.push_back((left ? "drag " : "move ") + std::to_string(at.x) + "," + std::to_string(at.y));
    };
    SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 5));
    // The move to x = -4 lies outside the bar, yet while the left button is held it must be
    // reported as a drag in bar coordinates.
    SendMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, At(-4, 6));
    SendMessageW(bar, WM_LBUTTONUP, 0, At(-4, 6));
    SendMessageW(bar, WM_MOUSEMOVE, 0, At(12, 3));
    EXPECT_NE(GetCapture(), bar) << "released with the button";
    SendMessageW(bar, WM_RBUTTONDOWN, MK_RBUTTON, At(7, 8));
    SendMessageW(bar, WM_RBUTTONUP, 0, At(7, 8));
    // Button-up events are not reported, and the right button arrives through OnMouseDown as
    // other.
    EXPECT_EQ(events, (std::vector<std::string>{"left 30,5", "drag -4,6", "move 12,3", "other 7,8"}));
}

TEST_F(ControlPeers, SplitterDragResizesTheNeighbourAndItsWindow) {
    int moved = 0;
    form.splitter.OnMoved = [&] { ++moved; };
    const HWND splitter = WindowOf(form.splitter);
    SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, At(2, 50));
    SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, At(-48, 50));  // 50 to the left
    // The bar has moved 50 to the left with the drag, so the pointer back at x = 2 is on the same
    // spot of the bar and changes nothing more.
    SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, At(2, 50));    // the pointer stays on the moved bar
    SendMessageW(splitter, WM_LBUTTONUP, 0, At(2, 50));
    // The right-aligned column grows by the 50 dragged: 150 + 50 = 200.
    EXPECT_EQ(form.right.Width(), 200);
    // OnMoved fires once for the whole drag, not once per move.
    EXPECT_EQ(moved, 1);
    RECT r;
    GetWindowRect(WindowOf(form.right), &r);
    EXPECT_EQ(r.right - r.left, 200);
    GetWindowRect(WindowOf(form.memo), &r);
    // The memo shrinks to 640 - 200 - 6 = 434, the 6 being the splitter's width.
    EXPECT_EQ(form.memo.Width(), 640 - 200 - 6) << "the filled part gave up the space";
    EXPECT_EQ(r.right - r.left, form.memo.Width());
    SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, At(-100, 50));
    EXPECT_EQ(form.right.Width(), 200) << "no drag after the button went up";
}

TEST_F(ControlPeers, SpeedButtonMirrorsDown) {
    // Group 1 with AllowAllUp lets a click raise the only down button, so each click toggles it.
    form.speed.SetGroupIndex(1);
    form.speed.SetAllowAllUp(true);
    const HWND speed = WindowOf(form.speed);
    SendMessageW(speed, BM_CLICK, 0, 0);
    EXPECT_TRUE(form.speed.Down());
    EXPECT_EQ(SendMessageW(speed, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(speed, BM_CLICK, 0, 0);
    EXPECT_FALSE(form.speed.Down());
    EXPECT_EQ(SendMessageW(speed, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // Without AllowAllUp one button of the group must stay down, and this button is alone in its
    // group.
    form.speed.SetAllowAllUp(false);
    form.speed.SetDown(true);
    SendMessageW(speed, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(speed, BM_GETCHECK, 0, 0), BST_CHECKED) << "the only button of its group stays down";
}

// Clicked with the mouse, the speed button toggles but the focus stays in the edit, so a space
// typed afterwards goes to the edit, not to the button.
TEST_F(ControlPeers, ASpeedButtonClickedWithTheMouseLeavesTheFocusWhereItWas) {
    form.speed.SetGroupIndex(1);
    form.speed.SetAllowAllUp(true);
    const HWND speed = WindowOf(form.speed);
    const HWND edit = WindowOf(form.edit);
    SetFocus(edit);
    SendMessageW(speed, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(speed, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(form.speed.Down());
    EXPECT_EQ(GetFocus(), edit);
    SendMessageW(speed, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Released at x = 500, far past the 25-pixel button, the press does not count as a click.
    SendMessageW(speed, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
    EXPECT_TRUE(form.speed.Down()) << "released outside, no click";
    // Even an explicit SetFocus on the speed button ends with the focus back on the edit, and the
    // form's active control stays the edit.
    SetFocus(speed);
    EXPECT_EQ(GetFocus(), edit) << "the focus is handed back";
    EXPECT_EQ(form.ActiveControl(), &form.edit);
    SendMessageW(speed, BM_CLICK, 0, 0);
    EXPECT_FALSE(form.speed.Down()) << "a programmatic click still toggles it";
}

TEST_F(ControlPeers, CheckBoxMirrorsCheckedAndReportsClicks) {
    const HWND check = WindowOf(form.check);
    int clicks = 0;
    form.check.OnClick = [&] { ++clicks; };
    // SetChecked from the program fires no OnClick; the count only rises with the BM_CLICK, which
    // also flips the state.
    form.check.SetChecked(true);
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(check, BM_CLICK, 0, 0);
    EXPECT_FALSE(form.check.Checked());
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TextOf(check), L"Scharf bleiben");
}

TEST_F(ControlPeers, StatusBarPartsAreCumulativeAndTheLastTakesTheRest) {
    const HWND status = WindowOf(form.status);
    int edges[4] = {};
    // Each part's right edge is the sum of the widths so far: 100, 100 + 150, 250 + 80; the last
    // is -1, reaching the bar's right end, so its width of 50 is not used.
    ASSERT_EQ(SendMessageW(status, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 4);
    EXPECT_EQ(edges[0], 100);
    EXPECT_EQ(edges[1], 250);
    EXPECT_EQ(edges[2], 330);
    EXPECT_EQ(edges[3], -1);
    form.status.SetPanelText(2, "Bereit");
    wchar_t text[32] = {};
    SendMessageW(status, SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Bereit");
}

TEST_F(ControlPeers, TextsReachTheirWindows) {
    form.memo.SetLines({"erste", "zweite"});
    form.memo.AddLine("dritte");
    // The memo lines are joined with CR LF in the window text, with no line break after the last
    // one.
    EXPECT_EQ(TextOf(WindowOf(form.memo)), L"erste\r\nzweite\r\ndritte");
    form.label.SetCaption("Empfindlichkeit:");
    const HWND label = WindowOf(form.label);
    EXPECT_EQ(TextOf(label), L"Empfindlichkeit:");
    RECT r;
    GetWindowRect(label, &r);
    // The label was given no width, so its window must take the width of the measured caption.
    EXPECT_EQ(r.right - r.left, form.label.Width()) << "the label's window has the width of its measured text";
    EXPECT_GT(form.label.Width(), 50);
}

}  // namespace
}  // namespace kv::ui
