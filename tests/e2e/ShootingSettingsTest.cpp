// The shooting settings dialog of a running kestrelview.exe, driven from outside: a stored
// value out of bounds reported at the start, the dialog opened from the Settings menu showing
// what the registry holds (clamped), storing nothing before OK, OK refusing a value out of
// bounds with the focus left on it, Esc discarding everything and OK storing a change. Run
// once per language, like the program start.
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
using platform::win32::WideToUtf8;

void Click(HWND window) {
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

TEST(ShootingSettings, OpensFromTheMenuShowsStoredValuesAndStoresWhatIsTypedOnOk) {
    const FirstStart noSettings;
    StoreText(L"ParamsFormEosUtility.RemoteControlWindowTitleEdit", L"EOS 500D");  // no camera-type query at start
    StoreText(L"ParamsFormShooting.TriggerButtonPressDownTimeEdit", L"6000");
    StoreText(L"ParamsFormShooting.AfterTriggerIdlePauseEdit", L"1234");
    // A folder that exists, so that the event log takes the start's report.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring pictures = std::wstring(temp) + L"kv-shooting-settings";
    CreateDirectoryW(pictures.c_str(), nullptr);
    StoreText(L"ParamsFormShooting.LivePictureRootPathEdit", pictures);
    StoreText(L"ParamsFormShooting.LivePictureFilenamePrefixEdit", L"bird_");

    ProgramProcess program(WindowsPath(KV_PROGRAM_PATH));
    const std::wstring pressDownName = L"ParamsFormShooting.TriggerButtonPressDownTimeEdit";
    // The stored value out of bounds is told at the start in the status bar, with no box.
    HWND main = program.WaitForWindow(L"Kestrelview V 1.1.0.647", 20s);
    ASSERT_NE(main, nullptr);
    const std::wstring report =
        ExpectedText(TextId::StoredValueOutOfRange, {L"6000", pressDownName, L"1", L"5000", L"5000"});
    EXPECT_TRUE(WaitUntil([&] { return StatusBarPanel(program, main, 3).find(report) != std::wstring::npos; }, 5s))
        << WideToUtf8(StatusBarPanel(program, main, 3));
    EXPECT_EQ(program.FindWindowTitled(L"Kestrelview"), nullptr) << "no box waits for a click";
    EXPECT_EQ(StoredText(pressDownName), L"6000") << "building wrote nothing back";

    // Alt+S (Alt+E in German) opens Settings; then the Shooting item's accelerator.
    HWND dialog = ChooseMenuItem(program, main, MenuKey(TextId::SettingsMenu), MenuKey(TextId::ShootingMenuItem),
                                 ExpectedText(TextId::ShootingSettingsCaption));
    ASSERT_NE(dialog, nullptr) << "the shooting settings dialog";

    // Showing rewrites the numbers clamped; the store keeps its text until OK.
    HWND pressDown = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (pressDown = FindDescendant(dialog, L"Edit", L"5000")) != nullptr; }, 5s));
    EXPECT_EQ(StoredText(pressDownName), L"6000");
    EXPECT_NE(FindDescendant(dialog, L"Edit", L"bird_"), nullptr);
    EXPECT_NE(FindDescendant(dialog, L"Edit", pictures), nullptr);
    SYSTEMTIME today;
    GetLocalTime(&today);
    wchar_t sample[MAX_PATH + 64];
    swprintf(sample, MAX_PATH + 64, L"%ls\\%04u_%02u_%02u\\bird_1234.jpg", pictures.c_str(), today.wYear, today.wMonth,
             today.wDay);
    EXPECT_NE(FindDescendant(dialog, L"Static", sample), nullptr) << "the sample file name";
    EXPECT_NE(FindDescendant(dialog, L"Button", ExpectedText(TextId::CancelButton)), nullptr);
    ui::win32::SaveWindowPng(dialog, ScreenshotPath("shooting-settings"));

    // Typing: the edit shows what is typed and the store keeps its value; a value out of bounds
    // stays when the focus moves on.
    HWND idle = FindDescendant(dialog, L"Edit", L"1234");
    ASSERT_NE(idle, nullptr);
    // All posted, so they are handled in this order: focus by the click, select all, type.
    Click(idle);
    PostMessageW(idle, EM_SETSEL, 0, -1);
    for (wchar_t c : std::wstring(L"9999")) PostMessageW(idle, WM_CHAR, c, 0);
    EXPECT_TRUE(WaitUntil([&] { return WindowText(idle) == L"9999"; }, 5s)) << "the edit shows what was typed";
    EXPECT_EQ(StoredText(L"ParamsFormShooting.AfterTriggerIdlePauseEdit"), L"1234") << "nothing stored before OK";
    PostMessageW(idle, WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(idle, WM_KEYUP, VK_TAB, 0);
    WaitUntil([&] { return FocusOfThreadOf(dialog) != idle; }, 5s);
    EXPECT_EQ(WindowText(idle), L"9999") << "left for OK to name";

    // OK refuses it with a message; the dialog stays and the focus goes back to the edit.
    HWND ok = FindDescendant(dialog, L"Button", L"OK");
    ASSERT_NE(ok, nullptr);
    PostMessageW(ok, BM_CLICK, 0, 0);
    HWND refusal = program.WaitForWindow(L"Kestrelview", 5s);
    ASSERT_NE(refusal, nullptr) << "OK refuses 9999";
    const std::wstring label = ExpectedText(TextId::PauseAfterShotLabel);
    EXPECT_NE(FindDescendant(refusal, L"Static",
                             ExpectedText(TextId::TypedValueOutOfRange, {label.substr(0, label.size() - 1), L"0", L"5000"})),
              nullptr);
    ui::win32::SaveWindowPng(refusal, ScreenshotPath("shooting-settings-refusal"));
    PostMessageW(FindDescendant(refusal, L"Button"), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(refusal) || !IsWindowVisible(refusal); }, 5s));
    EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays open";
    EXPECT_TRUE(WaitUntil([&] { return FocusOfThreadOf(dialog) == idle; }, 5s)) << "with the focus on the edit named";

    // Esc discards what was typed; the store never saw it.
    PostMessageW(idle, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(idle, WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(dialog); }, 5s)) << "Esc closes the dialog";
    EXPECT_EQ(StoredText(L"ParamsFormShooting.AfterTriggerIdlePauseEdit"), L"1234");
    EXPECT_EQ(StoredText(pressDownName), L"6000") << "nor the clamped value shown";

    // Opened again, a change in bounds is kept by OK.
    dialog = ChooseMenuItem(program, main, MenuKey(TextId::SettingsMenu), MenuKey(TextId::ShootingMenuItem),
                            ExpectedText(TextId::ShootingSettingsCaption));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return (idle = FindDescendant(dialog, L"Edit", L"1234")) != nullptr; }, 5s))
        << "Esc left the value as it was";
    SendMessageW(idle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"2000"));
    ok = FindDescendant(dialog, L"Button", L"OK");
    ASSERT_NE(ok, nullptr);
    PostMessageW(ok, BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(dialog); }, 5s)) << "OK closes the dialog";
    EXPECT_EQ(StoredText(L"ParamsFormShooting.AfterTriggerIdlePauseEdit"), L"2000");
    EXPECT_EQ(StoredText(pressDownName), L"5000") << "OK stores the clamped value shown";

    PostMessageW(main, WM_CLOSE, 0, 0);
    const auto exitCode = program.WaitForExit(10s);
    ASSERT_TRUE(exitCode.has_value());
    EXPECT_EQ(*exitCode, 0u);
}

}  // namespace
}  // namespace kv::e2e
