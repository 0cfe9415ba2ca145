// Form geometry from the settings store on a real window, under Wine (or Windows): a window
// that comes up minimized or maximized keeps the stored bounds as the ones it is restored to.
#include "app/StoredGeometry.h"
#include "platform/win32/Win32LocaleInfo.h"
#include "platform/win32/Win32Registry.h"
#include "settings/ProgramSettings.h"
#include "settings/QV_Registry.h"
#include "ui/Form.h"
#include "ui/win32/Win32Backend.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>

namespace kv {
namespace {

using namespace std::chrono_literals;

// The store is given the key as a path with a leading and a trailing backslash; the raw registry
// calls below take the same key in TestKey without them, relative to HKEY_CURRENT_USER.
constexpr char TestPath[] = "\\Software\\Quorvick\\KestrelviewGeometryTest\\";
constexpr wchar_t TestKey[] = L"Software\\Quorvick\\KestrelviewGeometryTest";

void StoreNumber(const wchar_t* name, DWORD value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, TestKey, name, REG_DWORD, &value, sizeof value);
}

class Win32FormGeometryTest : public ::testing::Test {
protected:
    // The key is deleted before and after each test, so values left by an earlier run cannot feed
    // the settings and this run leaves none behind.
    Win32FormGeometryTest() {
        RegDeleteTreeW(HKEY_CURRENT_USER, TestKey);
    }
    ~Win32FormGeometryTest() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, TestKey);
    }

    // Drains and dispatches every queued message, then sleeps 10 ms, for about 300 ms in all,
    // giving the window time to finish showing, minimizing, maximizing or restoring before
    // anything is checked.
    void Pump() {
        const auto end = std::chrono::steady_clock::now() + 300ms;
        while (std::chrono::steady_clock::now() < end) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) backend.ProcessMessage(message);
            Sleep(10);
        }
    }

    ui::win32::Win32Backend backend;
    platform::win32::Win32LocaleInfo locale;
    platform::win32::Win32Registry registry;
    TQV_Registry store{registry, locale, TestPath};
};

TEST_F(Win32FormGeometryTest, AStoredStateComesUpWithTheStoredBoundsAsTheRestoredOnes) {
    // Stored window state 1 must bring the window up minimized (IsIconic) and 2 maximized
    // (IsZoomed), as the check after the first Pump expects.
    for (DWORD state : {DWORD{1}, DWORD{2}}) {
        StoreNumber(L"FormMain.WindowState", state);
        StoreNumber(L"FormMain.Left", 120);
        StoreNumber(L"FormMain.Top", 90);
        StoreNumber(L"FormMain.Width", 500);
        StoreNumber(L"FormMain.Height", 400);
        // The settings are loaded only after the values are stored, so they are what the form's
        // geometry comes from.
        ProgramSettings settings(store, {"C:\\Pictures", "Remote Live View window"}, locale);
        ui::Form form(backend, "FormMain");
        // These bounds differ from the stored ones, so the restored rectangle can only match 120,
        // 90, 500, 400 if it came from the store.
        form.SetBounds({10, 10, 300, 200});
        form.OnShow = [&] { ApplyFormGeometry(form, settings.MainWindow().Window); };
        form.Show();
        Pump();
        const HWND window = ui::win32::Win32Backend::WindowOf(form);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(state == 1 ? IsIconic(window) : IsZoomed(window)) << "state " << state;

        // The store happens before the restore, so the checks below also show that storing while
        // minimized or maximized leaves the window's restored bounds as they were.
        StoreMainWindowGeometry(settings, form);  // as the refresh does while it is so
        ShowWindow(window, SW_RESTORE);
        Pump();
        RECT r;
        GetWindowRect(window, &r);
        EXPECT_EQ(r.left, 120) << "state " << state;
        EXPECT_EQ(r.top, 90);
        EXPECT_EQ(r.right - r.left, 500);
        EXPECT_EQ(r.bottom - r.top, 400);
        EXPECT_EQ(form.GetWindowState(), ui::WindowState::Normal);
        EXPECT_EQ(form.Bounds(), (ui::Rect{120, 90, 500, 400}));
        // The form is hidden before it goes out of scope, and the loop then repeats everything
        // with the next state.
        form.Hide();
    }
}

}  // namespace
}  // namespace kv
