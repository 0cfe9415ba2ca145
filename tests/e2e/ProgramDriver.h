#pragma once

// Drives a running kestrelview.exe from outside, as a user would: through its windows and
// real window messages. Windows only.
#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace kv::e2e {

// Waits, pumping this thread's messages, until the condition holds; false on timeout.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

class ProgramProcess {
public:
    explicit ProgramProcess(const std::wstring& exePath);
    ~ProgramProcess();  // kills the process if it is still running
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // A visible top-level window of the process with this title, or nullptr.
    HWND FindWindowTitled(const std::wstring& title) const;
    HWND WaitForWindow(const std::wstring& title, std::chrono::milliseconds timeout) const;
    // The exit code once the process has ended within the timeout.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout) const;

private:
    PROCESS_INFORMATION process_{};
};

// A path of the build tree as Windows sees it: Linux paths under Wine are on drive Z:.
std::wstring WindowsPath(const std::string& path);

std::wstring WindowText(HWND window);
// The first descendant of parent with this window class (and, if given, this text).
HWND FindDescendant(HWND parent, const std::wstring& className, const std::wstring& text = L"");

}  // namespace kv::e2e
