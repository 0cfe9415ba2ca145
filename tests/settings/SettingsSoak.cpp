// Soak run of the settings store on the real registry: the main window's geometry written as
// its refresh does, five times a second for hours, here at full speed. Meanwhile "someone
// else" deletes or retypes the values and the key now and then, and the values are read back
// as the next start would. Prints the process's private memory and handle count as it goes;
// not part of the test run (see README).
//
//     wine settings_soak.exe [refreshes]      (default 18000: one hour at 200 ms)
#include "app/StoredGeometry.h"
#include "platform/win32/Win32LocaleInfo.h"
#include "platform/win32/Win32Registry.h"
#include "settings/ProgramSettings.h"
#include "settings/QV_Registry.h"
#include "ui/Form.h"
#include "ui/headless/HeadlessBackend.h"

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char SoakPath[] = "\\Software\\Quorvick\\KestrelviewSoak\\";
constexpr wchar_t SoakKey[] = L"Software\\Quorvick\\KestrelviewSoak";

struct Figures {
    size_t privateBytes;  // committed private memory (the page-file usage)
    size_t workingSet;
    uintptr_t freeHandle;  // the lowest free handle slot: climbs if handles leak
};

// Wine counts no handles per process (GetProcessHandleCount gives 0), so the test looks at
// the handle a new object gets: the table hands out the lowest free slot.
uintptr_t LowestFreeHandle() {
    const HANDLE probe = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const auto value = reinterpret_cast<uintptr_t>(probe);
    CloseHandle(probe);
    return value;
}

Figures Measure() {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return {memory.PagefileUsage, memory.WorkingSetSize, LowestFreeHandle()};
}

void Retype(const wchar_t* name) {
    const wchar_t text[] = L"not a number";
    RegSetKeyValueW(HKEY_CURRENT_USER, SoakKey, name, REG_SZ, text, sizeof text);
}

}  // namespace

int main(int argc, char** argv) {
    const long refreshes = argc > 1 ? std::atol(argv[1]) : 18000;
    kv::ui::HeadlessBackend backend;
    RegDeleteTreeW(HKEY_CURRENT_USER, SoakKey);
    {
        kv::platform::win32::Win32LocaleInfo locale;
        kv::platform::win32::Win32Registry registry;
        kv::TQV_Registry store(registry, locale, SoakPath);
        const kv::SettingDefaults defaults{"C:\\Pictures\\Kestrelview", "Remote Live View window"};
        kv::ProgramSettings settings(store, defaults, locale);
        kv::ui::Form form(backend, "FormMain");
        form.SetBounds({100, 100, 754, 563});
        form.Show();

        long wrongTypeErrors = 0, otherErrors = 0, deletedValueReads = 0;
        auto warmUp = Measure();
        const auto start = std::chrono::steady_clock::now();
        std::printf("refresh,private_kb,working_set_kb,free_handle\n");
        for (long i = 1; i <= refreshes; ++i) {
            form.SetBounds({100 + static_cast<int32_t>(i % 50), 100, 754, 563});
            form.SetWindowState(i % 997 == 0 ? kv::ui::WindowState::Minimized : kv::ui::WindowState::Normal);
            try {
                kv::StoreMainWindowGeometry(settings, form);
            } catch (const std::exception& e) {
                ++otherErrors;
                std::printf("write error: %s\n", e.what());
            }
            // Someone else at work in the registry: a value deleted, a value retyped, the key gone.
            bool interfered = true;
            if (i % 101 == 0) RegDeleteKeyValueW(HKEY_CURRENT_USER, SoakKey, L"FormMain.Top");
            else if (i % 211 == 0) Retype(L"FormMain.Left");
            else if (i % 503 == 0) RegDeleteTreeW(HKEY_CURRENT_USER, SoakKey);
            else interfered = false;
            // The next start reads what is there.
            if (i % 10 == 0 || interfered) {
                kv::ui::Form next(backend, "FormMain");
                kv::ProgramSettings loaded(store, defaults, locale);
                for (const std::string& error : loaded.TakeLoadErrors()) {
                    if (error.find("Ung") == 0 || error.find("Invalid") == 0) ++wrongTypeErrors;
                    else ++otherErrors;
                }
                kv::ApplyFormGeometry(next, loaded.MainWindow().Window);
                if (next.Top() != 100) ++deletedValueReads;  // a deleted value left the default
                if (store.Reading()) {
                    std::printf("FAIL: Reading left set\n");
                    return 1;
                }
            }
            if (i == 1000) warmUp = Measure();
            if (i % 1000 == 0 || i == refreshes) {
                const Figures now = Measure();
                std::printf("%ld,%zu,%zu,%zu\n", i, now.privateBytes / 1024, now.workingSet / 1024,
                            static_cast<size_t>(now.freeHandle));
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const Figures end = Measure();
        std::printf("refreshes: %ld in %.1f s (%.3f ms per geometry write and read-back share)\n", refreshes, seconds,
                    1000.0 * seconds / static_cast<double>(refreshes));
        std::printf("private memory after 1000 refreshes: %zu KB, at the end: %zu KB\n", warmUp.privateBytes / 1024,
                    end.privateBytes / 1024);
        std::printf("working set after 1000 refreshes: %zu KB, at the end: %zu KB\n", warmUp.workingSet / 1024,
                    end.workingSet / 1024);
        std::printf("lowest free handle after 1000 refreshes: %zu, at the end: %zu\n",
                    static_cast<size_t>(warmUp.freeHandle), static_cast<size_t>(end.freeHandle));
        std::printf("wrong-type errors reported: %ld, reads that found a deleted value: %ld, other errors: %ld\n",
                    wrongTypeErrors, deletedValueReads, otherErrors);
        const bool ok = otherErrors == 0 && wrongTypeErrors > 0 && end.freeHandle <= warmUp.freeHandle &&
                        end.privateBytes <= warmUp.privateBytes + 512 * 1024;
        std::printf("%s\n", ok ? "OK: no growth, no leaked handles" : "FAIL");
        RegDeleteTreeW(HKEY_CURRENT_USER, SoakKey);
        return ok ? 0 : 1;
    }
}
