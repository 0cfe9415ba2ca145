#pragma once

// Finding the windows of another program that a test started. Windows only.
#include <windows.h>

#include <string>

namespace kv::test {

// A visible top-level window of the process with exactly this title, or nullptr.
inline HWND FindProcessWindow(DWORD processId, const std::wstring& title) {
    struct Search {
        DWORD processId;
        const std::wstring* title;
        HWND found = nullptr;
    } search{processId, &title};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s->processId || !IsWindowVisible(window)) return TRUE;
            wchar_t text[512] = L"";
            GetWindowTextW(window, text, 512);
            if (*s->title != text) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace kv::test
