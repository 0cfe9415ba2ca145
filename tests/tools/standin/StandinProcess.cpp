#include "tests/tools/standin/StandinProcess.h"

#include "platform/win32/Utf.h"
#include "platform/win32/Win32Clock.h"
#include "tests/support/ProcessWindows.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace kv::standin::test {

using kv::platform::win32::Utf8ToWide;

uint32_t SystemTick() {
    // Built on the first call as a function-local static and shared by every later call.
    static const platform::win32::Win32Clock clock;
    return clock.TickCount();
}

// Tests the condition before each deadline check, so a condition that already holds returns true
// even with a zero timeout. The last test happens at or after the deadline. Between tests it
// dispatches queued messages, so windows owned by this thread keep answering, and then sleeps 20
// ms.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        std::this_thread::sleep_for(20ms);
    }
}

namespace {

// Quotes by the Windows command-line rules, and leaves a non-empty argument without space, tab or
// quote unchanged. An empty argument becomes "" so it still counts as an argument. Example: a\"b
// gives "a\\\"b": the backslash before the quote is doubled and one more escapes the quote.
std::wstring QuoteArgument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes that no quote follows stay literal, so only this case doubles them.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

// Always returns at least one field, so an empty line gives one empty field. A comma inside quotes
// stays in the field, and a doubled quote inside quotes gives one quote character. Example:
// 1,"a,""b""",c splits into 1, a,"b" and c.
std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else if (c == '"')
                quoted = false;
            else
                fields.back() += c;
        } else if (c == '"') {
            // A quote opens quoted mode wherever it appears in a field, not only at its start.
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// A path of the build tree as Windows sees it: Linux paths under Wine are on drive Z:.
std::wstring WindowsPath(const std::string& path) {
    std::wstring wide = Utf8ToWide(path);
    if (!wide.empty() && wide[0] == L'/') wide = L"Z:" + wide;
    std::ranges::replace(wide, L'/', L'\\');
    return wide;
}

}  // namespace

StandinProcess::StandinProcess(const std::string& name, const std::vector<std::string>& args) {
    // The log file is named after the name argument, so two processes started with the same name
    // write to the same file.
    logPath_ = std::filesystem::path(WindowsPath(KV_STANDIN_LOG_DIR)) / Utf8ToWide(name + ".csv");
    std::filesystem::create_directories(logPath_.parent_path());
    // Deleting the file first makes every Log call see only this run's entries.
    std::filesystem::remove(logPath_);
    const std::wstring exe = WindowsPath(KV_STANDIN_PATH);
    // The executable path also starts the command line, because the child reads its program name
    // from there.
    std::wstring commandLine = QuoteArgument(exe);
    for (const std::string& arg : args) commandLine += L" " + QuoteArgument(Utf8ToWide(arg));
    commandLine += L" --log " + QuoteArgument(logPath_.wstring());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The command line is passed as a writable buffer, as CreateProcessW needs. If the call fails,
    // the constructor throws and the destructor never runs.
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process_))
        throw std::runtime_error("cannot start the stand-in");
}

StandinProcess::~StandinProcess() {
    Close();
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

void StandinProcess::Close() {
    // A zero-timeout wait only checks the state, so a process that has already ended is left
    // alone.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        // Its windows as its log names them, whatever their titles.
        for (const LogEntry& e : Log()) {
            if (e.source != "standin" || e.event != "start") continue;
            for (const char* key : {"live-view=0x", "remote=0x"}) {
                const auto at = e.detail.find(key);
                if (at == std::string::npos) continue;
                const auto handle = std::stoull(e.detail.substr(at + std::strlen(key)), nullptr, 16);
                PostMessageW(reinterpret_cast<HWND>(static_cast<uintptr_t>(handle)), WM_CLOSE, 0, 0);
            }
        }
        // If no start entry was logged yet, nothing was posted, and this wait ends in Kill.
        if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) Kill();
    }
}

void StandinProcess::Kill() {
    // Waiting after terminating makes sure the process has ended before the caller reads its log
    // or closes its handles.
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 5000);
}

HWND StandinProcess::Window(const std::wstring& title) const {
    return kv::test::FindProcessWindow(process_.dwProcessId, title);
}

HWND StandinProcess::WaitForWindow(const std::wstring& title, std::chrono::milliseconds timeout) const {
    HWND found = nullptr;
    // The assignment keeps the result of the last lookup, so a timeout returns nullptr.
    WaitUntil([&] { return (found = Window(title)) != nullptr; }, timeout);
    return found;
}

std::optional<DWORD> StandinProcess::WaitForExit(std::chrono::milliseconds timeout) const {
    if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    // The exit code is read only once the process is known to have ended.
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

std::vector<LogEntry> StandinProcess::Log() const {
    // Opened in binary mode so a CR stays in the line and is removed by hand. A file that does not
    // exist yet gives an empty vector.
    std::ifstream in(logPath_, std::ios::binary);
    std::vector<LogEntry> entries;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skips the header line and any blank line.
        if (header || line.empty()) {
            header = false;
            continue;
        }
        const auto f = SplitCsv(line);
        // The columns are tick, local time, elapsed, source, event, x, y and detail. stoul throws
        // if tick or elapsed is not a number.
        if (f.size() != 8) throw std::runtime_error("log line without 8 columns: " + line);
        entries.push_back({static_cast<uint32_t>(std::stoul(f[0])), f[1], static_cast<uint32_t>(std::stoul(f[2])), f[3],
                           f[4], f[5], f[6], f[7]});
    }
    return entries;
}

std::optional<LogEntry> StandinProcess::WaitForLog(const std::string& source, const std::string& event,
                                                   std::chrono::milliseconds timeout) const {
    std::optional<LogEntry> found;
    WaitUntil(
        [&] {
            for (const LogEntry& e : Log())
                if (e.source == source && e.event == event) {
                    found = e;
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

HWND StandinProcess::HandleFromStart(const std::string& name) const {
    // Waits for the start entry up to WaitForLog's default of 5 s, then returns nullptr if it
    // never came.
    const auto start = WaitForLog("standin", "start");
    if (!start) return nullptr;
    const std::string key = name + "=0x";
    const auto at = start->detail.find(key);
    if (at == std::string::npos) return nullptr;
    return reinterpret_cast<HWND>(
        static_cast<uintptr_t>(std::stoull(start->detail.substr(at + key.size()), nullptr, 16)));
}

// Offsets count from the outer rectangle, frame included. Example: a window 400 wide at left 100
// with x = -80 gives screen x 420. WindowFromPoint returns whichever window is on top at that
// point, so the result depends on z-order.
HWND WindowAtOffset(HWND window, int x, int y) {
    RECT r;
    if (!GetWindowRect(window, &r)) return nullptr;
    const POINT point{r.left + (x >= 0 ? x : r.right - r.left + x), r.top + (y >= 0 ? y : r.bottom - r.top + y)};
    return WindowFromPoint(point);
}

}  // namespace kv::standin::test
