#pragma once

// Drives a running kestrelview.exe from outside, as a user would: through its windows and
// real window messages. Windows only.
#include "DebuggedProcess.h"
#include "texts/TextId.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace kv::e2e {

// Waits, pumping this thread's messages, until the condition holds; false on timeout.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// A program started for a test, run under the test as its debugger so that its debug output
// can be read; killed when the test ends, if still running.
class ProgramProcess : public DebuggedProcess {
public:
    explicit ProgramProcess(const std::wstring& exePath, const std::wstring& arguments = L"")
        : DebuggedProcess(exePath, arguments) {}

    // A visible top-level window of the process with this title, or nullptr.
    HWND FindWindowTitled(const std::wstring& title) const;
    HWND WaitForWindow(const std::wstring& title, std::chrono::milliseconds timeout) const;
};

// The language the test expects the program in: German when KV_EXPECT_LANG is "de" (the test
// then runs with LC_ALL=de_DE.UTF-8), else English.
bool ExpectGerman();
// The program's text in that language, from the program's own table; with a value for its "%s" or "%d".
std::wstring ExpectedText(TextId id);
std::wstring ExpectedText(TextId id, const std::wstring& value);
// The same with each "%s" in turn filled by the next value.
std::wstring ExpectedText(TextId id, std::initializer_list<std::wstring> values);
// The key of a menu caption's "&" mark, lower case.
wchar_t MenuKey(TextId id);
// <build tree>/screenshots/<en|de>-<name>.png, as Windows sees it.
std::wstring ScreenshotPath(const std::string& name);

// The program's settings under HKEY_CURRENT_USER.
void StoreText(const std::wstring& name, const std::wstring& text);
void StoreNumber(const std::wstring& name, DWORD value);
std::optional<std::wstring> StoredText(const std::wstring& name);

// Chooses a menu item with the keyboard, as a user would: Alt+menuKey opens the drop-down and,
// once it shows, itemKey chooses the item. Returns the window of the program titled
// windowTitle that the item opens, or nullptr. Menus live in their own process under Wine, so
// nothing reads them from outside; a keystroke lost while a menu opens is made good by closing
// what is open with Esc and choosing again.
HWND ChooseMenuItem(const ProgramProcess& program, HWND main, wchar_t menuKey, wchar_t itemKey,
                    const std::wstring& windowTitle);

// Removes the program's settings for its lifetime, so that the program starts as on a new
// machine and leaves nothing behind.
class FirstStart {
public:
    FirstStart();
    ~FirstStart();
    FirstStart(const FirstStart&) = delete;
    FirstStart& operator=(const FirstStart&) = delete;
};

// A path of the build tree as Windows sees it: Linux paths under Wine are on drive Z:.
std::wstring WindowsPath(const std::string& path);

std::wstring WindowText(HWND window);
// Sends the program's window a message whose lParam points to memory the window fills; that
// memory has to be the program's own: the bytes are copied back into `data`.
bool SendFilling(DWORD processId, HWND window, UINT message, WPARAM w, void* data, std::size_t size);
// A panel of the main window's status bar, read through the program's memory (the first
// panels hold the state, the last motion, the shot count and the run's notes).
std::wstring StatusBarPanel(const ProgramProcess& program, HWND main, int panel);
// The window that has the keyboard focus in the thread of the given window, or nullptr.
HWND FocusOfThreadOf(HWND window);
// The first descendant of parent with this window class (and, if given, this text).
HWND FindDescendant(HWND parent, const std::wstring& className, const std::wstring& text = L"");
// The first descendant for which the condition holds.
HWND FindDescendantWhere(HWND parent, const std::function<bool(HWND)>& condition);
// The first single-line edit (multi-line text boxes are edits too).
HWND FindSingleLineEdit(HWND parent);

}  // namespace kv::e2e
