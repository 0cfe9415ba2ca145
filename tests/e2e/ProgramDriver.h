#pragma once

// Drives a running kestrelview.exe from outside, as a user would: through its windows and
// real window messages. Windows only.
#include "DebuggedProcess.h"

#include <windows.h>

#include <chrono>
#include <functional>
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
// The first descendant of parent with this window class (and, if given, this text).
HWND FindDescendant(HWND parent, const std::wstring& className, const std::wstring& text = L"");
// The first descendant for which the condition holds.
HWND FindDescendantWhere(HWND parent, const std::function<bool(HWND)>& condition);
// The first single-line edit (multi-line text boxes are edits too).
HWND FindSingleLineEdit(HWND parent);

}  // namespace kv::e2e
