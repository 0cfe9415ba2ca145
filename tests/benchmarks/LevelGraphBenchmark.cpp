// What the level history costs a monitor tick and the graph a repaint: ns per added level
// with the allocations it makes, and ms per painted graph of a full ring (30 minutes at the
// shortest interval) in the long and the short span. Prints figures, asserts nothing.
#include "AllocationCounter.h"
#include "app/LevelGraph.h"
#include "core/LevelHistory.h"

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// Draws nothing; counts what would be drawn, so that the drawing's own cost is measured.
class CountingCanvas : public kv::ui::Canvas {
public:
    void FillRect(const kv::ui::Rect&, kv::ui::Colour) override { ++operations; }
    void Polyline(std::span<const kv::ui::Point> points, kv::ui::Colour, int32_t) override {
        ++operations;
        this->points += points.size();
    }
    void Text(kv::ui::Point, const std::string&, const kv::ui::Font&) override { ++operations; }
    void DrawPicture(const kv::ui::Rect&, const kv::Picture&) override { ++operations; }
    void DrawPicture(const kv::ui::Rect&, const kv::Picture&) override { ++operations; }
    kv::ui::Size MeasureText(const std::string& text, const kv::ui::Font& font) override {
        return {static_cast<int32_t>(text.size()) * font.height / 2, font.height + 2};
    }
    uint64_t operations = 0, points = 0;
};

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
    kv::LevelHistory history;
    constexpr int Adds = 2'000'000;
    const uint64_t allocationsBefore = kv::bench::AllocationCount();
    const auto addStart = Clock::now();
    for (int i = 0; i < Adds; ++i) history.Add(static_cast<uint32_t>(i) * 50, (i % 97) / 1000.0);
    const double addMs = MsSince(addStart);
    std::printf("level history: %.2f ns per added level, %llu allocations in %d adds\n", addMs * 1e6 / Adds,
                static_cast<unsigned long long>(kv::bench::AllocationCount() - allocationsBefore), Adds);

    const uint32_t now = static_cast<uint32_t>(Adds - 1) * 50;
    for (const bool longSpan : {false, true}) {
        kv::LevelGraph graph;
        CountingCanvas canvas;
        graph.Paint(history, now, 0.03, kv::Language::English, {600, 120}, canvas);
        if (longSpan) graph.MouseDown({40, 5}, 0.03);
        constexpr int Paints = 200;
        const auto paintStart = Clock::now();
        for (int i = 0; i < Paints; ++i) graph.Paint(history, now, 0.03, kv::Language::English, {600, 120}, canvas);
        std::printf("level graph, %s span of %zu levels, 600 x 120: %.3f ms per paint, %llu points\n",
                    longSpan ? "30-minute" : "2-minute", history.Size(), MsSince(paintStart) / Paints,
                    static_cast<unsigned long long>(canvas.points / (Paints + 1)));
    }
}
