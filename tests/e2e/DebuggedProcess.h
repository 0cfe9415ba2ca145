#pragma once

// Runs a program under this process as its debugger, to read what it writes with
// OutputDebugString, as a debugger or DebugView would on Windows. Windows only.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kv::e2e {

class DebuggedProcess {
public:
    // Starts the program with its command line (the program's quoted path first).
    DebuggedProcess(const std::wstring& exePath, const std::wstring& arguments = L"");
    ~DebuggedProcess();  // kills the process if it is still running
    DebuggedProcess(const DebuggedProcess&) = delete;
    DebuggedProcess& operator=(const DebuggedProcess&) = delete;

    DWORD ProcessId() const { return processId_; }
    // The lines written so far, as UTF-8, without trailing line breaks.
    std::vector<std::string> DebugLines() const;
    // Waits until a line satisfies the condition; returns it, or nothing on timeout.
    std::optional<std::string> WaitForDebugLine(const std::function<bool(const std::string&)>& condition,
                                                std::chrono::milliseconds timeout) const;
    // The exit code once the process has ended within the timeout.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout) const;
    bool Running() const;

private:
    void DebugLoop(std::wstring commandLine, std::wstring exePath);
    void Record(const DEBUG_EVENT& event, HANDLE process);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> lines_;
    DWORD processId_ = 0;
    HANDLE process_ = nullptr;
    bool started_ = false;
    bool ended_ = false;
    DWORD exitCode_ = 0;
    std::string startError_;
    std::thread thread_;
};

}  // namespace kv::e2e
