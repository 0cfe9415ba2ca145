// Times CaptureLiveView of the stand-in's 1024x680 picture window, a window of another
// process, as the monitor cycle does every tick. Prints figures, asserts nothing.
// Run: scripts/wine-run.sh <build>/tests/remote/remote_capture_benchmark.exe (on a display)
#include "platform/Services.h"
#include "tests/support/fakes/FakeDebugOutput.h"
#include "tests/support/fakes/FakeLocaleInfo.h"
#include "tests/support/fakes/FakeShell.h"
#include "tests/support/fakes/FakeDiskSpace.h"
#include "tests/support/fakes/FakeVersionInfo.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32Desktop.h"
#include "remote/EosUtility.h"
#include "tests/tools/standin/StandinProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <windows.h>

namespace {

using namespace kv;
using SteadyClock = std::chrono::steady_clock;

// Whether a copy straight from the window's own device context works for this window.
bool WindowDcCopyWorks(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    HDC own = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(own);
    HBITMAP bitmap = CreateCompatibleBitmap(own, rect.right - rect.left, rect.bottom - rect.top);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const bool works = BitBlt(memory, 0, 0, rect.right - rect.left, rect.bottom - rect.top, own, 0, 0, SRCCOPY) != FALSE;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, own);
    return works;
}

}  // namespace

int main() {
    platform::win32::Win32Clock clock;
    platform::FakeLocaleInfo locale;
    platform::FakeDebugOutput debugOutput;
    platform::FakeShell shell;
    platform::FakeVersionInfo versionInfo;
    platform::FakeDiskSpace diskSpace;
    platform::Services services{clock, locale, debugOutput, shell, versionInfo, diskSpace};

    standin::test::StandinProcess standin("capture-benchmark", {"--picture", "1024x680", "--no-remote"});
    if (!standin.WaitForWindow(L"Remote Live View window")) {
        std::fprintf(stderr, "the stand-in did not come up\n");
        return 1;
    }
    platform::win32::Win32Desktop desktop;
    UtilityInterfaceParams params;
    TEosUtility utility(desktop, services, params);
    const ConnectResult connected = utility.Connect(ConnectionKind::LiveViewOnly);
    if (!connected.ok) {
        std::fprintf(stderr, "Connect failed: %s\n", connected.error.c_str());
        return 1;
    }

    Picture picture;
    for (int i = 0; i < 5; ++i) utility.CaptureLiveView(&picture);  // warm up
    constexpr int Runs = 100;
    std::vector<double> times;
    int failed = 0;
    for (int i = 0; i < Runs; ++i) {
        const auto start = SteadyClock::now();
        if (!utility.CaptureLiveView(&picture)) ++failed;
        times.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times) sum += t;
    std::printf("CaptureLiveView of a %dx%d picture window of another process (%d runs):\n", picture.Width(),
                picture.Height(), Runs);
    std::printf("  median %.2f ms, mean %.2f ms, fastest %.2f ms, slowest %.2f ms, failed %d\n", times[Runs / 2],
                sum / Runs, times.front(), times.back(), failed);
    std::printf("  copy from the window's own device context: %s\n",
                WindowDcCopyWorks(reinterpret_cast<HWND>(utility.LiveViewPicture)) ? "works"
                                                                                   : "fails (the screen copy is used)");
    return 0;
}
