// process-resources: prints the GDI object, USER object and kernel handle counts of a running
// program, found by the start of a visible top-level window's title or by its process id.
//
// Usage: process-resources (--title PREFIX | --pid PID)
// Prints one line "pid=P gdi=G user=U handles=H"; a count the system cannot give is printed as
// -1 (GetGuiResources reports failure by returning 0 with an error code set; Wine's
// GetGuiResources and GetProcessHandleCount keep no counts).
// Exit status: 0 printed, 1 no such window or process, 2 bad options.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::wstring Widen(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    return wide;
}

DWORD ProcessOfWindowTitled(const std::wstring& prefix) {
    struct Search {
        const std::wstring* prefix;
        DWORD pid = 0;
    } search{&prefix};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            wchar_t text[256] = {};
            DWORD_PTR length = 0;
            if (!IsWindowVisible(window) ||
                !SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                                     SMTO_ABORTIFHUNG, 2000, &length) ||
                std::wstring(text, length).rfind(*s.prefix, 0) != 0)
                return TRUE;
            GetWindowThreadProcessId(window, &s.pid);
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.pid;
}

long long GuiCount(HANDLE process, DWORD kind) {
    SetLastError(ERROR_SUCCESS);
    const DWORD count = GetGuiResources(process, kind);
    if (count == 0 && GetLastError() != ERROR_SUCCESS) return -1;
    return count;
}

long long HandleCount(HANDLE process) {
    // Every running process holds some handles: zero means the count is not kept.
    DWORD count = 0;
    if (!GetProcessHandleCount(process, &count) || count == 0) return -1;
    return count;
}

class ProcessHandle {
public:
    explicit ProcessHandle(DWORD pid) : handle_(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid)) {}
    ~ProcessHandle() {
        if (handle_) CloseHandle(handle_);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

int Usage() {
    std::fprintf(stderr, "usage: process-resources (--title PREFIX | --pid PID)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    DWORD pid = 0;
    if (std::strcmp(argv[1], "--title") == 0) {
        pid = ProcessOfWindowTitled(Widen(argv[2]));
        if (!pid) {
            std::fprintf(stderr, "process-resources: no visible window titled '%s...'\n", argv[2]);
            return 1;
        }
    } else if (std::strcmp(argv[1], "--pid") == 0) {
        char* end = nullptr;
        pid = static_cast<DWORD>(std::strtoul(argv[2], &end, 0));
        if (*end != '\0' || pid == 0) return Usage();
    } else {
        return Usage();
    }
    const ProcessHandle process(pid);
    if (!process.get()) {
        std::fprintf(stderr, "process-resources: cannot open process %lu\n", pid);
        return 1;
    }
    std::printf("pid=%lu gdi=%lld user=%lld handles=%lld\n", pid, GuiCount(process.get(), GR_GDIOBJECTS),
                GuiCount(process.get(), GR_USEROBJECTS), HandleCount(process.get()));
    return 0;
}
