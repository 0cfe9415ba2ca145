// The camera-type query and the interface settings of a running kestrelview.exe, opened from
// the Settings menu and driven from outside: a camera type entered in the one shows in the
// other and is stored. Run once per language, like the program start.
#include "ProgramDriver.h"
#include "platform/win32/Utf.h"
#include "ui/win32/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kv::e2e {
namespace {

using namespace std::chrono_literals;

// Alt+S (Alt+E in German) opens Settings, then the item's accelerator.
HWND ChooseSettingsItem(const ProgramProcess& program, HWND main, wchar_t item, const std::wstring& title) {
    return ChooseMenuItem(program, main, MenuKey(TextId::SettingsMenu), item, title);
}

TEST(InterfaceDialogs, CameraTypeEnteredInTheQueryShowsInTheInterfaceSettingsAndIsStored) {
    const FirstStart noSettings;
    StoreText(L"ParamsFormEosUtility.RemoteControlWindowTitleEdit", L"EOS 7D");
    StoreText(L"ParamsFormEosUtility.ShutterButtonXEdit", L"210");

    ProgramProcess program(WindowsPath(KV_PROGRAM_PATH));
    HWND main = program.WaitForWindow(L"Kestrelview V 1.1.0.647", 20s);
    ASSERT_NE(main, nullptr);

    HWND query =
        ChooseSettingsItem(program, main, MenuKey(TextId::CameraTypeMenuItem), ExpectedText(TextId::CameraTypeCaption));
    ASSERT_NE(query, nullptr) << "the camera-type query";
    HWND typeEdit = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (typeEdit = FindDescendant(query, L"Edit", L"EOS 7D")) != nullptr; }, 5s))
        << "the edit starts with the current camera type";
    EXPECT_EQ(GetWindowLongW(query, GWL_STYLE) & WS_SYSMENU, 0) << "no close box";
    ui::win32::SaveWindowPng(query, ScreenshotPath("camera-type-from-menu"));
    SendMessageW(typeEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"  EOS 500D "));
    HWND ok = FindDescendant(query, L"Button", L"OK");
    ASSERT_NE(ok, nullptr);
    PostMessageW(ok, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(query); }, 5s)) << "OK closes the query";
    EXPECT_EQ(StoredText(L"ParamsFormEosUtility.RemoteControlWindowTitleEdit"), L"EOS 7D")
        << "the query itself stores nothing";

    HWND settings = ChooseSettingsItem(program, main, MenuKey(TextId::EosUtilityMenuItem),
                                       ExpectedText(TextId::InterfaceSettingsCaption));
    ASSERT_NE(settings, nullptr) << "the interface settings";
    EXPECT_TRUE(WaitUntil([&] { return FindDescendant(settings, L"Edit", L"EOS 500D") != nullptr; }, 5s))
        << "the trimmed camera type in the remote-control title";
    EXPECT_TRUE(WaitUntil([] { return StoredText(L"ParamsFormEosUtility.RemoteControlWindowTitleEdit") == L"EOS 500D"; },
                          5s))
        << "and stored by showing";
    EXPECT_NE(FindDescendant(settings, L"Edit", L"210"), nullptr) << "a stored position";
    EXPECT_NE(FindDescendant(settings, L"Edit", ExpectedText(TextId::DefaultLiveViewWindowTitle)), nullptr)
        << "the default live-view title";
    ui::win32::SaveWindowPng(settings, ScreenshotPath("interface-settings"));
    HWND settingsOk = FindDescendant(settings, L"Button", L"OK");
    ASSERT_NE(settingsOk, nullptr);
    PostMessageW(settingsOk, BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(settings); }, 5s));

    PostMessageW(main, WM_CLOSE, 0, 0);
    const auto exitCode = program.WaitForExit(10s);
    ASSERT_TRUE(exitCode.has_value());
    EXPECT_EQ(*exitCode, 0u);
}

}  // namespace
}  // namespace kv::e2e
