/*
 * Exercises the control tree against a headless backend: how aligned panels and a splitter share a
 * form's client area, which events edits, combo boxes, speed buttons and check boxes fire, what
 * happens when forms and controls are destroyed in either order, how extreme sizes are clamped,
 * and which menu item changes reach the menu peer. Each control joins a form by taking it as
 * parent in its constructor. Handlers are std::function members that the tests point at counters
 * or event logs. Values set from code fire no change event, while user actions such as Select,
 * Type and Click do.
 */
#include "HeadlessFixture.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/Panel.h"
#include "ui/Splitter.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kv::ui {
namespace {

using ControlTree = test::HeadlessTest;

// The main window's pattern: a top bar, a right column behind a splitter, the rest filled.
struct SplitForm : Form {
    // The members are built in declaration order after the Form base, so all four exist before the
    // constructor body aligns them. Of the two right-aligned controls, the one created first
    // (right) ends at the far right edge and the splitter sits to its left.
    Panel top{this, "Top"};
    Panel right{this, "Right"};
    Splitter splitter{this, "Splitter"};
    Panel rest{this, "Rest"};
    explicit SplitForm(Backend& backend) : Form(backend, "SplitForm") {
        top.SetHeight(37);
        top.SetAlign(Align::Top);
        right.SetWidth(300);
        right.SetAlign(Align::Right);
        // Only the splitter's width of 9 matters here; alignment replaces its height, which
        // becomes 468 in the test below.
        splitter.SetBounds({0, 0, 9, 10});
        splitter.SetAlign(Align::Right);
        rest.SetAlign(Align::Client);
        SetClientSize({738, 505});
    }
};

// With the 738x505 client area, the top bar takes rows 0..37, leaving 505 - 37 = 468 rows. The
// right column starts at 738 - 300 = 438, the splitter at 438 - 9 = 429, and the filled part gets
// the remaining 429 columns. At width 800 the right column moves to 800 - 300 = 500 and the filled
// part grows to 800 - 300 - 9 = 491.
TEST_F(ControlTree, AlignedControlsShareTheClientArea) {
    SplitForm form{backend};
    EXPECT_EQ(form.top.Bounds(), (Rect{0, 0, 738, 37}));
    EXPECT_EQ(form.right.Bounds(), (Rect{438, 37, 300, 468}));
    EXPECT_EQ(form.splitter.Bounds(), (Rect{429, 37, 9, 468}));
    EXPECT_EQ(form.rest.Bounds(), (Rect{0, 37, 429, 468}));
    form.SetClientSize({800, 505});
    EXPECT_EQ(form.right.Left(), 500) << "right-aligned controls follow the right edge";
    EXPECT_EQ(form.rest.Width(), 491);
}

// DragBy(-100) moves the splitter left, so the right column grows to 400 and the filled part
// shrinks to 738 - 400 - 9 = 329. The large drags in both directions are clamped at 30, yet each
// one still counts in moved.
TEST_F(ControlTree, SplitterResizesItsNeighbourWithinLimits) {
    SplitForm form{backend};
    int moved = 0;
    form.splitter.OnMoved = [&] { ++moved; };
    EXPECT_EQ(form.splitter.Neighbour(), &form.right);
    form.splitter.DragBy(-100);  // to the left: the right column grows
    EXPECT_EQ(form.right.Width(), 400);
    EXPECT_EQ(form.rest.Width(), 329);
    form.splitter.DragBy(1000);
    EXPECT_EQ(form.right.Width(), 30) << "never below the minimum size";
    form.splitter.DragBy(-5000);
    EXPECT_EQ(form.rest.Width(), 30) << "the filled part keeps the minimum size too";
    EXPECT_EQ(moved, 3);
}

// Edit b has no handlers; it only takes the focus so that a loses it and fires OnExit.
TEST_F(ControlTree, EditFiresChangeOnEveryTextChangeAndFocusEvents) {
    Form form(backend, "F");
    Edit a(&form, "A"), b(&form, "B");
    std::vector<std::string> events;
    a.OnChange = [&] { events.push_back("change " + a.Text()); };
    a.OnEnter = [&] { events.push_back("enter a"); };
    a.OnExit = [&] { events.push_back("exit a"); };
    a.SetText("12");
    a.SetText("12");  // unchanged: no event
    a.SetFocus();
    b.SetFocus();
    EXPECT_EQ(events, (std::vector<std::string>{"change 12", "enter a", "exit a"}));
}

// Either may go first: a destroyed focused control leaves no dangling active control, and a
// form destroyed before its controls (its Form part first) leaves them without a form.
TEST_F(ControlTree, FormsAndControlsDestroyedInEitherOrder) {
    // The objects are held in unique_ptrs so the test can choose which one is destroyed first.
    auto form = std::make_unique<Form>(backend, "F");
    auto first = std::make_unique<Edit>(form.get(), "First");
    auto second = std::make_unique<Edit>(form.get(), "Second");
    first->SetFocus();
    first.reset();
    EXPECT_EQ(form->ActiveControl(), nullptr);

    second->SetFocus();
    // The form goes away while second is still alive and focused. The edit must then report no
    // parent, no form and no focus.
    form.reset();
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_EQ(second->ParentForm(), nullptr);
    EXPECT_FALSE(second->Focused());
}

// SetItems leaves nothing selected. SetItemIndex is a setting made by the program, so it fires
// nothing, even when index 7 falls outside the items and clears the selection. Only Select, a pick
// by the user, fires OnChange.
TEST_F(ControlTree, ComboBoxSelectionByTheUserOnlyFiresChange) {
    Form form(backend, "F");
    ComboBox combo(&form, "Combo");
    int changes = 0;
    combo.OnChange = [&] { ++changes; };
    combo.SetItems({"1/4 sec", "1 sec"});
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.Text(), "1 sec");
    combo.SetItemIndex(7);
    EXPECT_EQ(combo.ItemIndex(), -1) << "an index outside the items selects nothing";
    EXPECT_EQ(changes, 0);
    combo.Select(0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo.Text(), "1/4 sec");
}

// An editable box keeps a text that matches no item and then has index -1. A text equal to an item
// selects that item. The handler records Text() as it stands when each event fires, so the log
// shows the text after each Select or Type.
TEST_F(ControlTree, AnEditableComboBoxTakesTypedTextAndPickedItems) {
    Form form(backend, "F");
    ComboBox combo(&form, "Combo");
    combo.SetEditable(true);
    std::vector<std::string> changes;
    combo.OnChange = [&] { changes.push_back(combo.Text()); };
    combo.SetItems({"EOS 500D", "Notepad"});
    combo.SetText("EOS 7D");
    EXPECT_EQ(combo.Text(), "EOS 7D");
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.SetText("Notepad");
    EXPECT_EQ(combo.ItemIndex(), 1) << "the item equal to the text";
    EXPECT_TRUE(changes.empty()) << "the program's own settings fire nothing";
    combo.Select(0);
    combo.Type("EOS 5");
    combo.Type("EOS 500D");
    EXPECT_EQ(changes, (std::vector<std::string>{"EOS 500D", "EOS 5", "EOS 500D"}));
    EXPECT_EQ(combo.ItemIndex(), 0);

    // This second box is not made editable, so neither SetText nor Type gives it a text that
    // matches no item.
    ComboBox list(&form, "List");
    list.SetItems({"a"});
    list.SetText("b");
    list.Type("b");
    EXPECT_EQ(list.Text(), "") << "a drop-down list takes no text of its own";
}

// A and B share group 1, so pressing one raises the other. Solo is alone in group 2 with all-up
// allowed, so it toggles on each click. Once disabled, its Click no longer reaches OnClick.
TEST_F(ControlTree, SpeedButtonGroups) {
    Form form(backend, "F");
    SpeedButton a(&form, "A"), b(&form, "B"), solo(&form, "Solo");
    for (SpeedButton* s : {&a, &b}) s->SetGroupIndex(1);
    a.Click();
    EXPECT_TRUE(a.Down());
    b.Click();
    EXPECT_TRUE(b.Down());
    EXPECT_FALSE(a.Down()) << "one button of a group is down";
    b.Click();
    EXPECT_TRUE(b.Down()) << "without all-up allowed the down button stays down";
    solo.SetGroupIndex(2);
    solo.SetAllowAllUp(true);
    solo.Click();
    solo.Click();
    EXPECT_FALSE(solo.Down()) << "with all-up allowed a second click raises it";
    int clicks = 0;
    solo.OnClick = [&] { ++clicks; };
    solo.SetEnabled(false);
    solo.Click();
    EXPECT_EQ(clicks, 0);
}

// Like a toolbar button a speed button takes no focus unless told to, so keys typed for the
// control that has it never reach the button.
TEST_F(ControlTree, SpeedButtonsTakeNoFocusUnlessToldTo) {
    Form form(backend, "F");
    Edit edit(&form, "Edit");
    SpeedButton speed(&form, "Speed");
    edit.SetFocus();
    speed.SetFocus();
    EXPECT_TRUE(edit.Focused()) << "the focus stays where it was";
    EXPECT_FALSE(speed.Focused());
    speed.SetTakesFocus(true);
    speed.SetFocus();
    EXPECT_TRUE(speed.Focused());
}

// Click toggles the box from true to false and fires OnClick once. While disabled, Click neither
// toggles it nor fires.
TEST_F(ControlTree, CheckBoxToggledByAClickOnlyFiresClick) {
    Form form(backend, "F");
    CheckBox box(&form, "Box");
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    box.SetChecked(true);
    EXPECT_EQ(clicks, 0) << "setting it is no click";
    box.Click();
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 1);
    box.SetEnabled(false);
    box.Click();
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 1);
}

// The bounds put the right edge at 364 + 40 = 404. When a caption of a new width resizes the
// label, its left edge moves and the right edge stays at 404.
TEST_F(ControlTree, RightAlignedAutoSizeLabelKeepsItsRightEdge) {
    Form form(backend, "F");
    Label label(&form, "L");
    label.SetAlignment(TextAlignment::Right);
    label.SetBounds({364, 9, 40, 13});
    label.SetCaption("5.0 %");
    EXPECT_EQ(label.Bounds().Right(), 404);
    label.SetCaption("10.0 %");
    EXPECT_EQ(label.Bounds().Right(), 404);
}

constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

// Sizes as a damaged settings store could hand them over: nothing wraps round, an aligned
// control never takes a negative share, and its neighbours keep the rest.
TEST_F(ControlTree, ExtremeSizesNeitherWrapRoundNorTakeSpaceFromNeighbours) {
    // Each case changes one size on a freshly built SplitForm and then checks the layout, so no
    // case sees another case's changes.
    struct Case {
        const char* what;
        std::function<void(SplitForm&)> apply;
        std::function<void(const SplitForm&)> check;
    };
    const Case cases[] = {
        {"form height", [](SplitForm& f) { f.SetHeight(Min); },
         [](const SplitForm& f) { EXPECT_EQ(f.ClientSize().height, 0); }},
        {"form width", [](SplitForm& f) { f.SetWidth(Min); },
         [](const SplitForm& f) {
             EXPECT_EQ(f.ClientSize().width, 0);
             EXPECT_EQ(f.rest.Width(), 0);
         }},
        {"client size", [](SplitForm& f) { f.SetClientSize({Max, Max}); },
         [](const SplitForm& f) { EXPECT_EQ(f.Width(), Max); }},
        {"right column width", [](SplitForm& f) { f.right.SetWidth(Min); },
         [](const SplitForm& f) {
             EXPECT_EQ(f.right.Width(), 0);
             // The right column is clamped to width 0, so the filled part keeps 738 - 9 = 729
             // columns.
             EXPECT_EQ(f.rest.Bounds(), (Rect{0, 37, 729, 468})) << "the rest keeps all but the splitter";
         }},
        {"top bar height", [](SplitForm& f) { f.top.SetMargin(2); f.top.SetHeight(Max); },
         [](const SplitForm& f) {
             // The margin of 2 together with a height of Max would exceed the int32 range. The bar
             // keeps Max, and the part below it gets height 0 at a position that is not negative.
             EXPECT_EQ(f.top.Height(), Max);
             EXPECT_EQ(f.rest.Height(), 0);
             EXPECT_GE(f.rest.Top(), 0) << "below the bar, not wrapped above it";
         }},
        {"far right edge", [](SplitForm& f) { f.SetLeft(Max); },
         [](const SplitForm& f) { EXPECT_EQ(f.Bounds().Right(), Max); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SplitForm form{backend};
        c.apply(form);
        c.check(form);
    }
    // The raised bevel insets the client rect by 1 on each side. The Min size is clamped to an
    // empty rect at (1, 1) rather than going negative.
    Form form(backend, "F");
    Panel bevelled(&form, "Bevelled");
    bevelled.SetBevel(Bevel::Raised);
    bevelled.SetBounds({0, 0, Min, Min});
    EXPECT_EQ(bevelled.ClientRect(), (Rect{1, 1, 0, 0}));
}

// The menu is rebuilt in the window at every change, so state set again at every refresh
// must not reach it: only real changes do.
TEST_F(ControlTree, OnlyRealChangesOfMenuItemsRebuildTheMenu) {
    // The peer only counts Sync calls, each of which stands for one rebuild of the window's menu.
    struct CountingPeer : MenuPeer {
        int* syncs;
        explicit CountingPeer(int* count) : syncs(count) {}
        void Sync() override { ++*syncs; }
    };
    Form form(backend, "MenuForm");
    MainMenu menu(form, "Menu");
    MenuItem settings(menu, "Settings");
    MenuItem stop(settings, "Stop");
    int syncs = 0;
    // The peer is attached after the items are built, so the count starts at zero with the first
    // step.
    menu.AttachPeer(std::make_unique<CountingPeer>(&syncs));
    // Each step is paired with the expected running total. Repeating a caption, enabling an item
    // that is already enabled and unchecking an item that is already unchecked add nothing, which
    // shows that a new item starts enabled and unchecked.
    const std::vector<std::pair<std::function<void()>, int>> steps = {
        {[&] { stop.SetCaption("Stop recording"); }, 1}, {[&] { stop.SetCaption("Stop recording"); }, 1},
        {[&] { stop.SetEnabled(true); }, 1},             {[&] { stop.SetEnabled(false); }, 2},
        {[&] { stop.SetEnabled(false); }, 2},            {[&] { stop.SetChecked(false); }, 2},
        {[&] { stop.SetChecked(true); }, 3},             {[&] { stop.SetChecked(true); }, 3},
    };
    for (const auto& [step, expected] : steps) {
        step();
        EXPECT_EQ(syncs, expected);
    }
    EXPECT_EQ(stop.Caption(), "Stop recording");
    EXPECT_FALSE(stop.Enabled());
    EXPECT_TRUE(stop.Checked());
}

}  // namespace
}  // namespace kv::ui
