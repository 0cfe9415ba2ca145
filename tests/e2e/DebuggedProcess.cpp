/*
 * Starts a program as a debuggee on a background thread and collects the text it writes with
 * OutputDebugString as UTF-8 lines. The constructor starts that thread and blocks until it reports
 * that the process started or failed to start. The thread alone creates the process, pumps its
 * debug events and writes the shared state. The test thread reads that state through the query and
 * wait methods. A single mutex guards the state, and one condition variable wakes waiters whenever
 * a line is added, the process starts or the loop ends.
 */
#include "DebuggedProcess.h"

#include <stdexcept>

namespace kv::e2e {

namespace {

// Asks for the UTF-8 size first, then fills a string of exactly that size; empty input returns at
// once.
std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

// Debug strings arrive in the program's ANSI code page or as UTF-16.
std::string ReadDebugString(HANDLE process, const OUTPUT_DEBUG_STRING_INFO& info) {
    // The length counts characters, not bytes, so the wide read below multiplies by
    // sizeof(wchar_t).
    const std::size_t units = info.nDebugStringLength;
    if (units == 0) return {};
    if (info.fUnicode) {
        std::wstring text(units, L'\0');
        ReadProcessMemory(process, info.lpDebugStringData, text.data(), units * sizeof(wchar_t), nullptr);
        // Passing c_str() ends the copy at the first null character read, so no terminator reaches
        // the result.
        return Utf8(text.c_str());
    }
    std::string ansi(units, '\0');
    ReadProcessMemory(process, info.lpDebugStringData, ansi.data(), units, nullptr);
    // A length of -1 converts up to the first null and counts it, so wide holds a terminator that
    // c_str() then drops.
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), length);
    return Utf8(wide.c_str());
}

// Strips any run of trailing CR and LF, e.g. "ready\r\n" becomes "ready"; breaks inside the line
// stay.
std::string WithoutLineBreak(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

// The path is quoted so spaces in it survive. On a start failure the thread is joined before
// throwing, so no running std::thread is destroyed.
DebuggedProcess::DebuggedProcess(const std::wstring& exePath, const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + exePath + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    // The strings are captured by value because the thread keeps using them after the constructor
    // returns.
    thread_ = std::thread([this, commandLine, exePath] { DebugLoop(commandLine, exePath); });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return started_ || ended_; });
    if (!started_) {
        lock.unlock();
        thread_.join();
        throw std::runtime_error("Could not start the program: " + startError_);
    }
}

// TerminateProcess runs under the lock so the loop cannot close process_ in between. The join then
// waits for the loop to see the exit event and release its handles.
DebuggedProcess::~DebuggedProcess() {
    {
        std::lock_guard lock(mutex_);
        if (!ended_ && process_) TerminateProcess(process_, 99);
    }
    thread_.join();
}

// Debug events must be awaited on the thread that created the process.
void DebuggedProcess::DebugLoop(std::wstring commandLine, std::wstring exePath) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // DEBUG_ONLY_THIS_PROCESS leaves child processes undebugged; CreateProcessW needs a writable
    // command-line buffer, hence data().
    if (!CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS,
                        nullptr, nullptr, &startup, &info)) {
        std::lock_guard lock(mutex_);
        startError_ = "error " + std::to_string(GetLastError());
        ended_ = true;
        changed_.notify_all();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        process_ = info.hProcess;
        processId_ = info.dwProcessId;
        started_ = true;
        changed_.notify_all();
    }
    bool initialBreakpoint = true;
    for (;;) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, INFINITE)) break;
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
            case OUTPUT_DEBUG_STRING_EVENT: Record(event, info.hProcess); break;
            case CREATE_PROCESS_DEBUG_EVENT:
                // File handles delivered with these events belong to the debugger and are closed
                // here.
                if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
                break;
            case LOAD_DLL_DEBUG_EVENT:
                if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
                break;
            case EXCEPTION_DEBUG_EVENT:
                // The loader's breakpoint is ours to pass; every other exception is the program's.
                if (initialBreakpoint && event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT)
                    initialBreakpoint = false;
                else
                    status = DBG_EXCEPTION_NOT_HANDLED;
                break;
            default: break;
        }
        // The exit code is stored before the event is continued, so it is in place when ended_ is
        // set below.
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) {
            std::lock_guard lock(mutex_);
            exitCode_ = event.u.ExitProcess.dwExitCode;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) break;
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    // Clearing process_ under the lock stops the destructor from terminating a closed handle.
    process_ = nullptr;
    changed_.notify_all();
}

// The string is read from the debuggee before the lock is taken, so waiters are not held up by
// ReadProcessMemory.
void DebuggedProcess::Record(const DEBUG_EVENT& event, HANDLE process) {
    std::string line = WithoutLineBreak(ReadDebugString(process, event.u.DebugString));
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    changed_.notify_all();
}

std::vector<std::string> DebuggedProcess::DebugLines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Each wake rescans every line from the first, so a line recorded before the call also matches,
// and the earliest match is returned. If the process has ended with no match, the wait stops early
// with nothing.
std::optional<std::string> DebuggedProcess::WaitForDebugLine(const std::function<bool(const std::string&)>& condition,
                                                             std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    std::optional<std::string> found;
    changed_.wait_for(lock, timeout, [&] {
        for (const std::string& line : lines_)
            if (condition(line)) {
                found = line;
                return true;
            }
        return ended_;
    });
    return found;
}

std::optional<DWORD> DebuggedProcess::WaitForExit(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // exitCode_ stays 0 if the loop ended without an exit event.
    if (!changed_.wait_for(lock, timeout, [this] { return ended_; })) return std::nullopt;
    return exitCode_;
}

bool DebuggedProcess::Running() const {
    std::lock_guard lock(mutex_);
    return !ended_;
}

}  // namespace kv::e2e
