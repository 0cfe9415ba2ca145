// kestrelview-arm: waits until a running Kestrelview is Ready and arms its automatic shooting,
// as a user would by clicking the auto-shoot button.
//
// Usage: kestrelview-arm [--timeout SECONDS]   (default 120)
//
// Ready shows as an enabled trigger button while the auto-shoot button is up (the trigger
// button is disabled from Setup to Stabilizing). A click outside Ready is undone by the
// program's next refresh, so the button is clicked again until it stays down.
// Exit status: 0 armed, 1 no Kestrelview window or not armed within the timeout, 2 bad options.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::wstring WindowText(HWND window) {
    wchar_t text[256] = {};
    // Another process's window: WM_GETTEXT with a timeout, so a hung program cannot hang us.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             2000, &length))
        return {};
    return std::wstring(text, length);
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

HWND FindMainWindow() {
    struct Search {
        HWND found = nullptr;
    } search;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            if (!IsWindowVisible(window) || !StartsWith(WindowText(window), L"Kestrelview V ")) return TRUE;
            reinterpret_cast<Search*>(data)->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The buttons of the main window, found by the captions they can carry in either language.
struct Buttons {
    HWND trigger = nullptr;
    HWND autoShoot = nullptr;
};

bool IsOneOf(const std::wstring& text, std::initializer_list<const wchar_t*> texts) {
    for (const wchar_t* t : texts)
        if (text == t) return true;
    return false;
}

Buttons FindButtons(HWND main) {
    Buttons buttons;
    EnumChildWindows(
        main,
        [](HWND child, LPARAM data) -> BOOL {
            wchar_t className[32] = {};
            GetClassNameW(child, className, std::size(className));
            if (_wcsicmp(className, L"Button") != 0) return TRUE;
            auto& b = *reinterpret_cast<Buttons*>(data);
            const std::wstring text = WindowText(child);
            if (IsOneOf(text, {L"Trigger photo", L"Aufnahme ausl\u00f6sen", L"Triggering photo", L"Aufnahme wird ausl\u00f6st",
                               L"Record movie", L"Movie aufnehmen", L"Recording movie", L"Movieaufnahme"}))
                b.trigger = child;
            else if (IsOneOf(text, {L"Activate auto shooting", L"Auto-Aufnahme aktivieren", L"Auto shooting active",
                                    L"Auto-Aufnahme aktiv", L"Activate auto movie", L"Auto-Movie aktivieren",
                                    L"Auto movie active", L"Auto-Movie aktiv"}))
                b.autoShoot = child;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&buttons));
    return buttons;
}

bool IsDown(HWND button) {
    DWORD_PTR state = 0;
    return SendMessageTimeoutW(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state) && state == BST_CHECKED;
}

}  // namespace

int main(int argc, char** argv) {
    int timeoutSeconds = 120;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value <= 0 || value > 86400) {
                std::fprintf(stderr, "kestrelview-arm: --timeout wants 1..86400 seconds\n");
                return 2;
            }
            timeoutSeconds = static_cast<int>(value);
        } else {
            std::fprintf(stderr, "usage: kestrelview-arm [--timeout SECONDS]\n");
            return 2;
        }
    }
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutSeconds) * 1000;
    int downSince = 0;  // consecutive checks that found the auto-shoot button down
    while (GetTickCount64() < deadline) {
        Sleep(250);
        const HWND main = FindMainWindow();
        if (!main) continue;
        const Buttons buttons = FindButtons(main);
        if (!buttons.trigger || !buttons.autoShoot) continue;
        if (IsDown(buttons.autoShoot)) {
            // Down across a few refreshes (200 ms each): the program took it as armed.
            if (++downSince >= 4) {
                // The tick as the stand-in's log counts it, so that its events can be told apart.
                std::printf("kestrelview-arm: automatic shooting armed at tick %lu\n", GetTickCount());
                std::fflush(stdout);
                return 0;
            }
            continue;
        }
        downSince = 0;
        if (IsWindowEnabled(buttons.trigger) && IsWindowEnabled(buttons.autoShoot) && IsWindowVisible(buttons.autoShoot)) {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(buttons.autoShoot, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
        }
    }
    std::fprintf(stderr, "kestrelview-arm: Kestrelview did not become Ready and armed within %d s\n", timeoutSeconds);
    return 1;
}
