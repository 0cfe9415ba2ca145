#pragma once

// Starts eos-utility-standin.exe as a separate process and reads its event log. Windows only.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv::standin::test {

using namespace std::chrono_literals;

// The system's tick count as the stand-in logs it and Kestrelview keeps it: GetTickCount's
// count to the millisecond. Ticks of two processes may differ by a millisecond.
uint32_t SystemTick();

// Waits, pumping this thread's messages, until the condition holds; false on timeout.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// One line of the log, split into its columns (the detail unquoted).
struct LogEntry {
    uint32_t tick = 0;
    std::string localTime;
    uint32_t elapsed = 0;
    std::string source, event, x, y, detail;
};

class StandinProcess {
public:
    // Starts the stand-in with these arguments plus "--log <a fresh file>".
    explicit StandinProcess(const std::string& name, const std::vector<std::string>& args);
    ~StandinProcess();  // closes its windows, and kills it if it does not end
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    // A visible top-level window of the process whose title is exactly this.
    HWND Window(const std::wstring& title) const;
    HWND WaitForWindow(const std::wstring& title, std::chrono::milliseconds timeout = 10s) const;
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout) const;
    // Closes its windows as a user would, and kills it if it does not end; its log stays readable.
    void Close();
    // Ends it at once, as a crash would: its windows go without a WM_CLOSE.
    void Kill();

    std::vector<LogEntry> Log() const;
    // The first entry with this source and event, waiting for it up to the timeout.
    std::optional<LogEntry> WaitForLog(const std::string& source, const std::string& event,
                                       std::chrono::milliseconds timeout = 5s) const;
    // A window handle named in the start line ("picture", "shutter", ...).
    HWND HandleFromStart(const std::string& name) const;

private:
    std::filesystem::path logPath_;
    PROCESS_INFORMATION process_{};
};

// The window lying at (dx, dy) from the outer top-left corner of a window, negative values
// counting from the right or bottom edge.
HWND WindowAtOffset(HWND window, int x, int y);

}  // namespace kv::standin::test
