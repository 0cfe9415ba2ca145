// The camera-type query and the interface settings of a running kestrelview.exe, opened from
// the Settings menu and driven from outside: a camera type entered in the one is stored by its
// OK and shows in the other; the query offers the open windows' titles, comes to the front
// with the focus and refuses an empty type; Esc discards what was typed in the interface
// settings, which stored nothing of it. Run
// once per language, like the program start.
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

// Types into an edit as a user would (a combo box's edit reports no text set from outside):
// select all, then the characters, all posted.
void TypeInto(HWND edit, const std::wstring& text) {
    // Selecting all first lets the first character replace the old text rather than append to it.
    // Messages posted to one window arrive in order, so the selection comes before the characters.
    // Posting returns at once, so callers must wait until the edit shows the text.
    PostMessageW(edit, EM_SETSEL, 0, -1);
    for (wchar_t c : text) PostMessageW(edit, WM_CHAR, c, 0);
}

// Alt+S (Alt+E in German) opens Settings, then the item's accelerator.
HWND ChooseSettingsItem(const ProgramProcess& program, HWND main, wchar_t item, const std::wstring& title) {
    // MenuKey picks the Settings key for the running language; the result is whatever
    // ChooseMenuItem finds under the title, and callers treat null as the dialog not appearing.
    return ChooseMenuItem(program, main, MenuKey(TextId::SettingsMenu), item, title);
}

TEST(InterfaceDialogs, CameraTypeEnteredInTheQueryIsStoredAndShowsInTheInterfaceSettings) {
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
    // The lambda keeps the edit it found for the steps below; finding it by "EOS 7D" also checks
    // that the query starts with the value stored before the program ran.
    ASSERT_TRUE(WaitUntil([&] { return (typeEdit = FindDescendant(query, L"Edit", L"EOS 7D")) != nullptr; }, 5s))
        << "the edit starts with the current camera type";
    // Without WS_SYSMENU the caption draws no close box.
    EXPECT_EQ(GetWindowLongW(query, GWL_STYLE) & WS_SYSMENU, 0) << "no close box";
    ui::win32::SaveWindowPng(query, ScreenshotPath("camera-type-from-menu"));
    // The spaces around the type test the trimming: the value stored by OK is expected to be "EOS
    // 500D".
    TypeInto(typeEdit, L"  EOS 500D ");
    // The characters were posted, so OK must wait until all of them have arrived, or it could
    // store a partial text.
    EXPECT_TRUE(WaitUntil([&] { return WindowText(typeEdit) == L"  EOS 500D "; }, 5s));
    HWND ok = FindDescendant(query, L"Button", L"OK");
    ASSERT_NE(ok, nullptr);
    // Posted rather than sent, so the test thread does not block while the dialog handles the
    // click.
    PostMessageW(ok, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(query); }, 5s)) << "OK closes the query";
    EXPECT_EQ(StoredText(L"ParamsFormEosUtility.RemoteControlWindowTitleEdit"), L"EOS 500D")
        << "the query's OK stores the trimmed camera type";

    HWND settings = ChooseSettingsItem(program, main, MenuKey(TextId::EosUtilityMenuItem),
                                       ExpectedText(TextId::InterfaceSettingsCaption));
    ASSERT_NE(settings, nullptr) << "the interface settings";
    // Finding the trimmed type in an edit of the other dialog shows that the two meet through the
    // stored setting.
    EXPECT_TRUE(WaitUntil([&] { return FindDescendant(settings, L"Edit", L"EOS 500D") != nullptr; }, 5s))
        << "the trimmed camera type in the remote-control title";
    // "210" was stored before the start, so stored positions are loaded too, not just the title.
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

// A visible top-level window of the test's own, titled like EOS Utility's remote-control window.
class TitledWindow {
public:
    // The system STATIC class needs no registration; a visible top-level window is the kind whose
    // title the query lists.
    explicit TitledWindow(const wchar_t* title)
        : window_(CreateWindowExW(0, L"STATIC", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr)) {}
    ~TitledWindow() {
        if (window_) DestroyWindow(window_);
    }
    TitledWindow(const TitledWindow&) = delete;
    TitledWindow& operator=(const TitledWindow&) = delete;
    HWND Get() const { return window_; }

private:
    HWND window_;
};

// Searches the whole list from its start (index -1) for an item matching the text in full,
// ignoring case; yields its index or CB_ERR.
LRESULT FindItem(HWND combo, const wchar_t* text) {
    return SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
}

TEST(InterfaceDialogs, TheCameraTypeQueryOffersOpenWindowsAndEscDiscardsInterfaceChanges) {
    const FirstStart noSettings;
    StoreText(L"ParamsFormEosUtility.RemoteControlWindowTitleEdit", L"EOS 7D");
    // Created before the program starts, so the window is already open when the query gathers
    // titles.
    const TitledWindow remote(L"EOS 500D");
    ASSERT_NE(remote.Get(), nullptr);

    ProgramProcess program(WindowsPath(KV_PROGRAM_PATH));
    HWND main = program.WaitForWindow(L"Kestrelview V 1.1.0.647", 20s);
    ASSERT_NE(main, nullptr);
    HWND query =
        ChooseSettingsItem(program, main, MenuKey(TextId::CameraTypeMenuItem), ExpectedText(TextId::CameraTypeCaption));
    ASSERT_NE(query, nullptr) << "the camera-type query";
    HWND combo = FindDescendant(query, L"ComboBox");
    ASSERT_NE(combo, nullptr) << "an editable combo box";
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == query; }, 5s)) << "the query comes to the front";
    // The focus lies in the combo's inner edit, a child of the combo, hence IsChild rather than
    // equality.
    EXPECT_TRUE(WaitUntil([&] { return IsChild(combo, FocusOfThreadOf(query)) != FALSE; }, 5s))
        << "with the focus in the box";
    EXPECT_TRUE(WaitUntil([&] { return FindItem(combo, L"EOS 500D") != CB_ERR; }, 5s)) << "the open window's title";
    // The program's own main window must not be offered as a camera type.
    EXPECT_EQ(FindItem(combo, L"Kestrelview V 1.1.0.647"), CB_ERR) << "not the program's own";
    ui::win32::SaveWindowPng(query, ScreenshotPath("camera-type-list"));

    // Empty: OK is refused with a message, the query stays.
    HWND typeEdit = FindDescendant(combo, L"Edit");
    ASSERT_NE(typeEdit, nullptr);
    // Two spaces trim to an empty type, so OK must refuse them as it refuses an empty box.
    TypeInto(typeEdit, L"  ");
    EXPECT_TRUE(WaitUntil([&] { return WindowText(typeEdit) == L"  "; }, 5s));
    HWND ok = FindDescendant(query, L"Button", L"OK");
    ASSERT_NE(ok, nullptr);
    // Posting keeps the test free to find the refusal box that the click opens.
    PostMessageW(ok, BM_CLICK, 0, 0);
    HWND refusal = program.WaitForWindow(L"Kestrelview", 5s);
    ASSERT_NE(refusal, nullptr) << "an empty type is refused";
    EXPECT_NE(FindDescendant(refusal, L"Static", ExpectedText(TextId::CameraTypeEmpty)), nullptr);
    PostMessageW(FindDescendant(refusal, L"Button"), BM_CLICK, 0, 0);
    // Either outcome counts: the box may be destroyed or only hidden.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(refusal) || !IsWindowVisible(refusal); }, 5s));
    EXPECT_TRUE(IsWindowVisible(query));

    // Picking the title from the list, as a user would, and OK.
    const auto index = FindItem(combo, L"EOS 500D");
    ASSERT_NE(index, CB_ERR);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the test sends the notification
    // itself, as a user's pick would.
    SendMessageW(query, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    PostMessageW(ok, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(query); }, 5s)) << "OK closes the query";

    HWND settings = ChooseSettingsItem(program, main, MenuKey(TextId::EosUtilityMenuItem),
                                       ExpectedText(TextId::InterfaceSettingsCaption));
    ASSERT_NE(settings, nullptr) << "the interface settings";
    EXPECT_TRUE(WaitUntil([&] { return FindDescendant(settings, L"Edit", L"EOS 500D") != nullptr; }, 5s))
        << "the picked camera type";
    EXPECT_NE(FindDescendant(settings, L"Button", ExpectedText(TextId::CancelButton)), nullptr);
    // No shutter position was stored this time, so the edit shows "200", its value on a first
    // start.
    HWND shutterX = FindDescendant(settings, L"Edit", L"200");
    ASSERT_NE(shutterX, nullptr);
    // A text no valid setting would hold, so storing it by mistake would show.
    SendMessageW(shutterX, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"abc-9200"));
    EXPECT_EQ(WindowText(shutterX), L"abc-9200");
    PostMessageW(shutterX, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(shutterX, WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(settings); }, 5s)) << "Esc closes the dialog";
    // No value at all: Esc discarded the edit, and nothing had been stored for this key before.
    EXPECT_EQ(StoredText(L"ParamsFormEosUtility.ShutterButtonXEdit"), std::nullopt)
        << "and discards what was typed, never stored";
    EXPECT_EQ(StoredText(L"ParamsFormEosUtility.RemoteControlWindowTitleEdit"), L"EOS 500D")
        << "the camera type the query stored stays";

    PostMessageW(main, WM_CLOSE, 0, 0);
    const auto exitCode = program.WaitForExit(10s);
    ASSERT_TRUE(exitCode.has_value());
    EXPECT_EQ(*exitCode, 0u);
}

}  // namespace
}  // namespace kv::e2e
