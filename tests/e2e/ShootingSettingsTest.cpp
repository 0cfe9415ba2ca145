// The shooting settings dialog of a running kestrelview.exe, driven from outside: opened from
// the Settings menu, showing what the registry holds, storing what is typed at once and the
// clamped value once the focus moves on. Run once per language, like the program start.
#include "ProgramDriver.h"
#include "platform/win32/Utf.h"
#include "ui/win32/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace kv::e2e {
namespace {

using namespace std::chrono_literals;

void Click(HWND window) {
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

TEST(ShootingSettings, OpensFromTheMenuShowsStoredValuesAndStoresWhatIsTyped) {
    const FirstStart noSettings;
    StoreText(L"ParamsFormEosUtility.RemoteControlWindowTitleEdit", L"EOS 500D");  // no camera-type query at start
    StoreText(L"ParamsFormShooting.TriggerButtonPressDownTimeEdit", L"6000");
    StoreText(L"ParamsFormShooting.AfterTriggerIdlePauseEdit", L"1234");
    StoreText(L"ParamsFormShooting.LivePictureRootPathEdit", L"D:\\Pics");
    StoreText(L"ParamsFormShooting.LivePictureFilenamePrefixEdit", L"bird_");

    ProgramProcess program(WindowsPath(KV_PROGRAM_PATH));
    HWND main = program.WaitForWindow(L"Kestrelview V 1.1.0.647", 20s);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(StoredText(L"ParamsFormShooting.TriggerButtonPressDownTimeEdit"), L"6000") << "building wrote nothing back";

    // Alt+S (Alt+E in German) opens Settings; then the Shooting item's accelerator.
    HWND dialog = ChooseMenuItem(program, main, MenuKey(TextId::SettingsMenu), MenuKey(TextId::ShootingMenuItem),
                                 ExpectedText(TextId::ShootingSettingsCaption));
    ASSERT_NE(dialog, nullptr) << "the shooting settings dialog";

    // Showing rewrites the numbers clamped, and stores them.
    HWND pressDown = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (pressDown = FindDescendant(dialog, L"Edit", L"5000")) != nullptr; }, 5s));
    EXPECT_EQ(StoredText(L"ParamsFormShooting.TriggerButtonPressDownTimeEdit"), L"5000");
    EXPECT_NE(FindDescendant(dialog, L"Edit", L"bird_"), nullptr);
    EXPECT_NE(FindDescendant(dialog, L"Edit", L"D:\\Pics"), nullptr);
    SYSTEMTIME today;
    GetLocalTime(&today);
    wchar_t sample[64];
    swprintf(sample, 64, L"D:\\Pics\\%04u_%02u_%02u\\bird_1234.jpg", today.wYear, today.wMonth, today.wDay);
    EXPECT_NE(FindDescendant(dialog, L"Static", sample), nullptr) << "the sample file name";
    ui::win32::SaveWindowPng(dialog, ScreenshotPath("shooting-settings"));

    // Typing: every keystroke is stored as typed; leaving the edit stores the clamped value.
    HWND idle = FindDescendant(dialog, L"Edit", L"1234");
    ASSERT_NE(idle, nullptr);
    // All posted, so they are handled in this order: focus by the click, select all, type.
    Click(idle);
    PostMessageW(idle, EM_SETSEL, 0, -1);
    for (wchar_t c : std::wstring(L"9999")) PostMessageW(idle, WM_CHAR, c, 0);
    EXPECT_TRUE(WaitUntil([] { return StoredText(L"ParamsFormShooting.AfterTriggerIdlePauseEdit") == L"9999"; }, 5s))
        << "stored: " << platform::win32::WideToUtf8(StoredText(L"ParamsFormShooting.AfterTriggerIdlePauseEdit").value_or(L"-"));
    EXPECT_EQ(WindowText(idle), L"9999") << "the edit shows what was typed";

    PostMessageW(idle, WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(idle, WM_KEYUP, VK_TAB, 0);
    EXPECT_TRUE(WaitUntil([] { return StoredText(L"ParamsFormShooting.AfterTriggerIdlePauseEdit") == L"5000"; }, 5s))
        << "leaving the edit stores the clamped value";
    EXPECT_EQ(WindowText(idle), L"5000");

    HWND ok = FindDescendant(dialog, L"Button", L"OK");
    ASSERT_NE(ok, nullptr);
    PostMessageW(ok, BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(dialog); }, 5s)) << "OK closes the dialog";

    PostMessageW(main, WM_CLOSE, 0, 0);
    const auto exitCode = program.WaitForExit(10s);
    ASSERT_TRUE(exitCode.has_value());
    EXPECT_EQ(*exitCode, 0u);
}

}  // namespace
}  // namespace kv::e2e
