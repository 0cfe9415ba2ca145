/*
 * Checks the Win32 window behind a Form against its model: the client size with and without a menu
 * bar, the caption text, moves and resizes made on the window, maximise and restore, menu
 * commands, closing, border styles and the run loop. The fixture shows a MenuForm and pumps
 * pending messages first, and RealClientSize reads the size straight from the window so it can be
 * compared with the model's ClientSize.
 */
#include "Win32Fixture.h"
#include "ui/Menu.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

namespace kv::ui {
namespace {

struct MenuForm : Form {
    MainMenu menu{*this, "Menu"};
    MenuItem file{menu, "File"};
    MenuItem open{file, "Open"};
    MenuItem separator{file, "Separator"};
    MenuItem quit{file, "Quit"};
    MenuItem help{menu, "Help"};
    MenuItem about{help, "About"};
    Panel fill{this, "Fill"};

    explicit MenuForm(Backend& backend) : Form(backend, "MenuForm") {
        SetCaption("Kestrelview");
        file.SetCaption("&Datei");
        open.SetCaption("Ö&ffnen...");
        // A caption of a single dash turns the item into a separator, which still counts among the
        // File menu's three items.
        separator.SetCaption("-");
        quit.SetCaption("&Beenden");
        help.SetCaption("&Hilfe");
        about.SetCaption("Ü&ber...");
        fill.SetAlign(Align::Client);
        SetBounds({40, 30, 500, 400});
        // The client size set after the bounds decides: the window is sized so that the area
        // inside its frame and menu bar is 480 x 320.
        SetClientSize({480, 320});
    }
};

class FormWindow : public test::Win32Test {
protected:
    FormWindow() {
        form.Show();
        PumpPending();
    }

    Size RealClientSize() const {
        RECT r;
        GetClientRect(WindowOf(form), &r);
        // GetClientRect always starts at 0, 0, so right and bottom are the width and the height.
        return {r.right, r.bottom};
    }

    MenuForm form{backend};
};

TEST_F(FormWindow, RealClientSizeIsTheModelsWithAndWithoutAMenu) {
    EXPECT_EQ(RealClientSize(), (Size{480, 320}));
    EXPECT_EQ(form.ClientSize(), (Size{480, 320}));
    form.SetClientSize({300, 200});
    EXPECT_EQ(RealClientSize(), (Size{300, 200}));

    // A form with a dialog border and no menu must get its client size too, checked right after
    // Show.
    Form plain(backend, "Plain");
    plain.SetBorderStyle(BorderStyle::Dialog);
    plain.SetClientSize({250, 120});
    plain.Show();
    RECT r;
    GetClientRect(WindowOf(plain), &r);
    EXPECT_EQ(r.right, 250);
    EXPECT_EQ(r.bottom, 120);
}

TEST_F(FormWindow, CaptionChangesTheWindowText) {
    EXPECT_EQ(TextOf(WindowOf(form)), L"Kestrelview");
    form.SetCaption("Kestrelview – Kamera");
    EXPECT_EQ(TextOf(WindowOf(form)), L"Kestrelview \u2013 Kamera");
    EXPECT_EQ(form.NativeHandle(), reinterpret_cast<std::uintptr_t>(WindowOf(form)));
}

TEST_F(FormWindow, ResizingAndMovingTheWindowUpdatesTheModelAndItsLayout) {
    const HWND window = WindowOf(form);
    RECT outer;
    GetWindowRect(window, &outer);
    // The outer window grows by 100 x 50 while frame and menu keep their size, so the client
    // becomes 480 + 100 by 320 + 50.
    SetWindowPos(window, nullptr, 60, 70, outer.right - outer.left + 100, outer.bottom - outer.top + 50,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(form.Left(), 60);
    EXPECT_EQ(form.Top(), 70);
    EXPECT_EQ(form.ClientSize(), (Size{580, 370}));
    EXPECT_EQ(form.fill.Bounds(), (Rect{0, 0, 580, 370})) << "the client-aligned panel follows";
    RECT fill;
    GetWindowRect(WindowOf(form.fill), &fill);
    EXPECT_EQ(fill.right - fill.left, 580);
}

TEST_F(FormWindow, WindowStateFollowsBothWays) {
    const HWND window = WindowOf(form);
    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_EQ(form.GetWindowState(), WindowState::Maximized);
    ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(form.GetWindowState(), WindowState::Normal);
    // Restoring must bring back the client size the window had before it was maximised.
    EXPECT_EQ(RealClientSize(), (Size{480, 320})) << "restored to the size it had";
    form.SetWindowState(WindowState::Maximized);
    EXPECT_TRUE(IsZoomed(window));
    form.SetWindowState(WindowState::Normal);
    EXPECT_FALSE(IsZoomed(window));
}

TEST_F(FormWindow, MenuCommandsClickTheirItems) {
    std::string clicked;
    form.open.OnClick = [&] { clicked += "open "; };
    form.about.OnClick = [&] { clicked += "about "; };
    const HMENU bar = GetMenu(WindowOf(form));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    const HMENU file = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(file), 3) << "open, a separator, quit";
    // A WM_COMMAND carrying a menu item's ID is what choosing that item sends, so it must reach
    // the item's OnClick.
    SendMessageW(WindowOf(form), WM_COMMAND, MAKEWPARAM(GetMenuItemID(file, 0), 0), 0);
    SendMessageW(WindowOf(form), WM_COMMAND, MAKEWPARAM(GetMenuItemID(GetSubMenu(bar, 1), 0), 0), 0);
    EXPECT_EQ(clicked, "open about ");

    form.file.SetCaption("&File");
    form.quit.SetEnabled(false);
    wchar_t caption[32] = {};
    GetMenuStringW(GetMenu(WindowOf(form)), 0, caption, 32, MF_BYPOSITION);
    EXPECT_STREQ(caption, L"&File");
    // Position 2 is Quit, after Open and the separator.
    const UINT state = GetMenuState(GetSubMenu(GetMenu(WindowOf(form)), 0), 2, MF_BYPOSITION);
    EXPECT_TRUE(state & MF_GRAYED);
}

TEST_F(FormWindow, CloseAsksTheFormAndHidesIt) {
    bool allow = false;
    int closed = 0;
    form.OnCloseQuery = [&](bool& canClose) { canClose = allow; };
    form.OnClose = [&] { ++closed; };
    const HWND window = WindowOf(form);
    // While the query answers no, WM_CLOSE leaves the window visible and fires no OnClose.
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindowVisible(window));
    allow = true;
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(IsWindow(window)) << "hidden, not destroyed: it can be shown again";
}

TEST_F(FormWindow, StylesFollowBorderStyleAndSystemMenu) {
    struct Case {
        BorderStyle border;
        bool systemMenu;
        LONG_PTR present, absent;
    };
    const Case cases[] = {
        {BorderStyle::Sizeable, true, WS_THICKFRAME | WS_SYSMENU | WS_MAXIMIZEBOX, 0},
        {BorderStyle::Single, true, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME},
        {BorderStyle::Dialog, false, WS_CAPTION, WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
    };
    for (const Case& c : cases) {
        // Style changes on a shown window must keep the client size, with the outer frame
        // adjusting instead.
        form.SetBorderStyle(c.border);
        form.SetSystemMenu(c.systemMenu);
        const LONG_PTR style = GetWindowLongPtrW(WindowOf(form), GWL_STYLE);
        EXPECT_EQ(style & c.present, c.present) << static_cast<int>(c.border);
        EXPECT_EQ(style & c.absent, 0) << static_cast<int>(c.border);
        EXPECT_EQ(RealClientSize(), (Size{480, 320})) << "the client size stays";
    }
}

TEST_F(FormWindow, RunEndsWhenTheMainFormCloses) {
    Form main(backend, "Main");
    Timer closer(backend, "Closer", 30);
    // The closer posts WM_CLOSE to the main form once its interval has passed, and Run must return
    // after the form closes.
    closer.OnTimer = [&] { PostMessageW(WindowOf(main), WM_CLOSE, 0, 0); };
    Timer rescue(backend, "Rescue", 10000);
    // The rescue timer, with a far longer interval, hides the form as a fallback in case the close
    // does nothing.
    rescue.OnTimer = [&] { main.Hide(); };
    backend.Run(main);
    EXPECT_FALSE(main.Visible());
    EXPECT_FALSE(IsWindowVisible(WindowOf(main)));
}

}  // namespace
}  // namespace kv::ui
