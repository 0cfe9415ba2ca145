// Times repainting a large live picture zoomed into a view: scaling into the view's DIB
// section, composing and copying to the window, as on every new live-view frame.
// Run: scripts/wine-run.sh <build>/tests/ui/win32/ui_win32_repaint_benchmark.exe
#include "ui/ImageView.h"
#include "ui/PictureScaling.h"
#include "ui/win32/Win32Backend.h"

#include <chrono>
#include <cstdio>
#include <random>

namespace {

using namespace kv;
using namespace kv::ui;
using Clock = std::chrono::steady_clock;

// The number of timed runs; the mean divides the total time by it.
constexpr int Repaints = 50;

Picture NoisyPicture(int32_t width, int32_t height, PixelFormat format) {
    Picture picture(width, height, format);
    // A fixed seed, so every run measures the same noise.
    std::mt19937 random(7);
    for (std::size_t i = 0; i < picture.SizeBytes(); ++i) picture.Data()[i] = static_cast<uint8_t>(random());
    return picture;
}

template <typename Work>
double MeanMilliseconds(Work work) {
    for (int i = 0; i < 5; ++i) work();  // warm caches and buffers
    const auto start = Clock::now();
    for (int i = 0; i < Repaints; ++i) work();
    // The total time over the runs, divided by the run count, gives the mean per repaint.
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / Repaints;
}

// Builds a 700 x 500 form with a client-aligned view over a 1920 x 1280 noisy picture. It handles
// all pending messages first, so the first paint is finished before timing starts.
void Measure(win32::Win32Backend& backend, PixelFormat format, const char* name) {
    Form form(backend, "Bench");
    ImageView view(&form, "View");
    view.SetAlign(Align::Client);
    form.SetClientSize({700, 500});
    view.OwnPicture() = NoisyPicture(1920, 1280, format);
    form.Show();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) backend.ProcessMessage(message);

    const HWND window = win32::Win32Backend::WindowOf(view);
    const double repaint = MeanMilliseconds([&] {
        view.Repaint();
        UpdateWindow(window);  // paints now
    });
    const Rect fit = view.PictureRect();
    std::vector<uint32_t> scaled;
    // Times scaling alone to the fitted size, to set beside the full repaint.
    const double scaling = MeanMilliseconds([&] { ScaleToBgra(view.Displayed(), fit.width, fit.height, scaled); });
    std::printf("%-6s 1920x1280 -> %dx%d: repaint %.2f ms mean over %d (scaling alone %.2f ms)\n", name, fit.width,
                fit.height, repaint, Repaints, scaling);
}

}  // namespace

int main() {
    win32::Win32Backend backend;
    Measure(backend, PixelFormat::Rgb24, "colour");
    Measure(backend, PixelFormat::Grey8, "grey");
    return 0;
}
