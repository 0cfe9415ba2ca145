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

constexpr wchar_t SettingsKey[] = L"Software\\Quorvick\\Kestrelview";

bool ExpectGerman() {
    const char* lang = std::getenv("KV_EXPECT_LANG");
    return lang && std::string(lang) == "de";
}

std::wstring Texts(const wchar_t* english, const wchar_t* german) { return ExpectGerman() ? german : english; }

std::wstring ScreenshotPath(const std::string& name) {
    return WindowsPath(std::string(KV_SCREENSHOT_DIR) + "/" + (ExpectGerman() ? "de" : "en") + "-" + name + ".png");
}

void StoreText(const std::wstring& name, const std::wstring& text) {
    RegSetKeyValueW(HKEY_CURRENT_USER, SettingsKey, name.c_str(), REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

std::optional<std::wstring> StoredText(const std::wstring& name) {
    wchar_t buffer[512];
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, SettingsKey, name.c_str(), RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer);
}

class CleanSettings {
public:
    CleanSettings() { RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey); }
    ~CleanSettings() { RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey); }
    CleanSettings(const CleanSettings&) = delete;
    CleanSettings& operator=(const CleanSettings&) = delete;
};

// Alt+<menu letter> opens Settings, then the item's accelerator.
void ChooseSettingsItem(HWND main, wchar_t item) {
    PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, Texts(L"s", L"e")[0]);
    ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(FindWindowW(L"#32768", nullptr)); }, 5s)) << "the Settings menu";
    PostMessageW(main, WM_CHAR, item, 0);
}

TEST(InterfaceDialogs, CameraTypeEnteredInTheQueryShowsInTheInterfaceSettingsAndIsStored) {
    CleanSettings clean;
    StoreText(L"ParamsFormEosUtility.RemoteControlWindowTitleEdit", L"EOS 7D");
    StoreText(L"ParamsFormEosUtility.ShutterButtonXEdit", L"210");

    ProgramProcess program(WindowsPath(KV_PROGRAM_PATH));
    HWND main = program.WaitForWindow(L"Kestrelview V 1.1.0.647", 20s);
    ASSERT_NE(main, nullptr);

    ChooseSettingsItem(main, Texts(L"c", L"k")[0]);
    HWND query = program.WaitForWindow(
        Texts(L"Kestrelview - set camera type", L"Kestrelview - Kameratyp f\u00fcr EOS Utility einstellen"), 10s);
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

    ChooseSettingsItem(main, L'u');
    HWND settings =
        program.WaitForWindow(Texts(L"Interface settings for EOS Utility", L"Interface Einstellungen EOS Utility"), 10s);
    ASSERT_NE(settings, nullptr) << "the interface settings";
    EXPECT_TRUE(WaitUntil([&] { return FindDescendant(settings, L"Edit", L"EOS 500D") != nullptr; }, 5s))
        << "the trimmed camera type in the remote-control title";
    EXPECT_TRUE(WaitUntil([] { return StoredText(L"ParamsFormEosUtility.RemoteControlWindowTitleEdit") == L"EOS 500D"; },
                          5s))
        << "and stored by showing";
    EXPECT_NE(FindDescendant(settings, L"Edit", L"210"), nullptr) << "a stored position";
    EXPECT_NE(FindDescendant(settings, L"Edit", Texts(L"Remote Live View window", L"Remote Live View-Fenster")), nullptr)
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
