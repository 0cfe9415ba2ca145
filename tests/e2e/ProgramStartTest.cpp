// kestrelview.exe started as a user would, observed from outside. Run once per language:
// KV_EXPECT_LANG=de expects German texts (the test runs with LC_ALL=de_DE.UTF-8 then).
#include "ProgramDriver.h"
#include "platform/win32/Utf.h"
#include "ui/win32/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kv::e2e {
namespace {

using namespace std::chrono_literals;

TEST(ProgramStart, FirstStartAsksForTheCameraTypeThenMenuAndAboutBox) {
    // Declared before the program, so it is destroyed after it: the settings the run wrote are
    // removed once the program is gone.
    const FirstStart noSettings;
    ProgramProcess program(WindowsPath(KV_PROGRAM_PATH));
    HWND main = program.WaitForWindow(L"Kestrelview V 1.1.0.647", 20s);
    ASSERT_NE(main, nullptr) << "the main window with its versioned title";

    HWND query = program.WaitForWindow(ExpectedText(TextId::CameraTypeCaption), 10s);
    ASSERT_NE(query, nullptr) << "a first start asks for the camera type";
    ui::win32::SaveWindowPng(query, ScreenshotPath("camera-type"));
    HWND edit = FindSingleLineEdit(query);
    ASSERT_NE(edit, nullptr);
    // Typed as a user types: a combo box's edit reports no text set from outside.
    for (wchar_t c : std::wstring(L"EOS 500D")) PostMessageW(edit, WM_CHAR, c, 0);
    EXPECT_TRUE(WaitUntil([&] { return WindowText(edit) == L"EOS 500D"; }, 5s));
    // OK is clicked only once the typed text has arrived, so the dialog closes with that camera
    // type.
    PostMessageW(FindDescendant(query, L"Button", L"OK"), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(query); }, 5s));
    // rfind at position 0 is a prefix test: the line starts with the state change, followed by
    // where it happened.
    EXPECT_TRUE(program.WaitForDebugLine([](const std::string& line) { return line.rfind("ChangeState(Connecting) at ", 0) == 0; }, 5s))
        << "the state change is traced on the debugger output";

    ASSERT_NE(GetMenu(main), nullptr) << "a menu bar";
    ui::win32::SaveWindowPng(main, ScreenshotPath("main"));

    // Alt+H opens Help, then the About item's accelerator.
    HWND about = ChooseMenuItem(program, main, MenuKey(TextId::HelpMenu), MenuKey(TextId::AboutMenuItem),
                                ExpectedText(TextId::AboutCaption));
    // ChooseMenuItem gives nullptr after three failed rounds of opening the menu.
    ASSERT_NE(about, nullptr) << "the About box";
    HWND memo = FindDescendant(about, L"Edit");
    ASSERT_NE(memo, nullptr);
    // The memo is polled until its text starts with the version banner; only that start is
    // compared.
    EXPECT_TRUE(WaitUntil([&] { return WindowText(memo).rfind(L"* * *  Kestrelview Version 1.1.0.647  * * *", 0) == 0; }, 5s))
        << "memo reads: " << platform::win32::WideToUtf8(WindowText(memo));
    // WS_SYSMENU is the style that gives a window its title-bar buttons, so the masked style must
    // be 0.
    EXPECT_EQ(GetWindowLongW(about, GWL_STYLE) & WS_SYSMENU, 0) << "no title-bar buttons";
    ui::win32::SaveWindowPng(about, ScreenshotPath("about"));

    HWND ok = FindDescendant(about, L"Button", L"OK");
    ASSERT_NE(ok, nullptr);
    PostMessageW(ok, BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about); }, 5s)) << "OK closes the About box";

    // Opened a second time to check the other way of closing it.
    about = ChooseMenuItem(program, main, MenuKey(TextId::HelpMenu), MenuKey(TextId::AboutMenuItem),
                           ExpectedText(TextId::AboutCaption));
    ASSERT_NE(about, nullptr) << "the About box again";
    ok = FindDescendant(about, L"Button", L"OK");
    // Esc is posted as a key down and up to the button inside the box, not to the box itself; the
    // box must still close.
    PostMessageW(ok, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(ok, WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about); }, 5s)) << "Esc closes the About box";

    PostMessageW(main, WM_CLOSE, 0, 0);
    // An empty optional means the program did not end within 10 s.
    const auto exitCode = program.WaitForExit(10s);
    ASSERT_TRUE(exitCode.has_value()) << "the program ends when its main window closes";
    EXPECT_EQ(*exitCode, 0u);
}

}  // namespace
}  // namespace kv::e2e
