#pragma once

// Finding the windows of another program that a test started. Windows only.
#include <windows.h>

#include <functional>
#include <string>

namespace kv::test {

// The first visible top-level window of the process whose title passes the test, or nullptr.
inline HWND FindProcessWindowWhere(DWORD processId, const std::function<bool(const std::wstring&)>& titleFits) {
    struct Search {
        DWORD processId;
        const std::function<bool(const std::wstring&)>* titleFits;
        HWND found = nullptr;
    } search{processId, &titleFits};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s->processId || !IsWindowVisible(window)) return TRUE;
            wchar_t text[512] = L"";
            GetWindowTextW(window, text, 512);
            if (!(*s->titleFits)(text)) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A visible top-level window of the process with exactly this title, or nullptr.
inline HWND FindProcessWindow(DWORD processId, const std::wstring& title) {
    return FindProcessWindowWhere(processId, [&](const std::wstring& text) { return text == title; });
}

}  // namespace kv::test
