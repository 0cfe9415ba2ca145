/*
 * Drives the program from another process. Its windows are found by title, class, text or style,
 * and their texts are read through window messages. Buffers that a window must fill in the
 * program's own memory are allocated there and copied back. WaitUntil underlies every wait: it
 * polls a condition while pumping this thread's messages. Settings are written to and read from
 * one registry key under HKEY_CURRENT_USER, which FirstStart clears at both ends of its life, and
 * expected texts follow the single environment variable KV_EXPECT_LANG.
 */
#include "ProgramDriver.h"

#include "platform/win32/Utf.h"
#include "tests/support/ProcessWindows.h"
#include "texts/Texts.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kv::e2e {

// The condition is tested before the deadline, so a zero timeout still gives it one try; pumping
// keeps this thread's own windows answering while it waits.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

HWND ProgramProcess::FindWindowTitled(const std::wstring& title) const {
    return kv::test::FindProcessWindow(ProcessId(), title);
}

HWND ProgramProcess::WaitForWindow(const std::wstring& title, std::chrono::milliseconds timeout) const {
    HWND found = nullptr;
    // The lambda stores each lookup in found, so the last result is returned: the window once
    // seen, or nullptr on timeout.
    WaitUntil([&] { return (found = FindWindowTitled(title)) != nullptr; }, timeout);
    return found;
}

namespace {
constexpr wchar_t SettingsKey[] = L"Software\\Quorvick\\Kestrelview";
}

bool ExpectGerman() {
    const char* lang = std::getenv("KV_EXPECT_LANG");
    return lang && std::string(lang) == "de";
}

std::wstring ExpectedText(TextId id) {
    return platform::win32::Utf8ToWide(Text(id, ExpectGerman() ? Language::German : Language::English));
}

std::wstring ExpectedText(TextId id, const std::wstring& value) {
    std::wstring text = ExpectedText(id);
    // The first of the two markers wins: in "Limit %d of %s", "%d" at 6 comes before "%s" at 12,
    // so only "%d" is replaced.
    const std::size_t at = std::min(text.find(L"%s"), text.find(L"%d"));
    return text.replace(at, 2, value);
}

std::wstring ExpectedText(TextId id, std::initializer_list<std::wstring> values) {
    std::vector<std::string> narrow;
    for (const std::wstring& value : values) narrow.push_back(platform::win32::WideToUtf8(value));
    return platform::win32::Utf8ToWide(WithValues(Text(id, ExpectGerman() ? Language::German : Language::English), narrow));
}

wchar_t MenuKey(TextId id) {
    const std::wstring caption = ExpectedText(id);
    // CharLowerW needs a terminated string, hence two elements; "&Hilfe" gives 'h'.
    wchar_t key[2] = {caption.at(caption.find(L'&') + 1), 0};
    CharLowerW(key);
    return key[0];
}

std::wstring ScreenshotPath(const std::string& name) {
    return WindowsPath(std::string(KV_SCREENSHOT_DIR) + "/" + (ExpectGerman() ? "de" : "en") + "-" + name + ".png");
}

void StoreText(const std::wstring& name, const std::wstring& text) {
    // The byte count includes the terminating null: "1" is stored as 4 bytes.
    RegSetKeyValueW(HKEY_CURRENT_USER, SettingsKey, name.c_str(), REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void StoreNumber(const std::wstring& name, DWORD value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, SettingsKey, name.c_str(), REG_DWORD, &value, sizeof value);
}

std::optional<std::wstring> StoredText(const std::wstring& name) {
    wchar_t buffer[512];
    // size is in bytes, 1024 here; a longer value, a REG_DWORD value or a missing one makes the
    // call fail and gives nullopt.
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, SettingsKey, name.c_str(), RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer);
}

HWND ChooseMenuItem(const ProgramProcess& program, HWND main, wchar_t menuKey, wchar_t itemKey,
                    const std::wstring& windowTitle) {
    using namespace std::chrono_literals;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // SC_KEYMENU with the key in lParam acts as Alt plus that key.
        PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, menuKey);
        if (WaitUntil([] { return IsWindowVisible(FindWindowW(L"#32768", nullptr)); }, 5s))
            PostMessageW(main, WM_CHAR, itemKey, 0);
        if (HWND opened = program.WaitForWindow(windowTitle, 5s)) return opened;
        // Esc goes twice because each press closes only one level of an open menu.
        for (int menu = 0; menu < 2; ++menu) {
            PostMessageW(main, WM_KEYDOWN, VK_ESCAPE, 0);
            PostMessageW(main, WM_KEYUP, VK_ESCAPE, 0);
        }
        WaitUntil([] { return !IsWindowVisible(FindWindowW(L"#32768", nullptr)); }, 2s);
    }
    return nullptr;
}

// Deleting again in the destructor drops whatever the run stored; deleting a key that is not there
// only fails, which is ignored.
FirstStart::FirstStart() { RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey); }
FirstStart::~FirstStart() { RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey); }

std::wstring WindowsPath(const std::string& path) {
    std::wstring wide(path.begin(), path.end());
    // Absolute paths get the drive: "/tmp/a" becomes "Z:\tmp\a"; relative ones only have their
    // slashes turned.
    if (!wide.empty() && wide[0] == L'/') wide = L"Z:" + wide;
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return wide;
}

// WM_GETTEXT rather than GetWindowTextW: for a window of another process the latter gives
// the caption it was created with, not an edit control's current text.
std::wstring WindowText(HWND window) {
    DWORD_PTR length = 0;
    // SMTO_ABORTIFHUNG with 2 s makes a hung program give an empty text instead of blocking the
    // test.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return L"";
    std::vector<wchar_t> text(length + 1);
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             2000, &copied))
        return L"";
    return std::wstring(text.data(), copied);
}

bool SendFilling(DWORD processId, HWND window, UINT message, WPARAM w, void* data, std::size_t size) {
    // Only the rights to allocate, free and read are asked for: the window's own process writes
    // the buffer.
    const HANDLE target = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ, FALSE, processId);
    if (!target) return false;
    bool filled = false;
    if (void* remote = VirtualAllocEx(target, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {
        DWORD_PTR ignored = 0;
        // True needs both the send and the copy back; the remote buffer is freed either way.
        filled = SendMessageTimeoutW(window, message, w, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 2000,
                                     &ignored) &&
                 ReadProcessMemory(target, remote, data, size, nullptr);
        VirtualFreeEx(target, remote, 0, MEM_RELEASE);
    }
    CloseHandle(target);
    return filled;
}

std::wstring StatusBarPanel(const ProgramProcess& program, HWND main, int panel) {
    const HWND bar = FindDescendant(main, L"msctls_statusbar32");
    DWORD_PTR length = 0;
    if (!bar || !SendMessageTimeoutW(bar, SB_GETTEXTLENGTHW, panel, 0, SMTO_ABORTIFHUNG, 2000, &length)) return L"";
    // The length is in the low word of the reply, hence LOWORD.
    std::vector<wchar_t> text(LOWORD(length) + 1);
    if (!SendFilling(program.ProcessId(), bar, SB_GETTEXTW, panel, text.data(), text.size() * sizeof(wchar_t)))
        return L"";
    return std::wstring(text.data(), wcsnlen(text.data(), text.size()));
}

HWND FindDescendantWhere(HWND parent, const std::function<bool(HWND)>& condition) {
    // The condition and the result reach the callback through LPARAM, since a capturing lambda
    // cannot serve as the callback.
    struct Search {
        const std::function<bool(HWND)>* condition;
        HWND found = nullptr;
    } search{&condition};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (!(*s->condition)(window)) return TRUE;
            s->found = window;
            // FALSE ends the walk, so the first match is returned; EnumChildWindows visits
            // children of children too.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

bool HasClass(HWND window, const std::wstring& className) {
    wchar_t name[256];
    GetClassNameW(window, name, 256);
    return _wcsicmp(name, className.c_str()) == 0;
}

}  // namespace

HWND FindDescendant(HWND parent, const std::wstring& className, const std::wstring& text) {
    return FindDescendantWhere(parent, [&](HWND window) {
        return HasClass(window, className) && (text.empty() || WindowText(window) == text);
    });
}

HWND FocusOfThreadOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

HWND FindSingleLineEdit(HWND parent) {
    return FindDescendantWhere(parent, [](HWND window) {
        return HasClass(window, L"Edit") && (GetWindowLongW(window, GWL_STYLE) & ES_MULTILINE) == 0;
    });
}

}  // namespace kv::e2e
